// The refreshes a late stage's launch misses with the CPU slowed as a phone's is, beside the bare loop's at the
// same slowdown, and where the page's main thread spends a frame. The frames are the page's animation frames,
// whose times are Chromium's own frame times (the refresh each frame begins at); a frame that comes more than
// half a refresh late missed as many refreshes as went by without one. The main thread's split comes from a trace
// of the same stretch: the game (the animation frame's callback, less its waits for the GPU), the commit of the
// frame to the compositor (Commit, less its waits), and the waits for the GPU process (the GL calls that need an
// answer, glCheckFramebufferStatus among them). BENCH_TRACES names a folder to keep each trace in (Perfetto and
// chrome://tracing open them).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { sleep } = require('../../tests/web/Browser.js');
const { play } = require('../../tests/web/Site.js');
const { recorded } = require('./PageProbe.js');

const LAUNCH_FRAMES = 300;
const BARE_SECONDS = 5;
const REFRESH_MS = 1000 / 60;
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'gpu', 'cc', 'toplevel'];

// Starts a trace of the page; its stop() ends it and gives its events, kept as `name`.json under BENCH_TRACES.
async function startTrace(page, name) {
  const events = [];
  let done = null;
  const finished = new Promise((resolve) => { done = resolve; });
  const listener = (method, params) => {
    if (method === 'Tracing.dataCollected') events.push(...params.value);
    if (method === 'Tracing.tracingComplete') done();
  };
  page.listeners.push(listener);
  await page.send('Tracing.start', { traceConfig: { includedCategories: CATEGORIES }, transferMode: 'ReportEvents' });
  return {
    async stop() {
      await page.send('Tracing.end');
      await finished;
      page.listeners.splice(page.listeners.indexOf(listener), 1);
      if (process.env.BENCH_TRACES) {
        fs.mkdirSync(process.env.BENCH_TRACES, { recursive: true });
        fs.writeFileSync(path.join(process.env.BENCH_TRACES, name + '.json'), JSON.stringify({ traceEvents: events }));
      }
      return events;
    },
  };
}

// Merged [from, to) intervals of the events, in µs.
function intervals(events) {
  const spans = events.map((e) => [e.ts, e.ts + (e.dur || 0)]).sort((a, b) => a[0] - b[0]);
  const merged = [];
  for (const s of spans) {
    const last = merged[merged.length - 1];
    if (last && s[0] <= last[1]) last[1] = Math.max(last[1], s[1]); else merged.push([...s]);
  }
  return merged;
}
const length = (spans) => spans.reduce((sum, s) => sum + s[1] - s[0], 0);
function overlap(a, b) {
  let sum = 0;
  for (const x of a) for (const y of b) sum += Math.max(0, Math.min(x[1], y[1]) - Math.max(x[0], y[0]));
  return sum;
}

// The main thread's time per frame (ms) in the game, the commit and the GPU waits, from a trace's events between
// the last two dumps' marks when there are marks.
function mainThreadSplit(events, frames) {
  const marks = events.filter((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'starwindow-dump');
  const [from, to] = marks.length >= 2 ? marks.slice(-2).map((e) => e.ts) : [-Infinity, Infinity];
  const complete = events.filter((e) => e.ph === 'X' && e.ts >= from && e.ts + (e.dur || 0) <= to);
  // The page's main thread: the one that ran the animation frames.
  const counts = new Map();
  for (const e of complete) {
    if (e.name === 'FireAnimationFrame') counts.set(e.pid + ':' + e.tid, (counts.get(e.pid + ':' + e.tid) || 0) + 1);
  }
  const main = [...counts.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
  const on = complete.filter((e) => e.pid + ':' + e.tid === main);
  const animation = intervals(on.filter((e) => e.name === 'FireAnimationFrame'));
  const commit = intervals(on.filter((e) => e.name === 'Commit'));
  const waits = intervals(on.filter((e) => e.cat.includes('gpu') && /Wait|Finish|SyncChannel|Send/.test(e.name)));
  const perFrame = (us) => us / 1000 / Math.max(1, frames);
  return {
    game: perFrame(length(animation) - overlap(animation, waits)),
    commit: perFrame(length(commit) - overlap(commit, waits)),
    gpuWait: perFrame(length(waits)),
  };
}

// Refreshes missed between the frames at times `t` (ms), and the refreshes that went by.
function missed(t) {
  let count = 0;
  for (let i = 1; i < t.length; ++i) count += Math.max(0, Math.round((t[i] - t[i - 1]) / REFRESH_MS) - 1);
  return { missed: count, refreshes: Math.max(1, Math.round((t[t.length - 1] - t[0]) / REFRESH_MS)) };
}

// The bare loop's missed refreshes and split over a few seconds after a second to settle.
async function bareMisses(page, url) {
  await page.goto(url);
  await page.waitFor('window.starwindowBareReady', 60000, 'the bare loop');
  await sleep(1000);
  const from = (await recorded(page)).frames.length;
  const trace = await startTrace(page, 'bare-' + Date.now());
  await sleep(BARE_SECONDS * 1000);
  const events = await trace.stop();
  const frames = (await recorded(page)).frames.slice(from);
  return { ...missed(frames), split: mainThreadSplit(events, frames.length) };
}

// Built-in stage `stage`'s launch, from the press of the launch button to five seconds of frames later.
async function launchMisses(page, site, stage) {
  const name = 's' + String(stage).padStart(2, '0');
  const script = site.script('missed-' + name + '.txt', ['wait 5', ...play(name), 'dump', 'frames ' + LAUNCH_FRAMES,
                                                         'dump', 'quit']);
  const trace = await startTrace(page, 'launch-' + name + '-' + Date.now());
  await page.goto(script.replace('index.html?', 'index.html?stage=' + stage + '&'));
  await page.waitFor('document.body.dataset.exit', 420000, 'the end of the launch script');
  const events = await trace.stop();
  const { frames, dumps } = await recorded(page);
  const [press, end] = dumps.slice(-2).map((d) => d.frames - 1);
  return { ...missed(frames.slice(press, end + 1)), split: mainThreadSplit(events, end - press) };
}

module.exports = { bareMisses, launchMisses };
