// Fresh visits to the title: each load in a browser of its own (a new profile, so nothing is cached), with the
// CPU slowed `cpuSlowdown` times. The title is on screen at the end of the first frame presented with the title
// scene current, which is when the game asks the page for its later package: the start of that request. The
// automation script steps one frame and dumps, over and over, and the page stamps each dump line with its time
// since navigation; the first dump that names the title comes a few frames later, once the backend has answered
// the title's sign-in (a scripted run waits for it), and is given beside it. The first download is every file of
// the site the page asked for before the title showed (the document and its resources, but the automation
// script; not the backend's answers), with its size as the server sent it: the later package is not part of it.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { Browser } = require('../../tests/web/Browser.js');
const { probe, recorded } = require('./PageProbe.js');

const FRAMES_TO_LOOK = 30;  // the loader takes a handful

const RECEIVED = `performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .map((e) => ({ path: new URL(e.name).pathname, start: e.startTime, end: e.responseEnd, sent: e.encodedBodySize,
                 size: e.decodedBodySize }))`;

async function loadOnce(site, url, cpuSlowdown) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.viewport(1280, 720);
    await probe(page);
    if (cpuSlowdown > 1) await page.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.goto(url);
    const status = await page.waitFor('document.body.dataset.exit', 300000, 'the title');
    if (status !== '0') throw new Error(url + ' ended with ' + status);
    const { dumps } = await recorded(page);
    const at = dumps.findIndex((d) => d.scene === 'Title');
    if (at < 1) throw new Error('no frame of the title after the loader in ' + FRAMES_TO_LOOK + ' frames');
    const ofSite = (f) => !f.path.startsWith('/scripts/') && fs.existsSync(path.join(site.root, f.path));
    const received = (await page.evaluate(RECEIVED)).filter(ofSite);
    const later = received.find((f) => f.path.startsWith('/starwindow.later.'));
    if (!later || later.start > dumps[at].t) throw new Error('the later package was not asked for by the title');
    const files = received.filter((f) => f.start < later.start);
    const phases = { received: Math.max(...files.map((f) => f.end)), firstFrame: dumps[0].t, title: later.start,
                     titleDump: dumps[at].t };
    return { phases, files };
  } finally {
    await browser.close();
  }
}

// `loads` fresh visits: the times of each in ms from navigation (the last file received, the first frame drawn,
// the title on screen, its first dump), and the files of the first.
async function titleLoads(site, loads, cpuSlowdown) {
  const url = site.script('title.txt', [...Array(FRAMES_TO_LOOK).fill(['frames 1', 'dump']).flat(), 'quit']);
  const times = [];
  let files = null;
  for (let i = 0; i < loads; ++i) {
    const load = await loadOnce(site, url, cpuSlowdown);
    times.push(load.phases);
    files = files || load.files;
  }
  return { times, files };
}

module.exports = { titleLoads };
