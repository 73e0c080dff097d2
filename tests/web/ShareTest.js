// Sharing a cleared stage: where the browser has the Web Share API the game's share text and the page's own
// address go to the share sheet, and nothing else shows; where it has none, the text and the address go to the
// clipboard and the game shows its "copied" notice at the top of the screen. The product's news page is the
// desktop's.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { Browser } = require('./Browser.js');
const { play, find, siteTest } = require('./Site.js');

const newsPage = JSON.parse(fs.readFileSync(path.join(process.env.STARWINDOW_ASSETS, 'product.json'), 'utf8')).newsPage;
const shareText = /^燃放了.+烟花！（烟花质量：(\d+)点）#星窗游戏\u3000$/;

// What the page handed on: the share sheet's calls, or the clipboard's texts (the real clipboard is written too).
const record = `
  window.shared = [];
  window.copied = [];
  const write = navigator.clipboard.writeText.bind(navigator.clipboard);
  navigator.clipboard.writeText = (text) => { window.copied.push(text); return write(text); };`;
const shareSheet = `
  navigator.share = (data) => { window.shared.push(data); return Promise.resolve(); };
  navigator.canShare = (data) => typeof data.text === 'string';`;

// The result screen just before the share and just after, the dumps at those moments.
async function share(site, dir, name, setup) {
  const browser = await Browser.launch();
  try {
    return await shareIn(browser, site, dir, name, setup);
  } finally {
    await browser.close();
  }
}

async function shareIn(browser, site, dir, name, setup) {
  const origin = site.url.replace(/\/$/, '');
  await browser.send('Browser.grantPermissions', { origin, permissions: ['clipboardReadWrite',
                                                                         'clipboardSanitizedWrite'] });
  const page = await browser.newPage();
  await page.viewport(1280, 720);
  await page.beforeLoad(setup);
  await page.goto(site.script(name + '.txt', [
    'wait 1.5', 'tapat 0 400', 'wait 1.7', 'tap StartTap', 'wait 0.8', 'tap selectButtonArray0', 'wait 5', 'back',
    'wait 0.4', ...play('s00'), 'wait 7', 'dump', 'frames 90', 'tap tweetButton', 'frames 20', 'dump', 'frames 90',
    'quit',
  ]));
  const shots = [];
  for (let i = 0; i < 2; ++i) {
    await page.waitDump(i);
    shots.push(path.join(dir, name + '-' + i + '.png'));
    await page.screenshot(shots[i]);
  }
  assert.equal(await page.waitFor('document.body.dataset.exit', 120000), '0');
  const handed = await page.evaluate('({ shared: window.shared, copied: window.copied })');
  const result = page.dumps()[0];
  const score = /(\d+)点$/.exec(find(result, 'kuoriteliText').text.replace(/<[^>]*>/g, ''));
  assert.ok(score, 'the result shows a score');
  return { ...handed, score: score[1], shots };
}

// How much the band at the top of the screen, where the notice shows, changed between two pictures (0..1).
function topChange([before, after]) {
  const band = ['-crop', '640x70+320+0', '+repage'];
  for (const f of [before, after]) execFileSync('convert', [f, ...band, f + '.top.png']);
  const out = execFileSync('sh', ['-c', 'compare -metric RMSE "$0" "$1" null: 2>&1 || true', before + '.top.png',
                                  after + '.top.png'], { encoding: 'utf8' });
  const m = /\(([\d.]+)\)/.exec(out);
  if (!m) throw new Error('compare: ' + out);
  return Number(m[1]);
}

siteTest(async ({ site }) => {
  const dir = site.shots();
  const sheet = await share(site, dir, 'sheet', record + shareSheet);
  assert.equal(sheet.shared.length, 1, 'one share');
  const [data] = sheet.shared;
  const m = shareText.exec(data.text);
  assert.ok(m, 'the game\'s share text: ' + data.text);
  assert.equal(m[1], sheet.score, 'with the score of the result');
  assert.equal(data.url, site.url, 'and the page\'s address');
  assert.notEqual(data.url, newsPage, 'not the desktop\'s news page');
  assert.deepEqual(sheet.copied, [], 'nothing on the clipboard');
  const quiet = topChange(sheet.shots);

  const clip = await share(site, dir, 'clipboard', record + 'delete Navigator.prototype.share;');
  assert.deepEqual(clip.shared, []);
  assert.equal(clip.copied.length, 1, 'one copy');
  const [text, address] = clip.copied[0].split('\n');
  assert.ok(shareText.test(text), 'the game\'s share text: ' + text);
  assert.equal(address, site.url, 'then the page\'s address on a line of its own');
  const notice = topChange(clip.shots);
  console.log('top of the screen changed by ' + quiet.toFixed(4) + ' after a share, ' + notice.toFixed(4) +
              ' after a copy');
  assert.ok(notice > 0.05 && notice > 4 * quiet, 'the copied notice shows');
  console.log('shared through the share sheet where there is one, else copied with the notice');
}, { browser: false, tools: ['convert', 'compare'] });
