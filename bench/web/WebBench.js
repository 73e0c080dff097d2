// The browser build's figures in one run, each beside its budget: the first download as served, the title's
// time on screen from navigation on loopback and with the CPU slowed 4×, the frame rate of the busiest second of
// the last stages' launches beside the same browser's bare clear-and-present loop (paced to the display, unpaced,
// and paced with the CPU slowed 4×), the refreshes those launches miss with the CPU slowed 4× and 6× beside the
// bare loop's with the main thread's split, and the wasm heap over twenty stages in a row. Run by bench/web/run,
// which builds what it needs and sets the environment that tests/web's Site expects; BENCH_ONLY (a comma list of
// titles, rates, missed, memory) runs only those parts.
'use strict';

const os = require('node:os');
const { Browser } = require('../../tests/web/Browser.js');
const { Site, requireSite } = require('../../tests/web/Site.js');
const { titleLoads } = require('./TitleLoads.js');
const { addBareLoop, framesPage, bareRate, launchRate } = require('./LaunchFrames.js');
const { stagesInARow } = require('./StagesInARow.js');
const { bareMisses, launchMisses } = require('./MissedRefreshes.js');

const LOADS = Number(process.env.BENCH_LOADS || 7);
const ONLY = process.env.BENCH_ONLY ? process.env.BENCH_ONLY.split(',') : null;
const runs = (part) => !ONLY || ONLY.includes(part);
const REPEATS = Number(process.env.BENCH_REPEATS || 3);
const LAUNCH_STAGES = [27, 28, 29];
const STAGES_IN_A_ROW = 20;
const BARE_SECONDS = 5;
const MB = 1e6;
const MIB = 1024 * 1024;  // the heap grows in wasm pages: its figures are in MiB

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const range = (xs, digits) => Math.min(...xs).toFixed(digits) + '–' + Math.max(...xs).toFixed(digits);
const pad = (text, width) => String(text).padEnd(width);
const summary = [];
function figure(what, value, budget, ok) {
  summary.push([what, value, budget, ok ? 'within' : 'OVER']);
}

function download(files) {
  console.log('\nfirst download: what the page asked for before the title began (bytes as sent / as used)');
  for (const f of files) console.log('  ' + pad(f.path, 28) + String(f.sent).padStart(10) + String(f.size).padStart(11));
  const total = files.reduce((sum, f) => sum + f.sent, 0);
  console.log('  ' + pad('total', 28) + String(total).padStart(10));
  figure('first download as served', (total / MB).toFixed(2) + ' MB', '≤ 3 MB', total <= 3 * MB);
}

async function titles(site) {
  console.log('\ntitle on screen from navigation, ' + LOADS + ' fresh loads each');
  let files = null;
  for (const [slowdown, budget] of [[1, 1.5], [4, 3]]) {
    const loads = await titleLoads(site, LOADS, slowdown);
    files = files || loads.files;
    const s = loads.times.map((t) => t.title / 1000);
    const what = slowdown === 1 ? 'loopback' : 'CPU slowed ' + slowdown + '×';
    const phase = (name) => (median(loads.times.map((t) => t[name])) / 1000).toFixed(2);
    console.log('  ' + pad(what, 16) + 'median ' + median(s).toFixed(2) + ' s  (' + range(s, 2) + ');  files in ' +
                phase('received') + ' s, first frame (the loader) ' + phase('firstFrame') + ' s, the title\'s first ' +
                'dump ' + phase('titleDump') + ' s');
    figure('title, ' + what, median(s).toFixed(2) + ' s', '≤ ' + budget + ' s', median(s) <= budget);
  }
  return files;
}

// Chromium paces animation frames to the display (60 Hz here), so that the bare loop and a game that keeps up
// both show 60; without the pacing the same pair shows how much of the frame the game's work takes; and paced
// with the CPU slowed 4× (both loops), as a slower phone would run them.
const PACINGS = [['paced to the display', [], 1], ['unpaced', ['--disable-frame-rate-limit'], 1],
                 ['paced, CPU slowed 4×', [], 4]];

