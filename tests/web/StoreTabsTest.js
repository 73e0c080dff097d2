// Two tabs of one profile: the second says that the first keeps the progress, and writes nothing over it.
'use strict';

const assert = require('node:assert/strict');
const { play, runScript, siteTest } = require('./Site.js');
const { OTHER_TAB, toStage1, noticeText, storeHolds } = require('./StoreSupport.js');

siteTest(async ({ site, browser }) => {
  const first = await browser.newPage();
  await first.desktop();
  // The first tab holds the store while it is open; once the second opens it is in the background and stands
  // still, so its script is only started, never waited for.
  await first.goto(site.script('first.txt', ['wait 3', 'dump', 'wait 600', 'quit']));
  await first.waitDump(0);
  const second = await browser.newPage();
  await second.desktop();
  const [told, cleared] = await runScript(second, site.script('second.txt', ['wait 3', 'dump', ...toStage1,
                                                                             ...play('s00'), 'wait 7', 'dump',
                                                                             'quit']));
  assert.equal(noticeText(told), OTHER_TAB, 'the second tab says the first keeps the progress');
  assert.equal(cleared.prefs.SAVE0, 1, 'it plays on from memory');
  assert.equal(await second.evaluate(storeHolds('SAVE0')), false, 'and writes nothing over the first tab\'s store');
  console.log('two tabs: the second said so and wrote nothing');
  await second.close();
  await first.close();
});
