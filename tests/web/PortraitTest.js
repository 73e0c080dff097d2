// A phone held upright gets the "turn your phone" screen instead of a thin strip of game, in the player's
// language: the browser's before the game runs, then the game's own (simplified Chinese on a first visit, whatever
// the browser says); turned sideways the game shows, and upright again the screen is back.
'use strict';

const assert = require('node:assert/strict');
const { siteTest } = require('./Site.js');

const turnScreen = '(() => { const t = document.getElementById("turn");' +
                   ' return { display: getComputedStyle(t).display, text: t.textContent }; })()';

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.beforeLoad('Object.defineProperty(navigator, "language", { get: () => "en-US" });');
  await page.viewport(390, 844, 2, true);

  // A script that is not there: the page stops before the game starts.
  await page.goto(site.url + 'index.html?script=scripts/missing.txt');
  assert.equal(await page.waitFor('document.body.dataset.exit', 60000), '2');
  assert.deepEqual(await page.evaluate(turnScreen), { display: 'flex', text: 'Please turn your phone sideways' },
                   'upright, in the browser\'s language before the game runs');

  await page.goto(site.script('portrait.txt', ['wait 2', 'dump', 'frames 100000', 'quit']));
  await page.waitDump(0);
  assert.equal(page.dumps()[0].scene, 'Title');
  await page.waitFor(turnScreen + '.text === "请将手机横过来"', 10000, 'the turn screen in the game\'s language');
  assert.equal((await page.evaluate(turnScreen)).display, 'flex');

  await page.viewport(844, 390, 2, true);
  await page.waitFor(turnScreen + '.display === "none"', 10000, 'the turn screen to go when the phone is turned');
  await page.viewport(390, 844, 2, true);
  await page.waitFor(turnScreen + '.display === "flex"', 10000, 'the turn screen upright again');
  assert.equal((await page.evaluate(turnScreen)).text, '请将手机横过来');
  console.log('upright the page asks to turn the phone, in the game\'s language; sideways the game shows');
});