async function frameRates(site, [pacing, flags, cpuSlowdown]) {
  const browser = await Browser.launch({ flags });
  try {
    const page = await framesPage(browser, cpuSlowdown);
    const bareUrl = addBareLoop(site, process.env.STARWINDOW_BARE_LOOP_DIR);
    const bare = [];
    const launches = new Map(LAUNCH_STAGES.map((s) => [s, []]));
    const canvases = new Set();
    for (let r = 0; r < REPEATS; ++r) {  // interleaved, so that both see the same machine
      const b = await bareRate(page, bareUrl, BARE_SECONDS);
      bare.push(b.fps);
      canvases.add(b.canvas.join('×'));
      for (const stage of LAUNCH_STAGES) {
        const l = await launchRate(page, site, stage);
        launches.get(stage).push(l.fps);
        canvases.add(l.canvas.join('×'));
      }
    }
    if (canvases.size !== 1) throw new Error('the canvases differ: ' + [...canvases].join(', '));
    console.log('\nframes per second ' + pacing + ', canvas ' + [...canvases][0] + ', median of ' + REPEATS +
                ' runs each (range)');
    console.log('  ' + pad('bare clear-and-present', 30) + median(bare).toFixed(1) + '  (' + range(bare, 1) + ')');
    let worst = null;
    for (const [stage, fps] of launches) {
      const m = median(fps);
      console.log('  ' + pad('launch s' + stage + ', busiest second', 30) + m.toFixed(1) + '  (' + range(fps, 1) +
                  ')  ratio ' + (m / median(bare)).toFixed(2));
      if (worst === null || m < worst.fps) worst = { stage, fps: m };
    }
    const ratio = worst.fps / median(bare);
    figure('launch / bare loop, ' + pacing, ratio.toFixed(2) + ' (s' + worst.stage + ' ' + worst.fps.toFixed(0) + ' / ' +
           median(bare).toFixed(0) + ')', '≥ 0.5', ratio >= 0.5);
  } finally {
    await browser.close();
  }
}

// A phone's pace: the CPU slowed 4× (a mid-range phone) and 6× (a low-end one), paced to the display. The
// launches may miss no refresh at 4× and at most 2 % at 6×.
const PHONE_PACES = [[4, 0], [6, 0.02]];

async function missedRefreshes(site, [cpuSlowdown, allowed]) {
  const browser = await Browser.launch();
  try {
    const page = await framesPage(browser, cpuSlowdown);
    const bare = await bareMisses(page, addBareLoop(site, process.env.STARWINDOW_BARE_LOOP_DIR));
    const ms = (v) => v.toFixed(2).padStart(6);
    const split = (s) => 'game ' + ms(s.game) + '  Commit ' + ms(s.commit) + '  GPU wait ' + ms(s.gpuWait);
    const share = (m) => (100 * m.missed / m.refreshes).toFixed(1) + ' %';
    console.log('\nmissed refreshes, CPU slowed ' + cpuSlowdown + '×, paced to the display; the main thread per frame (ms)');
    console.log('  ' + pad('bare clear-and-present', 30) + pad(bare.missed + ' of ' + bare.refreshes, 12) +
                pad(share(bare), 9) + split(bare.split));
    let missedAll = 0;
    let refreshesAll = 0;
    for (const stage of LAUNCH_STAGES) {
      const l = await launchMisses(page, site, stage);
      missedAll += l.missed;
      refreshesAll += l.refreshes;
      console.log('  ' + pad('launch s' + stage, 30) + pad(l.missed + ' of ' + l.refreshes, 12) + pad(share(l), 9) +
                  split(l.split));
    }
    const all = { missed: missedAll, refreshes: refreshesAll };
    figure('missed refreshes, launches, CPU ' + cpuSlowdown + '×', missedAll + ' of ' + refreshesAll + ' (' + share(all) +
           '; bare ' + share(bare) + ')', allowed ? '≤ ' + allowed * 100 + ' %' : 'none',
           missedAll <= allowed * refreshesAll);
  } finally {
    await browser.close();
  }
}

async function memory(site) {
  const heap = await stagesInARow(site, STAGES_IN_A_ROW);
  console.log('\nwasm heap after each of ' + STAGES_IN_A_ROW + ' stages in a row (MiB)');
  const mib = (b) => (b / MIB).toFixed(1);
  console.log('  ' + heap.map(mib).join(' '));
  const growth = heap[heap.length - 1] - heap[0];
  console.log('  after the first ' + mib(heap[0]) + ', after the last ' + mib(heap[heap.length - 1]) + ', growth ' +
              mib(growth) + (growth === 0 ? ' (flat)' : ''));
  const highest = Math.max(...heap);
  figure('wasm heap over ' + STAGES_IN_A_ROW + ' stages', mib(highest) + ' MiB, growth ' + mib(growth), '≤ 128 MiB',
         highest <= 128 * MIB);
}

(async () => {
  requireSite();
  const site = await Site.start();
  try {
    const version = await (async () => {
      const b = await Browser.launch();
      try { return (await b.send('Browser.getVersion')).product; } finally { await b.close(); }
    })();
    console.log('bench/web: ' + version + ' headless, 1280×720 view, site served by starwindow-server on loopback');
    console.log('load average at the start ' + os.loadavg()[0].toFixed(1) + ' on ' + os.cpus().length + ' cores');
    if (runs('titles')) download(await titles(site));
    if (runs('rates')) for (const pacing of PACINGS) await frameRates(site, pacing);
    if (runs('missed')) for (const pace of PHONE_PACES) await missedRefreshes(site, pace);
    if (runs('memory')) await memory(site);
  } finally {
    await site.close();
  }
  console.log('\nload average at the end ' + os.loadavg()[0].toFixed(1));
  console.log('\n' + pad('figure', 42) + pad('measured', 36) + pad('budget', 11) + 'verdict');
  for (const row of summary) console.log(pad(row[0], 42) + pad(row[1], 36) + pad(row[2], 11) + row[3]);
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
