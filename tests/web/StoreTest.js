// The browser's store of the data folder (IndexedDB): a copy the browser refuses (a full quota) keeps the game
// playing from memory, says so, and the progress is kept once the browser takes it again; a database of the
// store's name that the game did not make is kept aside under another name and the game starts afresh and says
// so; a second tab says that the first keeps the progress and writes nothing.
'use strict';

const assert = require('node:assert/strict');
const { Browser } = require('./Browser.js');
const { play, find, runScript, siteTest } = require('./Site.js');

const CANNOT_SAVE = '暂时无法保存进度。\n可以继续游戏，能保存时会自动保存';
const CAN_SAVE_AGAIN = '已经可以保存进度了。\n之前的记录也已保存';
const KEPT_ASIDE = '无法读取存档。\n原存档已另行保留，游戏将重新开始';
const OTHER_TAB = '游戏已在另一个标签页中打开，进度由那里保存。\n在此标签页中的进度不会保留';

const toStage1 = ['wait 1.5', 'tapat 0 400', 'wait 1.7', 'tap StartTap', 'wait 0.8', 'tap selectButtonArray0', 'wait 5',
                  'back', 'wait 0.4'];

const noticeText = (dump) => find(dump, 'storeNoticeText')?.text;

// The names of the databases of the page's origin, and whether the data folder's copy of the store holds a key.
const databases = '(async () => (await indexedDB.databases()).map((d) => d.name).sort())()';
const storeHolds = (key) => `(async () => {
  const db = await new Promise((ok, no) => { const r = indexedDB.open('/data'); r.onsuccess = () => ok(r.result);
                                                 r.onerror = () => no(r.error); });
  const entry = await new Promise((ok) => { const r = db.transaction('FILE_DATA').objectStore('FILE_DATA')
                                              .get('/data/prefs.sqlite3'); r.onsuccess = () => ok(r.result); });
  db.close();
  return !!entry && new TextDecoder('latin1').decode(entry.contents).includes(${JSON.stringify(key)});
})()`;

// Runs `body` with a browser of its own (its own profile, so its own IndexedDB).
async function withBrowser(body) {
  const browser = await Browser.launch();
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

siteTest(async ({ site }) => {
  // A full quota: every write of IndexedDB is refused (its transaction aborted, as a full quota does) until lifted.
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.viewport(1280, 720);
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
  });

  // A database named like the store that the game did not make.
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.viewport(1280, 720);
    await page.goto(site.file('blank.html', '<!doctype html><title>blank</title>'));
    await page.evaluate(`new Promise((ok, no) => {
      const r = indexedDB.open('/data', 30);
      r.onupgradeneeded = () => r.result.createObjectStore('accounts').put({ secret: 'x' }, 'one');
      r.onsuccess = () => { r.result.close(); ok(); };
      r.onerror = () => no(r.error);
    })`);
    const [dump] = await runScript(page, site.script('foreign.txt', ['wait 3', 'dump', 'quit']));
    assert.equal(noticeText(dump), KEPT_ASIDE, 'the player hears that it was kept aside');
    const names = await page.evaluate(databases);
    const aside = names.find((n) => n.startsWith('/data.damaged-'));
    assert.ok(aside && names.includes('/data'), 'kept aside beside a fresh store: ' + names.join(', '));
    const kept = await page.evaluate(`new Promise((ok) => { const r = indexedDB.open(${JSON.stringify(aside)});
      r.onsuccess = () => { const g = r.result.transaction('accounts').objectStore('accounts').get('one');
                            g.onsuccess = () => { r.result.close(); ok(g.result); }; }; })`);
    assert.deepEqual(kept, { secret: 'x' }, 'what it held is kept');
    console.log('foreign: kept aside as ' + aside + ', the game started afresh and said so');
  });

  // Two tabs: the second says the first keeps the progress, and its clear is not written over the first's store.
  await withBrowser(async (browser) => {
    const first = await browser.newPage();
    await first.viewport(1280, 720);
    // The first tab holds the store while it is open; once the second opens it is in the background and stands
    // still, so it is left to the browser's closing.
    const firstRun = runScript(first, site.script('first.txt', ['wait 3', 'dump', 'wait 600', 'quit']));
    firstRun.catch(() => {});
    await first.waitDump(0);
    const second = await browser.newPage();
    await second.viewport(1280, 720);
    const [told, cleared] = await runScript(second, site.script('second.txt', ['wait 3', 'dump', ...toStage1,
                                                                               ...play('s00'), 'wait 7', 'dump',
                                                                               'quit']));
    assert.equal(noticeText(told), OTHER_TAB, 'the second tab says the first keeps the progress');
    assert.equal(cleared.prefs.SAVE0, 1, 'it plays on from memory');
    assert.equal(await second.evaluate(storeHolds('SAVE0')), false, 'and writes nothing over the first tab\'s store');
    console.log('two tabs: the second said so and wrote nothing');
  });
}, { browser: false });
