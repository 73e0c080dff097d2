// A publish on its way when the page goes (a reload, a closed tab) is not lost: the page keeps the writes that no
// answer has reached in its saved data and sends them again at its next start, right after the sign-in, and the
// firework is then listed in everyone's fireworks. The browser holds the publish back (DevTools' Fetch domain)
// and kills it once the page has gone, as a closed tab's request would be.
'use strict';

const assert = require('node:assert/strict');
const { sleep } = require('./Browser.js');
const { find, runScript, siteTest } = require('./Site.js');

const text = (dump, name) => (find(dump, name)?.text ?? '(no ' + name + ')').replace(/<[^>]*>/g, '');
const toMenu = ['wait 2', 'tapat 0 -300', 'wait 1.6'];

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.desktop();
  const held = await page.hold('*/v1/publish*');
  await page.goto(site.script('publish.txt', [
    ...toMenu, 'tap CriateTap', 'tap OriginalGameCriate', 'wait 0.6', 'tap OriginalButtons3', 'wait 6.2',
    'tapcell 5 5', 'wait 1', 'type inputField hana', 'submit inputField', 'type inputField2 see you',
    'submit inputField2', 'tap ExpButton', 'wait 4.5', 'tap StageKoukai',
    // A first publish asks for the player's name.
    'type nameEntry Akari', 'tap nameGo', 'frames 100000',
  ]));
  const until = Date.now() + 240000;
  while (!held.length) {
    assert.ok(Date.now() < until, 'no publish was sent\n' + page.console.slice(-10).map((l) => l.text).join('\n'));
    await sleep(50);
  }
  await page.evaluate('Module.starwindowFlushed()');  // what the game saved is in IndexedDB

  await page.goto('about:blank');
  await page.send('Fetch.failRequest', { requestId: held[0], errorReason: 'ConnectionClosed' }).catch(() => {});
  await page.send('Fetch.disable');

  const [after] = await runScript(page, site.script('list.txt', [
    ...toMenu, 'tap CriateTap', 'tap Minna', 'wait 2', 'dump', 'quit',
  ]));
  assert.ok(after.log.some((l) => l.text === 'backend: a write of the last run has been sent'),
            after.log.map((l) => l.text).join('\n'));
  assert.equal(text(after, 'nodeList0/prints'), 'By Akari\nhana', 'the firework was published after all');
  console.log('a publish cut off by leaving the page was sent at the next start');
});
