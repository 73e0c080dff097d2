// The browser's autoplay rule: a page may not sound before the player touches it. On a phone-sized view with the
// browser's own rule, the title asks for its music, but the audio stays suspended and silent until the first
// tap; the tap (a touch, as on a phone) starts it, and the music then plays.
'use strict';

const assert = require('node:assert/strict');
const { sleep } = require('./Browser.js');
const { siteTest } = require('./Site.js');

// The game's audio output: its state and how far it has played, in seconds.
const output = '(() => { const c = Module.SDL2 && Module.SDL2.audioContext;' +
               ' return c ? { state: c.state, time: c.currentTime } : null; })()';

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.viewport(844, 390, 2, true);
  await page.goto(site.script('music.txt', ['wait 2', 'dump', 'frames 100000', 'quit']));
  await page.waitDump(0);
  const [title] = page.dumps();
  assert.ok(title.audio.includes('BGM/Tittle'), 'the title asked for its music: ' + title.audio.join(' '));
  const before = await page.evaluate(output);
  assert.ok(before, 'the game opened its audio');
  await sleep(1000);
  const still = await page.evaluate(output);
  assert.equal(still.state, 'suspended', 'silent before the first tap');
  assert.equal(still.time, before.time, 'nothing played before the first tap');

  await page.tap(422, 300);
  await page.waitFor(output + '.state === "running"', 10000, 'the audio to start after the first tap');
  const started = await page.evaluate(output);
  await sleep(1000);
  const later = await page.evaluate(output);
  assert.ok(later.time > started.time + 0.5, 'the audio plays on: ' + started.time + ' → ' + later.time);
  console.log('silent until the first tap, then the music plays');
}, { browser: { autoplay: false } });
