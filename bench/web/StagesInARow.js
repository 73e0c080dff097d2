// The wasm heap over built-in stages 1 to 20 played in a row in one page, each cleared with the stage tool's
// solution and left for the next by its result's next button; sampled at the result of each.
'use strict';

const { Browser } = require('../../tests/web/Browser.js');
const { play, runScript } = require('../../tests/web/Site.js');
const { probe, recorded } = require('./PageProbe.js');

const stageName = (i) => 's' + String(i).padStart(2, '0');

// The script: the first stage's how-to-play pictures closed, then each stage played to its result and dumped.
function script(stages) {
  const lines = ['wait 5', 'back', 'wait 0.4'];
  for (let i = 0; i < stages; ++i) {
    if (i > 0) lines.push('tap nextButton', 'wait 5');
    lines.push(...play(stageName(i)), 'wait 7', 'dump');
  }
  return [...lines, 'quit'];
}

// The heap in bytes after each stage.
async function stagesInARow(site, stages) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.viewport(1280, 720);
    await probe(page);
    const url = site.script('stages.txt', script(stages)).replace('index.html?', 'index.html?stage=0&');
    const dumps = await runScript(page, url, 1800000);
    const cleared = dumps.filter((d, i) => d.prefs['SAVE' + i] === 1).length;
    if (dumps.length !== stages || cleared !== stages) {
      throw new Error('cleared ' + cleared + ' of ' + stages + ' stages in a row');
    }
    return (await recorded(page)).dumps.map((d) => d.heap);
  } finally {
    await browser.close();
  }
}

module.exports = { stagesInARow };
