// What the browser store tests share: the notices the player reads (in the default language, simplified
// Chinese), the way to the first stage, and a look into the IndexedDB copy of the data folder.
'use strict';

const { find } = require('./Site.js');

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

module.exports = { CANNOT_SAVE, CAN_SAVE_AGAIN, KEPT_ASIDE, OTHER_TAB, toStage1, noticeText, databases, storeHolds };
