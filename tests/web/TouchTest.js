// A phone-sized landscape view (844×390 at device pixel ratio 2, touch): the game fills it letterboxed, and a
// tap by touch on the title brings the menu in as a tap of the mouse does.
'use strict';

const assert = require('node:assert/strict');
const { sleep } = require('./Browser.js');
const { find, siteTest } = require('./Site.js');

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.viewport(844, 390, 2, true);
  await page.goto(site.script('touch.txt', ['wait 2', 'dump', 'frames 900', 'dump', 'quit']));
  const until = Date.now() + 180000;
  while (page.dumps().length < 1) {
    assert.ok(Date.now() < until, 'no first dump');
    await sleep(50);
  }
  const canvas = await page.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect();' +
                                     ' return [r.width, r.height, document.getElementById("canvas").width]; })()');
  assert.deepEqual(canvas.slice(0, 2), [844, 390], 'the canvas fills the view');
  assert.equal(canvas[2], 844 * 2, 'drawn at the device pixel ratio');
  await page.tap(422, 300);
  const status = await page.waitFor('document.body.dataset.exit', 120000);
  assert.equal(status, '0');
  const [before, after] = page.dumps();
  assert.equal(before.scene, 'Title');
  const startBefore = find(before, 'StartTap');
  const startAfter = find(after, 'StartTap');
  // The menu slides up from below the canvas (half-height 540) when the title is tapped.
  assert.ok(startBefore.position[1] < -540, 'the menu was below the view before the touch');
  assert.ok(startAfter.position[1] > -540, 'the menu came in after the touch');
  console.log('a touch on the phone-sized title brought the menu in');
});
