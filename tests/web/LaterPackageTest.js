// The how-to-play pictures come in the site's later package, fetched while the title shows. Held back here: the
// title shows without them, the first stage, which opens with those pictures, waits on the loading screen, and
// once the package is let through the stage opens with the picture drawn.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { sleep } = require('./Browser.js');
const { find, siteTest } = require('./Site.js');

const HELD_FRAMES = 600;  // steps: past the stage's dump, 7.5 s of them after the title's, had it not waited
const WAIT_MS = 400000;  // for a busy machine's slow frames
const MIN_PICTURE_SPREAD = 0.1;  // standard deviation of the picture's pixels, 0..1: a flat panel has almost none

// How much the pixels of a screenshot's rectangle vary.
function spread(file, [x, y, w, h]) {
  return Number(execFileSync('convert', [file, '-crop', w + 'x' + h + '+' + x + '+' + y, '-colorspace', 'Gray',
                                         '-format', '%[fx:standard_deviation]', 'info:'], { encoding: 'utf8' }));
}

siteTest(async ({ site, browser }) => {
  const dir = site.shots();
  const page = await browser.newPage();
  await page.desktop();
  const held = await page.hold('*/starwindow.later.*');
  // The page's frames, counted: a scripted run steps once a frame.
  await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: 'window.frames_ = 0; (function count() { ++window.frames_; requestAnimationFrame(count); })();',
  });

  await page.goto(site.script('later.txt', ['wait 1.5', 'dump', 'tapat 0 400', 'wait 1.7', 'tap StartTap',
                                            'wait 0.8', 'tap selectButtonArray0', 'wait 5', 'dump', 'frames 30',
                                            'quit']));
  const until = Date.now() + WAIT_MS;
  while (!held.length || page.dumps().length < 1) {
    assert.ok(Date.now() < until, 'the title did not show while the later package was held');
    await sleep(50);
  }
  assert.equal(page.dumps()[0].scene, 'Title', 'the title needs nothing of the later package');
  await page.waitFor('window.frames_ > ' + ((await page.evaluate('window.frames_')) + HELD_FRAMES), WAIT_MS);
  assert.equal(page.dumps().length, 1, 'the stage waited for its pictures');
  assert.equal(await page.evaluate('document.body.dataset.exit ?? null'), null);

  await page.send('Fetch.continueRequest', { requestId: held[0] });
  assert.equal(await page.waitFor('document.body.dataset.exit', WAIT_MS), '0');
  const errors = page.console.filter((l) => l.type === 'exception' || l.text.startsWith('starwindow:'));
  assert.deepEqual(errors, [], 'nothing went wrong on the page');
  const stage = page.dumps()[1];
  assert.equal(stage.scene, 'GameMain');
  assert.ok(find(stage, 'tut')?.active, 'the first stage opens with how to play');
  const shot = path.join(dir, 'later-stage.png');
  await page.screenshot(shot);
  // The picture (1200×680 of the 1920×1080 canvas, 50 above its centre), inside its margins.
  const picture = spread(shot, [340, 177, 600, 300]);
  assert.ok(picture > MIN_PICTURE_SPREAD, 'the how-to-play picture is drawn (spread ' + picture + ')');
  console.log('held later package: the title showed, the stage waited ' + HELD_FRAMES + ' frames, then drew its picture');
});
