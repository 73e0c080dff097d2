// The browser draws what the desktop draws: the title, the first stage and its result, from the same script, in
// a 1280×720 view in headless Chromium and in a 1280×720 window under Xvfb, compared after both are scaled down
// (twinkles and sparks move on their own, so the pictures match within a small tolerance, not pixel for pixel).
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { Browser, sleep } = require('./Browser.js');
const { play, siteTest } = require('./Site.js');

const SHOTS = ['title', 'stage', 'result'];
const MAX_DIFFERENCE = 0.02;  // root mean square of the scaled-down pictures' difference, 0..1

// The script, with a marker at each picture: a screenshot for the desktop, a dump and a pause for the browser.
function script(mark) {
  return ['wait 2', ...mark('title'), 'tapat 0 400', 'wait 1.7', 'tap StartTap', 'wait 0.8', 'tap selectButtonArray0',
          'wait 5', ...mark('stage'), 'back', 'wait 0.4', ...play('s00'), 'wait 7', ...mark('result'), 'quit'];
}

async function desktopShots(dir) {
  const game = process.env.STARWINDOW_GAME_BINARY;
  const file = path.join(dir, 'desktop.txt');
  fs.writeFileSync(file, script((n) => ['screenshot ' + path.join(dir, 'desktop-' + n + '.png')]).join('\n') + '\n');
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x720x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    xvfb.on('error', reject);
    xvfb.stdio[3].on('data', (d) => resolve(':' + String(d).trim()));
  });
  try {
    execFileSync(game, ['--script', file, '--data-dir', path.join(dir, 'desktop-data')],
                 { env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  } finally {
    xvfb.kill();
  }
}

// Waits for the script's dump at each marker and takes the picture while it pauses.
async function browserShots(site, dir) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.viewport(1280, 720);
    const done = page.goto(site.script('shots.txt', script(() => ['dump', 'frames 120'])));
    await done;
    for (let i = 0; i < SHOTS.length; ++i) {
      const until = Date.now() + 120000;
      while (page.dumps().length <= i) {
        assert.ok(Date.now() < until, 'no dump for ' + SHOTS[i]);
        await sleep(20);
      }
      await page.screenshot(path.join(dir, 'browser-' + SHOTS[i] + '.png'));
    }
    assert.equal(await page.waitFor('document.body.dataset.exit', 120000), '0');
  } finally {
    await browser.close();
  }
}

function difference(a, b) {
  const small = ['-resize', '160x90!', '-blur', '0x1'];
  const out = execFileSync('sh', ['-c', 'compare -metric RMSE "$0" "$1" null: 2>&1 || true',
                                  ...[a, b].map((f) => { execFileSync('convert', [f, ...small, f + '.small.png']);
                                                         return f + '.small.png'; })], { encoding: 'utf8' });
  const m = /\(([\d.]+)\)/.exec(out);
  if (!m) throw new Error('compare: ' + out);
  return Number(m[1]);
}

siteTest(async ({ site }) => {
  const dir = site.shots();
  await desktopShots(dir);
  await browserShots(site, dir);
  for (const shot of SHOTS) {
    const d = difference(path.join(dir, 'desktop-' + shot + '.png'), path.join(dir, 'browser-' + shot + '.png'));
    console.log(shot + ': ' + d.toFixed(4));
    assert.ok(d < MAX_DIFFERENCE, shot + ' differs from the desktop by ' + d.toFixed(4));
  }
}, { browser: false, tools: ['Xvfb', 'convert', 'compare'] });
