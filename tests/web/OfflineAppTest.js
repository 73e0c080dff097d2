// The site without a network, once visited: the service worker opens the title from its cache and a built-in
// stage plays and is recorded; everyone's fireworks says that, offline, it cannot load them. Then a new version of
// the site (another game JS and wasm): the next visit runs it, the worker of that version takes over and drops the
// old cache, and offline again the page is the new one with its own JS and wasm, never the old wasm.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { play, find, runScript, siteTest } = require('./Site.js');

const WEB = path.join(__dirname, '..', '..', 'web');

function names(root) {
  const index = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
  return JSON.parse(/<script id="files" type="application\/json">([^<]*)<\/script>/.exec(index)[1]);
}

// The site put together again with another game: a comment more in its JS, a custom section more in its wasm.
function newVersion(root) {
  const files = names(root);
  const dir = fs.mkdtempSync(path.join(path.dirname(root), 'v2-'));
  const args = Object.entries(files).map(([name, file]) => {
    const from = path.join(root, file);
    if (name !== 'starwindow.js' && name !== 'starwindow.wasm') return name + '=' + from;
    const to = path.join(dir, name);
    const more = name.endsWith('.js') ? Buffer.from('\n// v2\n') : Buffer.from([0, 3, 2, 0x76, 0x32]);
    fs.writeFileSync(to, Buffer.concat([fs.readFileSync(from), more]));
    return name + '=' + to;
  });
  const scripts = fs.readdirSync(path.join(root, 'scripts')).map((f) => [f, fs.readFileSync(path.join(root, 'scripts', f))]);
  execFileSync('/usr/bin/python3', [path.join(WEB, 'site.py'), root, path.join(WEB, 'index.html'), '--worker',
                                    path.join(WEB, 'worker.js'), ...args]);
  fs.mkdirSync(path.join(root, 'scripts'));
  for (const [f, bytes] of scripts) fs.writeFileSync(path.join(root, 'scripts', f), bytes);
  return names(root);
}

// Answers the page's requests for its automation scripts from here, with the server gone.
async function serveScripts(page, site) {
  page.listeners.push((method, params) => {
    if (method !== 'Fetch.requestPaused') return;
    const file = path.join(site.root, 'scripts', path.basename(new URL(params.request.url).pathname));
    page.send('Fetch.fulfillRequest', { requestId: params.requestId, responseCode: 200,
                                        body: fs.readFileSync(file).toString('base64') }).catch(() => {});
  });
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*/scripts/*' }] });
}

const WORKER_READY = 'navigator.serviceWorker.ready.then((r) => r.active && r.active.state === "activated")';
const CACHES = 'caches.keys().then((k) => k.filter((n) => n.startsWith("starwindow-")))';
const LOADED = `performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname)
  .filter((p) => /^\\/starwindow\\.[0-9a-f]+\\.(js|wasm)$/.test(p))`;

// The game's JS and wasm that the page loaded, once it has both.
function loaded(page) {
  return page.waitFor(`((l) => l.length === 2 && l.sort())(${LOADED})`, 60000, 'the game\'s JS and wasm');
}

async function stopServer(site) {
  site.server.kill('SIGTERM');
  await new Promise((resolve) => (site.server.exitCode !== null ? resolve() : site.server.on('exit', resolve)));
}

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.viewport(1280, 720);

  // A first visit, online: the worker keeps the site.
  await page.goto(site.url);
  await page.waitFor(WORKER_READY, 180000, 'the service worker');
  const [v1Cache] = await page.evaluate(CACHES);
  const v1 = await loaded(page);

  // A new version on the server: the next visit runs it, and its worker takes over.
  const v2Files = newVersion(site.root);
  const v2 = ['/' + v2Files['starwindow.js'], '/' + v2Files['starwindow.wasm']];
  assert.notDeepEqual(v2.sort(), v1, 'the new version has another JS and wasm');
  await page.goto(site.url);
  assert.deepEqual(await loaded(page), v2.sort(), 'the next visit runs the new version');
  await page.waitFor(`${CACHES}.then((k) => k.length === 1 && k[0] !== ${JSON.stringify(v1Cache)})`, 180000,
                     'the new version\'s cache alone');

  // Offline: the page, its JS and wasm from the cache, all of the new version; a stage plays and is recorded.
  site.file('offline-app.txt', '');
  const url = site.script('offline-app.txt', [
    'wait 1.5', 'tapat 0 400', 'wait 1.7', 'tap StartTap', 'wait 0.8', 'tap selectButtonArray0', 'wait 5', 'back',
    'wait 0.4', ...play('s00'), 'wait 7', 'dump',
    'tap homeButton', 'wait 4', 'tap CriateTap', 'tap Minna', 'wait 3', 'dump', 'quit',
  ]);
  await stopServer(site);
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1,
                                                        uploadThroughput: -1 });
  await serveScripts(page, site);
  const [cleared, list] = await runScript(page, url);
  assert.deepEqual(await loaded(page), v2.sort(), 'offline, the new version\'s JS and wasm');
  assert.equal(cleared.scene, 'GameMain');
  assert.equal(cleared.prefs.SAVE0, 1, 'stage 1 cleared and recorded offline');
  const shown = list.objects.filter((o) => o.active && o.text !== undefined).map((o) => o.text);
  assert.ok(find(list, 'minnanoHanabi').active, 'everyone\'s fireworks is open');
  assert.ok(shown.includes('当前离线，无法加载烟花'), 'and says it cannot load them offline: ' + shown.join(' | '));
  console.log('offline after an update: the new version from the cache, stage 1 cleared, the list says so');
});
