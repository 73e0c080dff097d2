// A database of the store's name that the game did not make is kept aside under another name; the game starts
// afresh and says so.
'use strict';

const assert = require('node:assert/strict');
const { runScript, siteTest } = require('./Site.js');
const { KEPT_ASIDE, noticeText, databases } = require('./StoreSupport.js');

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage({ isolated: true });
  await page.desktop();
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
  await page.close();
});
