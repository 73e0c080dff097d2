// Names typed as a phone keyboard or an input method types them: into the page's hidden input, with a
// composition first (shown in the field) and then the committed text, and Enter to finish; the firework's name
// and message take the text in Japanese and in Chinese.
'use strict';

const assert = require('node:assert/strict');
const { sleep } = require('./Browser.js');
const { find, siteTest } = require('./Site.js');

const focused = 'document.activeElement && document.activeElement.id === "entry"';

async function typeAsInputMethod(page, composing, committed) {
  await page.waitFor(focused, 180000, 'the hidden input to take focus');
  for (let i = 1; i <= composing.length; ++i) {
    const text = composing.slice(0, i);
    await page.send('Input.imeSetComposition', { text, selectionStart: i, selectionEnd: i });
    await sleep(80);
  }
  await page.send('Input.insertText', { text: committed });
  await sleep(200);
  for (const type of ['rawKeyDown', 'keyUp']) {
    await page.send('Input.dispatchKeyEvent', { type, key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
  }
  await page.waitFor('!(' + focused + ')', 30000, 'the field to let go after Enter');
}

siteTest(async ({ site, browser }) => {
  const page = await browser.newPage();
  await page.desktop();
  await page.goto(site.script('ime.txt', [
    'wait 2', 'tapat 0 -300', 'wait 1.6', 'tap CriateTap', 'tap OriginalGameCriate', 'wait 0.6',
    'tap OriginalButtons3', 'wait 6.2', 'tapcell 5 5', 'wait 1',
    'tap inputField', 'frames 1200', 'tap inputField2', 'frames 1200', 'dump', 'quit',
  ]));
  await typeAsInputMethod(page, 'ほしま', 'ほしまど');
  await typeAsInputMethod(page, 'yanhua', '烟花很美');
  const status = await page.waitFor('document.body.dataset.exit', 420000);
  assert.equal(status, '0', page.console.slice(-10).map((l) => l.text).join('\n'));
  const [dump] = page.dumps();
  assert.equal(find(dump, 'inputField').value, 'ほしまど', 'the name as committed, the composition gone');
  assert.equal(find(dump, 'inputField2').value, '烟花很美');
  console.log('a name and a message typed through the input-method path');
});
