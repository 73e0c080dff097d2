// The built site's files: index.html names every other file by a hash of its content, and those files exist and
// hash to their names; each has its gzip copy; the service worker is of this version and keeps every hashed file
// but the full fonts; the data packages hold the assets, each once, and the fonts; the
// same files put together again give the same site, and the font subsets come out the same; and served by
// starwindow-server, the hashed files may be kept for good while index.html and the worker are revalidated.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { Site, requireSite, run } = require('./Site.js');

const WEB = path.join(__dirname, '..', '..', 'web');
const PYTHON = '/usr/bin/python3';
const IMMUTABLE = 'public, max-age=31536000, immutable';

function filesIn(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesIn(path.join(dir, e.name), prefix + e.name + '/') : [prefix + e.name]);
}

function manifest(indexHtml) {
  const m = /<script id="files" type="application\/json">([^<]*)<\/script>/.exec(indexHtml);
  assert.ok(m, 'index.html lists the files');
  return JSON.parse(m[1]);
}

// A data package's files (web/pack.py): path → bytes.
function unpack(bytes) {
  const length = bytes.readUInt32LE(0);
  const files = new Map();
  let at = 4 + length;
  for (const f of JSON.parse(bytes.subarray(4, at).toString('utf8'))) {
    assert.ok(at + f.size <= bytes.length, 'the package holds all of ' + f.path);
    files.set(f.path, bytes.subarray(at, at + f.size));
    at += f.size;
  }
  assert.equal(at, bytes.length, 'nothing after the last file');
  return files;
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (r) => {
      r.resume();
      r.on('end', () => resolve(r));
    }).on('error', reject);
  });
}

function checkNames(site, names) {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  for (const [, src] of index.matchAll(/src="([^"]*)"/g)) {
    assert.ok(Object.values(names).includes(src), 'index.html loads ' + src + ', a listed file');
  }
  const listed = new Set(Object.values(names));
  for (const file of filesIn(site)) {
    const bytes = fs.readFileSync(path.join(site, file));
    if (file.endsWith('.gz')) {
      assert.ok(zlib.gunzipSync(bytes).equals(fs.readFileSync(path.join(site, file.slice(0, -3)))), file);
      continue;
    }
    assert.ok(fs.existsSync(path.join(site, file + '.gz')), file + ' has a gzip copy');
    if (file === 'index.html' || file === 'worker.js') continue;
    assert.ok(listed.has(file), file + ' is listed in index.html');
    const hash = /\.([0-9a-f]{8,})\.[^./]+$/.exec(file);
    assert.ok(hash, file + ' carries a hash');
    const digest = crypto.createHash('sha256').update(bytes).digest('hex');
    assert.equal(hash[1], digest.slice(0, hash[1].length), file + ' is named by its content');
  }
  for (const [name, file] of Object.entries(names)) {
    assert.ok(fs.existsSync(path.join(site, file)), name + ' → ' + file + ' exists');
    assert.equal(file.replace(/\.[0-9a-f]{8,}(?=\.[^./]+$)/, ''), name, file + ' keeps the name ' + name);
  }
}

// The worker's version is the hash of index.html, and it keeps the files that offline play needs.
function checkWorker(site, names) {
  const text = fs.readFileSync(path.join(site, 'worker.js'), 'utf8');
  const m = /^const SITE = (\{.*\});/m.exec(text);
  assert.ok(m, 'the worker knows its site');
  const worker = JSON.parse(m[1]);
  const index = fs.readFileSync(path.join(site, 'index.html'));
  assert.equal(worker.version, crypto.createHash('sha256').update(index).digest('hex'), 'the version of index.html');
  const expected = Object.entries(names).filter(([name]) => !name.startsWith('fonts/')).map(([, file]) => file);
  assert.deepEqual(worker.files, expected.sort(), 'every hashed file but the full fonts');
}

// Every asset (but the art generators' scripts) in exactly one package, as it is; the fonts in the first.
function checkPackages(site, names) {
  const assets = process.env.STARWINDOW_ASSETS;
  const first = unpack(fs.readFileSync(path.join(site, names['starwindow.data'])));
  const later = unpack(fs.readFileSync(path.join(site, names['starwindow.later.data'])));
  assert.ok(later.size > 0, 'the later package holds something');
  for (const file of filesIn(assets).filter((f) => !f.endsWith('.py'))) {
    const p = '/assets/' + file;
    assert.ok(first.has(p) !== later.has(p), file + ' is in one package');
    assert.ok((first.get(p) || later.get(p)).equals(fs.readFileSync(path.join(assets, file))), file + ' as it is');
  }
  for (const p of [...first.keys(), ...later.keys()]) assert.ok(!p.endsWith('.py'), p + ' is no art generator');
  for (const face of ['Regular', 'Bold']) assert.ok(first.has('/fonts/NotoSansCJK-' + face + '.ttc'), face);
}

// site.py over the same files as the built site gives it again, byte for byte.
function checkSameAgain(site, names, dir) {
  const args = Object.entries(names).map(([name, file]) => name + '=' + path.join(site, file));
  const again = path.join(dir, 'again');
  execFileSync(PYTHON, [path.join(WEB, 'site.py'), again, path.join(WEB, 'index.html'), '--worker',
                        path.join(WEB, 'worker.js'), ...args]);
  assert.deepEqual(filesIn(again).sort(), filesIn(site).sort(), 'the same names');
  for (const file of filesIn(site)) {
    assert.ok(fs.readFileSync(path.join(again, file)).equals(fs.readFileSync(path.join(site, file))), file);
  }
  // The font subsets too (a few characters keep this quick).
  const text = path.join(dir, 'text.txt');
  fs.writeFileSync(text, 'ほしまど 星窗 花火を打上げる');
  const cut = (out) => execFileSync(PYTHON, [path.join(WEB, 'fonts.py'), out,
                                           '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc', '--text-from', text]);
  cut(path.join(dir, 'a.ttc'));
  cut(path.join(dir, 'b.ttc'));
  assert.ok(fs.readFileSync(path.join(dir, 'a.ttc')).equals(fs.readFileSync(path.join(dir, 'b.ttc'))), 'fonts');
}

async function checkHeaders(names) {
  const site = await Site.start();
  try {
    for (const file of Object.values(names)) {
      const r = await get(site.url + file, { 'Accept-Encoding': 'gzip' });
      assert.equal(r.statusCode, 200, file);
      assert.equal(r.headers['cache-control'], IMMUTABLE, file + ' is kept for good');
      assert.equal(r.headers['content-encoding'], 'gzip', file + ' is sent compressed');
    }
    for (const file of ['', 'index.html', 'worker.js']) {
      const r = await get(site.url + file);
      assert.equal(r.statusCode, 200);
      assert.equal(r.headers['cache-control'], 'no-cache', '/' + file + ' is revalidated');
      assert.ok(r.headers.etag, '/' + file + ' has an ETag');
      assert.equal((await get(site.url + file, { 'If-None-Match': r.headers.etag })).statusCode, 304);
    }
  } finally {
    await site.close();
  }
}

run(async () => {
  const site = requireSite();
  const names = manifest(fs.readFileSync(path.join(site, 'index.html'), 'utf8'));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'starwindow-site-files-'));
  try {
    checkNames(site, names);
    checkWorker(site, names);
    checkPackages(site, names);
    checkSameAgain(site, names, dir);
    await checkHeaders(names);
    console.log(Object.keys(names).length + ' files named by their content; index.html revalidated');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
