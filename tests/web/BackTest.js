// The browser's back button (a phone's back gesture) is the game's back: in a stage it closes the how-to-play
// pictures, then goes to the title; on the title it closes the settings; and on the title's menu, with nowhere
// left to go back to, it leaves the page for the one the player came from. Until then the page stays.
'use strict';

const assert = require('node:assert/strict');
const { find, siteTest } = require('./Site.js');

const shown = (dump, name) => find(dump, name)?.active === true;

async function onGamePage(page) {
  return page.evaluate('location.pathname.endsWith("/index.html") && history.state !== null');
}

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.desktop();
  const before = site.file('before.html', '<!doctype html><title>before</title><p>the page before the game');
  await page.goto(before);
  await page.goto(site.script('back.txt', [
    'wait 2', 'tapat 0 -300', 'wait 1.6', 'tap StartTap', 'wait 0.8', 'tap selectButtonArray0', 'wait 5', 'dump',
    'frames 180', 'dump', 'frames 180', 'wait 4', 'dump',
    'wait 1', 'tap SetteiStart', 'wait 2', 'dump', 'frames 180', 'dump', 'frames 1200', 'quit',
  ]));

  let d = await page.waitDump(0);
  assert.equal(d.scene, 'GameMain');
  assert.ok(shown(d, 'tut'), 'the first visit shows how to play');
  await page.back();
  d = await page.waitDump(1);
  assert.equal(d.scene, 'GameMain', 'one step back at a time');
  assert.ok(!shown(d, 'tut'), 'back closed the how-to-play pictures');
  assert.ok(await onGamePage(page), 'the page stays, ready for the next back');
  await page.back();
  d = await page.waitDump(2);
  assert.equal(d.scene, 'Title', 'back from a stage goes to the title');
  assert.ok(await onGamePage(page));

  d = await page.waitDump(3);
  assert.ok(shown(d, 'settei'), 'the settings opened');
  await page.back();
  d = await page.waitDump(4);
  assert.ok(!shown(d, 'settei'), 'back closed the settings');
  assert.ok(shown(d, 'startButtons'), 'the menu shows again');
  assert.ok(await onGamePage(page));

  await page.back();
  await page.waitFor('location.href === ' + JSON.stringify(before), 60000, 'the page the player came from');
  assert.equal(await page.evaluate('document.title'), 'before');
  console.log('back closed the pictures, left the stage and the settings, and then the page');
});
