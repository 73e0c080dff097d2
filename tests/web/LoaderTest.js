// What a player sees before the game has arrived: from the very first frame the game's night sky in its 16:9 view
// with black bars beside it (no white page), and the bar filling as the data package downloads. The wasm is held
// back so the page stays on that screen.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { siteTest } = require('./Site.js');

// The colour at each point of a PNG, as [r, g, b].
function colours(file, points) {
  return points.map(([x, y]) => {
    const out = execFileSync('convert', [file, '-crop', '1x1+' + x + '+' + y, '-depth', '8', 'txt:-'],
                             { encoding: 'utf8' });
    const m = /#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})/i.exec(out);
    return m.slice(1).map((h) => parseInt(h, 16));
  });
}

function near(actual, expected, what) {
  const off = Math.max(...actual.map((c, i) => Math.abs(c - expected[i])));
  assert.ok(off <= 24, what + ': ' + actual + ' is not near ' + expected);
}

const barFill = '(() => { const bar = document.querySelector("#status .bar");' +
                ' return parseFloat(getComputedStyle(bar, "::after").width) / bar.clientWidth; })()';

siteTest(async ({ site, browser }) => {
  const dir = site.shots();
  const page = await browser.newPage();
  await page.viewport(844, 390, 2, true);
  await page.send('Network.enable');
  await page.send('Network.setBlockedURLs', { urls: ['*.wasm'] });
  const shot = path.join(dir, 'loader-first.png');
  await page.send('Page.setLifecycleEventsEnabled', { enabled: true });
  const painted = new Promise((resolve) => {
    page.listeners.push((method, params) => {
      if (method === 'Page.lifecycleEvent' && params.name === 'firstPaint') resolve();
    });
  });
  await page.send('Page.navigate', { url: site.url });
  await painted;  // the page's first frame
  await page.screenshot(shot);
  // 844×390 is wider than 16:9: a 693-pixel view in the middle, twice as many device pixels.
  const [bar, top, bottom] = colours(shot, [[40, 390], [844, 4], [844, 776]]);
  near(bar, [0, 0, 0], 'the bar beside the view');
  near(top, [0x0b, 0x10, 0x30], 'the sky at the top');
  assert.ok(bottom[2] > top[2] + 40, 'the sky lightens towards the horizon: ' + top + ' → ' + bottom);

  await page.waitFor(barFill + ' > 0.99', 60000, 'the bar to fill as the data package arrives');
  assert.equal(await page.evaluate('document.body.dataset.exit'), undefined, 'the game did not start');
  console.log('the page shows the sky from its first frame and the download on its bar');
});
