// A player's first visit in the browser, the same checks as the desktop journey: title → stage 1 cleared →
// next → stage 2 cleared → home, where the select shows stage 3 open and stage 4 locked; then a reload of the
// page, which finds the progress kept in IndexedDB.
'use strict';

const assert = require('node:assert/strict');
const { play, find, runScript, siteTest } = require('./Site.js');

const toSelect = ['wait 1.5', 'dump', 'tapat 0 400', 'wait 1.7', 'tap StartTap', 'wait 0.8'];

function stageButtons(dump) {
  return [0, 1, 2, 3].map((i) => {
    const b = find(dump, 'selectButtonArray' + i);
    assert.ok(b, 'stage button ' + i + ' missing');
    return b.interactable;
  });
}

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.desktop();
  const first = await runScript(page, site.script('journey.txt', [
    ...toSelect,
    'tap selectButtonArray0', 'wait 5', 'dump', 'back', 'wait 0.4', ...play('s00'), 'wait 7',
    'tap nextButton', 'wait 5', 'dump', ...play('s01'), 'wait 7',
    'tap homeButton', 'wait 4', 'tap StartTap', 'wait 0.8', 'dump', 'quit',
  ]));
  assert.deepEqual(first.map((d) => d.scene), ['Title', 'GameMain', 'GameMain', 'Title']);
  const after = first[first.length - 1];
  assert.equal(after.prefs.SAVE0, 1, 'stage 1 recorded as cleared');
  assert.equal(after.prefs.SAVE1, 1, 'stage 2 recorded as cleared');
  assert.deepEqual(stageButtons(after), [true, true, true, false], 'stage 3 open, stage 4 locked');

  const again = await runScript(page, site.script('again.txt', [...toSelect, 'dump', 'quit']));
  const reloaded = again[again.length - 1];
  assert.equal(reloaded.prefs.SAVE0, 1, 'the reload keeps stage 1 cleared');
  assert.equal(reloaded.prefs.SAVE1, 1, 'the reload keeps stage 2 cleared');
  assert.deepEqual(stageButtons(reloaded), [true, true, true, false]);
  console.log('first visit: two stages cleared, the third open; a reload keeps them');
});
