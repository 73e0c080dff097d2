// Frames per second of a late stage's launch beside the browser's bare clear-and-present loop, in one browser at
// the same view and canvas size. The stage (?stage=N) is played by its automation script with the stage tool's
// solution; the script dumps at the press of the launch button and again five seconds of steps later. Its
// busiest second is the run of 60 consecutive frames between the two that took the longest, timed by the page's
// animation frames. The bare loop (bench_web_bare_loop on bare.html) is timed over its frames of a few seconds.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { sleep } = require('../../tests/web/Browser.js');
const { play, runScript } = require('../../tests/web/Site.js');
const { probe, recorded } = require('./PageProbe.js');

const LAUNCH_FRAMES = 300;
const SECOND = 60;

const CANVAS = '[document.getElementById("canvas").width, document.getElementById("canvas").height]';

// Puts the bare loop on the site beside the game; its address.
function addBareLoop(site, builtDir) {
  for (const file of ['bench_web_bare_loop.js', 'bench_web_bare_loop.wasm']) {
    fs.copyFileSync(path.join(builtDir, file), path.join(site.root, file));
  }
  fs.copyFileSync(path.join(__dirname, 'bare.html'), path.join(site.root, 'bare.html'));
  return site.url + 'bare.html';
}

// A page for the runs, in a 1280×720 view, recording its frames, with the CPU slowed `cpuSlowdown` times for
// every document it loads.
async function framesPage(browser, cpuSlowdown = 1) {
  const page = await browser.newPage();
  await page.viewport(1280, 720);
  await probe(page);
  if (cpuSlowdown > 1) await page.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  return page;
}

// The bare loop's frames per second over `seconds` after a second to settle; and its canvas.
async function bareRate(page, url, seconds) {
  await page.goto(url);
  await page.waitFor('window.starwindowBareReady', 60000, 'the bare loop');
  await sleep(1000);
  const from = (await recorded(page)).frames.length;
  await sleep(seconds * 1000);
  const frames = (await recorded(page)).frames.slice(from);
  const canvas = await page.evaluate(CANVAS);
  return { fps: ((frames.length - 1) * 1000) / (frames[frames.length - 1] - frames[0]), canvas };
}

// The busiest second of built-in stage `stage`'s launch, in frames per second; and the game's canvas.
async function launchRate(page, site, stage) {
  const name = 's' + String(stage).padStart(2, '0');
  const script = site.script('launch-' + name + '.txt', ['wait 5', ...play(name), 'dump', 'frames ' + LAUNCH_FRAMES, 'dump',
                                                        'quit']);
  await runScript(page, script.replace('index.html?', 'index.html?stage=' + stage + '&'));
  const { frames, dumps } = await recorded(page);
  const [press, end] = dumps.slice(-2).map((d) => d.frames - 1);  // the frames the dumps were printed in
  let longest = 0;
  for (let i = press; i + SECOND <= end; ++i) longest = Math.max(longest, frames[i + SECOND] - frames[i]);
  const canvas = await page.evaluate(CANVAS);
  return { fps: (SECOND * 1000) / longest, canvas };
}

module.exports = { addBareLoop, framesPage, bareRate, launchRate };
