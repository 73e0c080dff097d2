// The built site (scripts/web build) served by a real starwindow-server --web on a loopback port, in a copy of
// its own so a test can add its automation scripts; and the scripts that play stages with the stage tool's
// solutions. Paths come from the environment that ctest gives (tests/web/CMakeLists.txt).
'use strict';

const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { Browser } = require('./Browser.js');

const SKIP = 77;  // ctest's SKIP_RETURN_CODE for these tests

function env(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + ' is not set');
  return value;
}

// Skips (or, under CI, fails) the test for want of something it needs.
function missing(what) {
  console.error(what);
  process.exit(process.env.CI === 'true' ? 1 : SKIP);
}

// The built site's folder; skips the test when there is none.
function requireSite() {
  const site = env('STARWINDOW_SITE');
  if (!fs.existsSync(path.join(site, 'index.html'))) missing('no site in ' + site + ' (scripts/web build)');
  return site;
}

// Skips the test when a command it runs is not installed.
function requireTools(tools) {
  for (const tool of tools) {
    try {
      execFileSync('sh', ['-c', 'command -v ' + tool], { stdio: 'ignore' });
    } catch (e) {
      missing('no ' + tool);
    }
  }
}

class Site {
  static async start() {
    const s = new Site();
    await s.open();
    return s;
  }

  async open() {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'starwindow-site-'));
    this.root = path.join(this.dir, 'site');
    execFileSync('cp', ['-al', requireSite(), this.root]);  // hard links: the server serves no symlinks out
    fs.mkdirSync(path.join(this.root, 'scripts'));
    this.server = spawn(env('STARWINDOW_SERVER_BINARY'),
                        ['--listen', '127.0.0.1:0', '--db', 'sqlite:' + path.join(this.dir, 'backend.sqlite3'),
                         '--web', this.root], { stdio: ['ignore', 'pipe', 'pipe'] });
    this.url = await new Promise((resolve, reject) => {
      let out = '';
      this.server.stdout.on('data', (d) => {
        out += d;
        const m = /listening on ([^\s:]+):(\d+)/.exec(out);
        if (m) resolve('http://' + m[1] + ':' + m[2] + '/');
      });
      this.server.on('exit', (code) => reject(new Error('starwindow-server ended (' + code + ')')));
    });
  }

  // Puts a file on the site (in scripts/); its address.
  file(name, text) {
    fs.writeFileSync(path.join(this.root, 'scripts', name), text);
    return this.url + 'scripts/' + name;
  }

  // Puts a script on the site; the address that runs it.
  script(name, lines) {
    this.file(name, lines.join('\n') + '\n');
    return this.url + 'index.html?script=scripts/' + name;
  }

  // A folder for the test's pictures: STARWINDOW_SHOTS_DIR to keep them, else one that goes with the site.
  shots() {
    const dir = process.env.STARWINDOW_SHOTS_DIR || fs.mkdtempSync(path.join(this.dir, 'shots-'));
    fs.mkdirSync(dir, { recursive: true });
    return dir;
  }

  async close() {
    this.server.kill('SIGTERM');
    await new Promise((resolve) => (this.server.exitCode !== null ? resolve() : this.server.on('exit', resolve)));
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

// The taps that place the stage tool's best placement for a built-in stage, then launch.
function play(stage) {
  const file = path.join(env('STARWINDOW_ASSETS'), 'Stages', stage + '.json');
  const out = execFileSync(env('STARWINDOW_STAGE_TOOL'), ['solve', file], { encoding: 'utf8' });
  const lines = [];
  for (const m of out.matchAll(/^(\d+) (\d+) ([RGB])$/gm)) {
    lines.push('tap gui_SeedSelect' + 'RGB'.indexOf(m[3]), 'tapcell ' + m[1] + ' ' + m[2]);
  }
  if (!lines.length) throw new Error('no solution for ' + stage);
  return [...lines, 'wait 1.5', 'tap ExpButton'];
}

// The dumped object whose path is `name` or ends in "/name".
function find(dump, name) {
  return dump.objects.find((o) => o.path === name || o.path.endsWith('/' + name));
}

// Runs a script page to its end; its dumps.
async function runScript(page, url, timeoutMs = 420000) {
  await page.goto(url);
  const status = await page.waitFor('document.body.dataset.exit', timeoutMs, 'the end of ' + url);
  const errors = page.console.filter((l) => l.type === 'exception');
  if (status !== '0' || errors.length) {
    const tail = page.console.slice(-20).map((l) => l.type + ' ' + l.text).join('\n');
    throw new Error(url + ' ended with ' + status + '\n' + tail);
  }
  return page.dumps();
}

// Runs a test's body; when it throws, prints why and ends the process with 1.
function run(body) {
  body().catch((e) => {
    console.error(e.stack || e);
    process.exit(1);
  });
}

// Runs a test's body with the site served and, unless `browser` is false, a browser launched with those
// options; closes both however the body ends. `tools` are commands the test needs installed.
function siteTest(body, { browser = {}, tools = [] } = {}) {
  run(async () => {
    requireSite();
    requireTools(tools);
    const site = await Site.start();
    let launched = null;
    try {
      if (browser) launched = await Browser.launch(browser);
      await body({ site, browser: launched });
    } finally {
      if (launched) await launched.close();
      await site.close();
    }
  });
}

module.exports = { Site, play, find, runScript, requireSite, run, siteTest };
