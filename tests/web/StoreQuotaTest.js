// The browser's store of the data folder (IndexedDB) when the browser refuses it: the game plays on from
// memory and says so, and the progress is kept once the browser takes it again.
'use strict';

const assert = require('node:assert/strict');
const { play, runScript, siteTest } = require('./Site.js');
const { CANNOT_SAVE, CAN_SAVE_AGAIN, toStage1, noticeText, storeHolds } = require('./StoreSupport.js');

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage({ isolated: true });
  await page.desktop();
  await page.beforeLoad(`window.quotaFull = false;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (window.quotaFull) this.transaction.abort();
      return request;
    };`);
  // Full once the title has settled, free again once the player has been told.
  const quota = (async () => {
    await page.waitDump(0);
    await page.evaluate('window.quotaFull = true');
    await page.waitDump(2);
    await page.evaluate('window.quotaFull = false');
  })();
  const [dumps] = await Promise.all([
    runScript(page, site.script('quota.txt', ['wait 3', 'dump', ...toStage1, ...play('s00'), 'wait 7', 'dump',
                                              'wait 14', 'dump', 'wait 45', 'dump', 'quit'])),
    quota,
  ]);
  const [, cleared, troubled, again] = dumps;
  assert.equal(cleared.prefs.SAVE0, 1, 'the clear is kept in memory');
  assert.equal(noticeText(troubled), CANNOT_SAVE, 'the player hears that progress cannot be kept now');
  assert.equal(noticeText(again), CAN_SAVE_AGAIN, 'and when it can again');
  assert.ok(await page.evaluate(storeHolds('SAVE0')), 'the clear made while the quota was full is in IndexedDB');
  console.log('quota: the clear kept from memory and saved once the browser took it again');
  await page.close();
});
