// A headless Chromium driven over the DevTools protocol on a pipe (no package beyond node itself): pages, console lines,
// input (mouse, touch, text as an input method sends it), screenshots. Each browser has a fresh profile.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function chromiumPath() {
  if (process.env.STARWINDOW_CHROMIUM) return process.env.STARWINDOW_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (or set STARWINDOW_CHROMIUM)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Page {
  constructor(browser, sessionId, targetId, contextId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.contextId = contextId;  // set for a page of its own browser context
    this.console = [];  // every console line, in order
    this.listeners = [];
  }
  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  // Runs `source` in every document this page loads from now on, before the document's own scripts.
  beforeLoad(source) { return this.send('Page.addScriptToEvaluateOnNewDocument', { source }); }
  onEvent(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.console.push({ type: params.type, text });
    } else if (method === 'Runtime.exceptionThrown') {
      this.console.push({ type: 'exception', text: params.exceptionDetails.exception?.description || '' });
    }
    for (const l of this.listeners) l(method, params);
  }
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || expression));
    return r.result.value;
  }
  async goto(url) {
    this.console = [];
    const loaded = new Promise((resolve) => {
      const l = (method) => {
        if (method === 'Page.loadEventFired') {
          this.listeners.splice(this.listeners.indexOf(l), 1);
          resolve();
        }
      };
      this.listeners.push(l);
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }
  // Waits until `expression` is truthy in the page; its value.
  async waitFor(expression, timeoutMs = 180000, what = expression) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.evaluate(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > until) throw new Error('timed out waiting for ' + what);
      await sleep(100);
    }
  }
  // The JSON lines a script's dump printed.
  dumps() {
    return this.console.filter((l) => l.type === 'log' && l.text.startsWith('{"')).map((l) => JSON.parse(l.text));
  }
  // Waits for the script's dump number `i` (from 0); fails when the script ends without it.
  async waitDump(i, timeoutMs = 240000) {
    const until = Date.now() + timeoutMs;
    while (this.dumps().length <= i) {
      const ended = await this.evaluate('document.body.dataset.exit').catch(() => undefined);
      if (ended !== undefined || Date.now() > until) {
        const tail = this.console.slice(-10).map((l) => l.type + ' ' + l.text).join('\n');
        throw new Error('no dump ' + i + (ended !== undefined ? ': the script ended with ' + ended : '') + '\n' + tail);
      }
      await sleep(20);
    }
    return this.dumps()[i];
  }
  async screenshot(file) {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
  }
  // Holds the requests whose address matches `urlPattern` before they are sent; the list fills with their ids
  // (for Fetch.continueRequest or Fetch.failRequest).
  async hold(urlPattern) {
    const held = [];
    this.listeners.push((method, params) => {
      if (method === 'Fetch.requestPaused') held.push(params.requestId);
    });
    await this.send('Fetch.enable', { patterns: [{ urlPattern }] });
    return held;
  }
  // A desktop window's view, small enough that software GL keeps the game at its pace on a two-core machine; the
  // game letterboxes it as it does any window.
  desktop() { return this.viewport(640, 360); }
  // Closes the tab, and its browser context with it when it has one of its own.
  async close() {
    await this.browser.send('Target.closeTarget', { targetId: this.targetId });
    this.browser.pages.delete(this.sessionId);
    if (this.contextId) await this.browser.send('Target.disposeBrowserContext', { browserContextId: this.contextId });
  }
  async viewport(width, height, deviceScaleFactor = 1, mobile = false) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile });
    if (mobile) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  }
  async tap(x, y) {
    const point = [{ x, y, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(60);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Goes back one entry of the tab's history, as the browser's back button (or a phone's back gesture) does.
  async back() {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory');
    if (currentIndex < 1) throw new Error('nothing to go back to');
    await this.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
  }
  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      await sleep(40);
    }
  }
}

class Browser {
  // `autoplay: false` keeps the browser's own autoplay rule: no sound before the page is tapped; `flags` are more
  // command-line switches for chromium.
  static async launch({ autoplay = true, flags = [] } = {}) {
    const b = new Browser();
    await b.start(autoplay, flags);
    return b;
  }

  async start(autoplay, flags) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'starwindow-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                  '--remote-debugging-pipe', '--user-data-dir=' + this.profile, ...flags];
    if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
    args.push('about:blank');
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    // The DevTools protocol over file descriptors 3 (to the browser) and 4 (from it), one message a
    // NUL-terminated JSON text.
    this.process = spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.process.stderr.on('data', () => {});
    this.toBrowser = this.process.stdio[3];
    this.toBrowser.on('error', () => {});
    this.open = true;
    this.nextId = 1;
    this.calls = new Map();
    this.pages = new Map();
    let pending = '';
    this.process.stdio[4].setEncoding('utf8');
    this.process.stdio[4].on('data', (chunk) => {
      pending += chunk;
      for (let end = pending.indexOf('\0'); end >= 0; end = pending.indexOf('\0')) {
        const text = pending.slice(0, end);
        pending = pending.slice(end + 1);
        this.receive(JSON.parse(text));
      }
    });
    // A call the browser can no longer answer fails instead of waiting for ever.
    const gone = () => {
      this.open = false;
      for (const { reject } of this.calls.values()) reject(new Error('the browser closed its connection'));
      this.calls.clear();
    };
    this.process.stdio[4].on('close', gone);
    this.process.on('exit', gone);
    const started = this.send('Browser.getVersion');
    const timeout = new Promise((_, reject) => {
      this.startTimer = setTimeout(() => reject(new Error('chromium did not start')), 30000);
    });
    try {
      await Promise.race([started, timeout]);
    } finally {
      clearTimeout(this.startTimer);
    }
  }

  receive(msg) {
    if (msg.id && this.calls.has(msg.id)) {
      const { resolve, reject } = this.calls.get(msg.id);
      this.calls.delete(msg.id);
      if (msg.error) reject(new Error(msg.error.message)); else resolve(msg.result);
    } else if (msg.sessionId && this.pages.has(msg.sessionId)) {
      this.pages.get(msg.sessionId).onEvent(msg.method, msg.params);
    }
  }

  send(method, params = {}, sessionId) {
    if (!this.open) return Promise.reject(new Error('the browser is gone: ' + method));
    const id = this.nextId++;
    this.toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.calls.set(id, { resolve, reject }));
  }

  // A new tab; `isolated` puts it in a browser context of its own, with its own storage, cookies and cache, as
  // another profile would have it (another player's browser).
  async newPage({ isolated = false } = {}) {
    let browserContextId;
    if (isolated) ({ browserContextId } = await this.send('Target.createBrowserContext'));
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId, browserContextId);
    this.pages.set(sessionId, page);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  // Asks the browser to close and waits for it to end, at most 5 s before it is killed: a busy browser may close
  // its connection without answering.
  async close() {
    this.send('Browser.close').catch(() => {});
    if (this.process.exitCode === null && this.process.signalCode === null) {
      await new Promise((resolve) => {
        const kill = setTimeout(() => this.process.kill('SIGKILL'), 5000);
        this.process.on('exit', () => { clearTimeout(kill); resolve(); });
      });
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser, sleep };
