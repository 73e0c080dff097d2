// A phone's visit in figures, for each site given: the bytes of the first download (every response until the
// title shows, as sent, from the browser's network events), the bytes of the whole visit once the network has
// been quiet for a while (the later package and the fonts the page fetches after the title), and Chromium's
// installability errors. Sites: STARWINDOW_SITE, and any more folders as arguments (an older build beside it).
//   node bench/web/PhoneVisit.js [OTHER_SITE_DIR...]    (environment as for tests/web: bench/web/run sets it)
'use strict';

const { Browser, sleep } = require('../../tests/web/Browser.js');
const { Site } = require('../../tests/web/Site.js');

const QUIET_MS = 8000;
const MB = 1e6;

async function visit(dir) {
  process.env.STARWINDOW_SITE = dir;
  const site = await Site.start();
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.viewport(844, 390, 2, true);
    const sent = new Map();
    const urls = new Map();
    let last = Date.now();
    page.listeners.push((method, params) => {
      if (method === 'Network.responseReceived') urls.set(params.requestId, new URL(params.response.url).pathname);
      if (method === 'Network.loadingFinished') {
        sent.set(params.requestId, params.encodedDataLength);
        last = Date.now();
      }
    });
    await page.send('Network.enable');
    await page.goto(site.url);
    await page.waitFor('document.getElementById("status").classList.contains("gone")', 120000, 'the title');
    const total = () => [...sent.values()].reduce((a, b) => a + b, 0);
    const first = total();
    const files = [...sent].map(([id, bytes]) => (urls.get(id) || '?') + ' ' + bytes).join(', ');
    while (Date.now() - last < QUIET_MS) await sleep(500);
    const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
    return { first, files, visit: total(), requests: sent.size,
             errors: installabilityErrors.map((e) => e.errorId).join(', ') || 'none' };
  } finally {
    await browser.close();
    await site.close();
  }
}

(async () => {
  const dirs = [process.env.STARWINDOW_SITE, ...process.argv.slice(2)];
  const rows = [];
  for (const dir of dirs) rows.push([dir, await visit(dir)]);
  for (const [dir, r] of rows) {
    console.log(dir + '\n  first download ' + (r.first / MB).toFixed(2) + ' MB; whole visit ' + (r.visit / MB).toFixed(2) +
                ' MB in ' + r.requests + ' responses; installability errors: ' + r.errors +
                '\n  first download: ' + r.files);
  }
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
