// No backend to be reached (the page pointed at a port where nothing listens): the built-in stages still play
// and are recorded, and everyone's fireworks says that it cannot connect instead of loading for ever.
'use strict';

const assert = require('node:assert/strict');
const net = require('node:net');
const { play, find, runScript, siteTest } = require('./Site.js');

// A loopback port that was free a moment ago, and is closed.
async function closedPort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.desktop();
  const server = 'http://127.0.0.1:' + (await closedPort());
  const dumps = await runScript(page, site.script('offline.txt', [
    'wait 1.5', 'tapat 0 400', 'wait 1.7', 'tap StartTap', 'wait 0.8', 'tap selectButtonArray0', 'wait 5', 'back',
    'wait 0.4', ...play('s00'), 'wait 7', 'dump',
    'tap homeButton', 'wait 4', 'tap CriateTap', 'tap Minna', 'wait 3', 'dump', 'quit',
  ]) + '&server=' + encodeURIComponent(server));
  const [cleared, list] = dumps;
  assert.equal(cleared.scene, 'GameMain');
  assert.equal(cleared.prefs.SAVE0, 1, 'stage 1 cleared and recorded without a backend');
  assert.ok(cleared.log.some((l) => l.level === 'error' && l.text.startsWith('ログイン失敗')), 'the sign-in failed');

  assert.equal(list.scene, 'Title');
  assert.ok(find(list, 'minnanoHanabi').active, 'the list is open');
  const shown = list.objects.filter((o) => o.active && o.text !== undefined).map((o) => o.text);
  assert.ok(shown.includes('无法加载烟花'), 'the list says it cannot connect: ' + shown.join(' | '));
  assert.ok(!shown.includes('加载中...'), 'and no longer that it is loading');
  assert.equal(find(list, 'nodeList0'), undefined, 'no entries');
  console.log('offline: stage 1 played and recorded; everyone\'s fireworks says it cannot connect');
});
