// Two players' browsers on one server, each a browser context of its own (its own IndexedDB, its own account):
// the first names its player, designs a firework, saves it by its launch and publishes it; the second lists it in everyone's
// fireworks with its author and plays it to a clear, which shows the creator's message.
'use strict';

const assert = require('node:assert/strict');
const { sleep } = require('./Browser.js');
const { play, find, runScript, siteTest } = require('./Site.js');

// What a label shows, without its rich-text tags.
function text(dump, name) {
  const o = find(dump, name);
  return o && o.text !== undefined ? o.text.replace(/<[^>]*>/g, '') : '(no ' + name + ')';
}

const toMenu = ['wait 2', 'tapat 0 -300', 'wait 1.6'];

// Runs a script in a browser context of its own (another player's profile); `alongside` acts on the page while
// it runs.
async function visit(browser, site, name, lines, alongside = async () => {}) {
  const page = await browser.newPage({ isolated: true });
  try {
    await page.desktop();
    const [dumps] = await Promise.all([runScript(page, site.script(name, lines)), alongside(page)]);
    return dumps;
  } finally {
    await page.close();
  }
}

// Replaces what the focused name field holds, from the keyboard: backspaces, the name, Enter.
async function retype(page, name) {
  await page.waitFor('document.activeElement && document.activeElement.id === "entry"', 180000, 'the name field');
  const key = async (k, code) => {
    for (const type of ['rawKeyDown', 'keyUp']) {
      await page.send('Input.dispatchKeyEvent', { type, key: k, code: k, windowsVirtualKeyCode: code });
    }
    await sleep(30);
  };
  for (let i = 0; i < 12; ++i) await key('Backspace', 8);
  await page.send('Input.insertText', { text: name });
  await sleep(200);
  await key('Enter', 13);
}

siteTest(async ({ site, browser }) => {
  const published = await visit(browser, site, 'publish.txt', [
    ...toMenu, 'tap SetteiStart', 'wait 2', 'tap inputField', 'frames 900', 'tap Settei_', 'wait 1',
    'tap CriateTap', 'tap OriginalGameCriate', 'wait 0.6', 'tap OriginalButtons3', 'wait 6.2', 'tapcell 5 5',
    'wait 1', 'type inputField hana', 'submit inputField', 'type inputField2 see you', 'submit inputField2',
    'tap ExpButton', 'wait 4.5', 'tap StageKoukai', 'wait 1', 'dump', 'quit',
  ], (page) => retype(page, 'Akari'));
  assert.equal(published.length, 1);
  assert.equal(published[0].prefs.USER_NAME, 'Akari');
  assert.equal(text(published[0], 'kuoriteliText'), '发布完成！', 'published');

  const played = await visit(browser, site, 'play.txt', [
    ...toMenu, 'tap CriateTap', 'tap Minna', 'wait 1', 'dump', 'tap nodeList0', 'wait 6.2', 'dump',
    'tapcell 5 5', 'wait 1', 'tap ExpButton', 'wait 5', 'dump', 'quit',
  ]);
  assert.equal(played.length, 3);
  assert.equal(text(played[0], 'nodeList0/prints'), 'By Akari\nhana', 'listed with its author');
  assert.equal(text(played[0], 'nodeList1/prints'), '(no nodeList1/prints)', 'nothing else was published');
  assert.equal(played[1].scene, 'GameMain');
  assert.equal(text(played[1], 'stageText'), 'By Akari');
  assert.ok(text(played[2], 'kuoriteliText').endsWith('\n100点'), text(played[2], 'kuoriteliText'));
  assert.equal(text(played[2], 'mimanMessage'), 'see you', 'the creator\'s message to those who clear it');
  console.log('published from one browser, listed with its author and cleared in another');
});
