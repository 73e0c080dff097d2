// The site as an installable web app: Chromium finds no installability error, the manifest names the game with
// its icons (192 and 512 px, one maskable, each a PNG of that size), landscape and full screen, and the page links
// a favicon and an Apple touch icon; the service worker is active, and has kept what the title needs. And what an
// audit looks at: a viewport that lets the player zoom, a description, the page's language, title and
// description in the game's language, and no error on the console on the way to the title. The title, whose texts
// are the game's own, fetches none of the full fonts.
'use strict';

const assert = require('node:assert/strict');
const { sleep } = require('./Browser.js');
const { siteTest } = require('./Site.js');

// Each of the page's icons: its purpose, declared size and the size of the PNG it names.
const ICONS = `Promise.all([...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')]
  .map(async (link) => {
    const bitmap = await createImageBitmap(await (await fetch(link.href)).blob());
    return { rel: link.rel, width: bitmap.width, height: bitmap.height };
  }))`;

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.viewport(844, 390, 2, true);
  await page.goto(site.url);
  await page.waitFor('navigator.serviceWorker.ready.then((r) => r.active && r.active.state === "activated")',
                     60000, 'the service worker');
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'no installability error');

  const { url, data } = await page.send('Page.getAppManifest');
  const manifest = JSON.parse(data);
  assert.ok(manifest.name.includes('StarWindow') && manifest.short_name, manifest.name);
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  const sizes = await page.evaluate(`Promise.all(${JSON.stringify(manifest.icons)}.map(async (icon) => {
    const r = await fetch(new URL(icon.src, ${JSON.stringify(url)}));
    const bitmap = await createImageBitmap(await r.blob());
    return { purpose: icon.purpose, sizes: icon.sizes, type: r.headers.get('Content-Type'),
             actual: bitmap.width + 'x' + bitmap.height };
  }))`);
  for (const icon of sizes) {
    assert.equal(icon.actual, icon.sizes, 'the icon is as large as it says');
    assert.equal(icon.type, 'image/png');
  }
  for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
    assert.ok(sizes.some((i) => i.sizes === size && i.purpose === purpose), size + ' ' + purpose);
  }
  const linked = await page.evaluate(ICONS);
  assert.ok(linked.some((l) => l.rel === 'icon' && l.width === 32), 'a favicon');
  assert.ok(linked.some((l) => l.rel === 'apple-touch-icon' && l.width === 180), 'an Apple touch icon');

  const kept = await page.evaluate(`caches.keys().then(async (names) => {
    const cache = await caches.open(names.find((n) => n.startsWith('starwindow-')));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  })`);
  for (const file of ['/', /^\/starwindow\.[0-9a-f]+\.wasm$/, /^\/starwindow\.[0-9a-f]+\.data$/,
                      /^\/starwindow\.later\.[0-9a-f]+\.data$/, /^\/page\.[0-9a-f]+\.js$/]) {
    assert.ok(kept.some((k) => (typeof file === 'string' ? k === file : file.test(k))), 'the worker keeps ' + file);
  }
  assert.ok(!kept.some((k) => k.startsWith('/fonts/')), 'but not the full fonts');
  await page.waitFor('document.getElementById("status").classList.contains("gone")', 120000, 'the title');
  const head = await page.evaluate(`({ lang: document.documentElement.lang, title: document.title,
    viewport: document.querySelector('meta[name="viewport"]').content,
    description: document.querySelector('meta[name="description"]').content })`);
  assert.doesNotMatch(head.viewport, /maximum-scale|user-scalable/, 'the player may zoom');
  assert.equal(head.lang, 'zh-Hans', 'the game speaks simplified Chinese');
  assert.equal(head.title, '星窗 StarWindow');
  assert.match(head.description, /^在六角形的格子上/);
  const errors = page.console.filter((l) => l.type === 'error' || l.type === 'exception');
  assert.deepEqual(errors, [], 'no error on the console');
  assert.ok(page.console.some((l) => l.type === 'log' && l.text.startsWith('[info] ')), 'info lines as logs');
  await sleep(3000);
  const fonts = await page.evaluate(`performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname)
    .filter((p) => p.startsWith('/fonts/'))`);
  assert.deepEqual(fonts, [], 'no full fonts for the title');
  console.log('installable: no errors, ' + sizes.length + ' icons, the worker active with ' + kept.length + ' files');
});
