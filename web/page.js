// The page around the game (starwindow.js, built by emscripten): the data folder in IndexedDB, the address's
// options, the data packages, the browser's back as the game's, sound and full screen from the first tap, the
// hidden text input for phone keyboards and input methods, the "turn your phone" screen, the page's language,
// title and description, the fuller fonts loaded once the game draws a character its first fonts lack, and the
// service worker for offline play.
'use strict';

(function () {
  // The object emscripten's starwindow.js takes its settings from and fills with its exports.
  const Module = (window.Module = {});
  const params = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  // The site's files by name: index.html lists their content-hashed names (web/site.py).
  const files = JSON.parse(document.getElementById('files').textContent || '{}');
  const url = (name) => files[name] || name;
  const turnTexts = [
    'スマートフォンを横向きにしてください',
    'Please turn your phone sideways',
    '请将手机横过来',
    '請將手機橫過來',
  ];
  const failedTexts = [
    'ゲームを読み込めませんでした。ページを再読み込みしてください。',
    'The game could not load. Please reload the page.',
    '游戏无法加载，请重新加载页面。',
    '遊戲無法載入，請重新載入頁面。',
  ];

  // The player's language: the game's own choice once it has one, else the browser's.
  function language() {
    if (Module.calledRun && Module._starwindow_language) {
      const chosen = Module._starwindow_language();
      if (chosen >= 0 && chosen < turnTexts.length) return chosen;
    }
    const l = (navigator.language || '').toLowerCase();
    if (l.startsWith('ja')) return 0;
    if (l.startsWith('zh')) return /hant|tw|hk|mo/.test(l) ? 3 : 2;
    return 1;
  }
  // The page in the player's language: its lang, title and description, and the "turn your phone" text.
  const pageTexts = [
    { lang: 'ja', title: 'ほしまど StarWindow',
      description: '六角形のマスに赤・緑・青の火薬を置いて、お手本と同じ花火を打ち上げるパズルゲーム。' },
    { lang: 'en', title: 'StarWindow',
      description: 'A puzzle game of fireworks: place red, green and blue gunpowder on a hexagonal field and ' +
                   'launch the firework shown.' },
    { lang: 'zh-Hans', title: '星窗 StarWindow',
      description: '在六角形的格子上放下红、绿、蓝三色火药，燃放和样本一样的烟花的益智游戏。' },
    { lang: 'zh-Hant', title: '星窗 StarWindow',
      description: '在六角形的格子上放下紅、綠、藍三色火藥，燃放和樣本一樣的煙花的益智遊戲。' },
  ];
  function showLanguage() {
    const l = language();
    document.getElementById('turn-text').textContent = turnTexts[l];
    document.documentElement.lang = pageTexts[l].lang;
    document.title = pageTexts[l].title;
    document.querySelector('meta[name="description"]').content = pageTexts[l].description;
  }
  showLanguage();
  matchMedia('(orientation: portrait)').addEventListener('change', showLanguage);

  // The data folder in IndexedDB (emscripten's IDBFS, the database "/data"). One tab at a time keeps it: the
  // first takes the browser's lock "starwindow-data" for as long as it is open; a later tab plays on from what it
  // read and never writes, so it cannot put older progress over newer, and says so. A database of that name that
  // IDBFS did not make (another version, other stores) or cannot read is copied aside to "/data.damaged-<time>",
  // kept there, and the game starts afresh and says so. A copy the browser refuses (quota, a private window) or
  // never answers keeps the game playing from memory: it is tried again with a growing pause and at the next
  // save, and the player hears that progress cannot be kept, and when it can again.
  const DATA = '/data';
  const IDBFS_VERSION = 21;  // what emscripten's IDBFS opens its database with
  const IDBFS_STORE = 'FILE_DATA';
  const COPY_ANSWER_MS = 10000;  // a copy not answered by then has failed (an aborted transaction never answers)
  const RETRY_MS = [1000, 30000];  // the first pause after a failed copy, and the longest it grows to
  // What the game tells the player (the game's starwindow_store_news).
  const NEWS = { cannotSave: 0, canSaveAgain: 1, keptAside: 2, otherTab: 3 };

  const untold = [];
  let tellLater = null;
  function tell(news) {
    untold.push(news);
    tellUntold();
  }
  function tellUntold() {
    while (untold.length && Module.calledRun && Module._starwindow_store_news &&
           Module._starwindow_store_news(untold[0]) === 0) {
      untold.shift();
    }
    if (untold.length && !tellLater) {
      tellLater = setTimeout(() => {
        tellLater = null;
        tellUntold();
      }, 250);
    }
  }

  let ownsStore = true;
  function takeStore() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('starwindow-data', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;  // held until the page goes
      }).catch(() => resolve(true));
    });
  }

  function request(open) {
    return new Promise((resolve, reject) => {
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error || new Error('IndexedDB refused'));
    });
  }
  // 'ours' (IDBFS's, or none yet), 'foreign', or 'unavailable' (no IndexedDB here).
  async function inspectStore() {
    let db;
    try {
      db = await request(indexedDB.open(DATA));
    } catch (e) {
      return 'unavailable';
    }
    const stores = Array.from(db.objectStoreNames);
    const ours = stores.length === 0 || (stores.length === 1 && stores[0] === IDBFS_STORE && db.version <= IDBFS_VERSION);
    db.close();
    return ours ? 'ours' : 'foreign';
  }
  // Copies every store of the database "/data" into "/data.damaged-<time>", then deletes it.
  async function setStoreAside() {
    const from = await request(indexedDB.open(DATA));
    const names = Array.from(from.objectStoreNames);
    const records = {};
    for (const name of names) {
      const store = from.transaction(name, 'readonly').objectStore(name);
      records[name] = { keyPath: store.keyPath, autoIncrement: store.autoIncrement, rows: [] };
      await new Promise((resolve) => {
        const cursor = store.openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return resolve();
          records[name].rows.push([c.primaryKey, c.value]);
          c.continue();
        };
        cursor.onerror = (e) => {
          e.preventDefault();
          resolve();  // what could be read is kept
        };
      });
    }
    from.close();
    const asideName = DATA + '.damaged-' + Date.now();
    const open = indexedDB.open(asideName, 1);
    open.onupgradeneeded = () => {
      for (const name of names) {
        const r = records[name];
        open.result.createObjectStore(name, r.keyPath === null ? { autoIncrement: r.autoIncrement } : { keyPath: r.keyPath });
      }
    };
    const aside = await request(open);
    if (names.length) {
      const t = aside.transaction(names, 'readwrite');
      for (const name of names) {
        const store = t.objectStore(name);
        for (const [key, value] of records[name].rows) store.keyPath === null ? store.put(value, key) : store.put(value);
      }
      await new Promise((resolve, reject) => {
        t.oncomplete = resolve;
        t.onabort = () => reject(t.error || new Error('the copy aside was refused'));
      });
    }
    aside.close();
    await request(indexedDB.deleteDatabase(DATA));
    console.error('starwindow: the IndexedDB database ' + DATA + ' was not the game\'s or could not be read; ' +
                  'kept as ' + asideName + ', the game starts afresh');
  }

  // One copy between the data folder and IndexedDB; rejects on an error or no answer in time.
  function syncData(populate) {
    return new Promise((resolve, reject) => {
      const late = setTimeout(() => reject(new Error('no answer from IndexedDB')), COPY_ANSWER_MS);
      FS.syncfs(populate, (err) => {
        clearTimeout(late);
        if (err) reject(err instanceof Error ? err : new Error(String(err)));
        else resolve();
      });
    });
  }

  // Mounts the data folder and fills it from IndexedDB before the game runs.
  async function openDataFolder() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    ownsStore = await takeStore();
    if (!ownsStore) tell(NEWS.otherTab);
    let found = await inspectStore();
    if (found === 'unavailable') {
      console.error('starwindow: IndexedDB is not available; progress is kept in memory only');
      tell(NEWS.cannotSave);
      troubled = true;
      return;
    }
    try {
      if (found === 'ours') {
        await syncData(true);
        return;
      }
    } catch (e) {
      console.error('starwindow: reading IndexedDB failed: ' + e.message);
      found = 'damaged';
    }
    if (!ownsStore) return;  // the tab that owns it will find the same
    try {
      await setStoreAside();
      tell(NEWS.keptAside);
      await syncData(true);
    } catch (e) {
      console.error('starwindow: setting the IndexedDB database aside failed: ' + e.message);
      tell(NEWS.cannotSave);
      troubled = true;
    }
  }

  // Copies of the data folder to IndexedDB, one at a time; a request while one runs runs again after it.
  // Module.starwindowFlushed() promises the moment no copy is left to make.
  let flushing = false;
  let again = false;
  let flushed = [];
  let troubled = false;
  let retryPause = RETRY_MS[0];
  let retry = null;
  function flush() {
    if (!ownsStore) return;
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    clearTimeout(retry);
    retry = null;
    syncData(false).then(() => {
      if (troubled) tell(NEWS.canSaveAgain);
      troubled = false;
      retryPause = RETRY_MS[0];
    }, (err) => {
      console.error('starwindow: saving to IndexedDB failed: ' + err.message);
      if (!troubled) tell(NEWS.cannotSave);
      troubled = true;
      retry = setTimeout(flush, retryPause);
      retryPause = Math.min(retryPause * 2, RETRY_MS[1]);
    }).then(() => {
      flushing = false;
      if (again) {
        again = false;
        flush();
      } else {
        for (const resolve of flushed.splice(0)) resolve();
      }
    });
  }
  Module.starwindowFlushed = () => (flushing ? new Promise((resolve) => flushed.push(resolve)) : Promise.resolve());

  function hidden() {
    if (Module.calledRun) Module._starwindow_page_hidden();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);

  // The browser's back button (and a phone's back gesture) is the game's back. An entry of the page's own history
  // stands on top of the page's while the game runs; going back from it asks the game, which goes back one screen
  // and keeps the page, or, with nowhere to go back to (the title's menu), has the page go back past the game. A
  // tap puts the entry back after that, should the page have had nowhere to go.
  const GUARD = 'starwindow';
  let running = false;  // the game has started
  function guarded() { return history.state !== null && typeof history.state === 'object' && GUARD in history.state; }
  function guard() {
    if (running && !guarded()) history.pushState({ [GUARD]: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (guarded() || !running) return;  // forward onto the entry, or before the game runs
    Module._starwindow_history_back();
  });
  Module.starwindowBackDone = (taken) => {
    if (taken) guard(); else history.back();
  };
  window.addEventListener('pointerdown', guard, true);
  window.addEventListener('keydown', guard, true);

  // Sound starts with the first tap (the browser's autoplay rule). The runtime resumes its audio on a touch's
  // start, which is not yet a tap to a phone's browser, so the end of a touch does it here; and again after the
  // system has interrupted the sound (a call on a phone).
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running' && context.state !== 'closed') context.resume().catch(() => {});
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, resumeAudio, true);
  }

  // Full screen on the first tap, where the browser allows it.
  window.addEventListener('pointerdown', function first() {
    window.removeEventListener('pointerdown', first, true);
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request && !document.fullscreenElement) {
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).catch(() => {});
    }
  }, true);

  // The hidden input: the game focuses it at the caret; what it types goes to the focused field.
  const TEXT = 0, COMPOSITION = 1, BACKSPACE = 2, SUBMIT = 3, BLUR = 4;
  const entry = document.getElementById('entry');
  let composing = false;
  let composition = '';
  let focusedByGame = false;
  function send(kind, text) {
    Module.ccall('starwindow_text_event', null, ['number', 'string'], [kind, text || '']);
  }
  entry.addEventListener('compositionstart', () => { composing = true; composition = ''; });
  entry.addEventListener('compositionupdate', (e) => { composition = e.data || ''; send(COMPOSITION, composition); });
  entry.addEventListener('compositionend', (e) => {
    composing = false;
    composition = '';
    send(COMPOSITION, '');
    if (e.data) send(TEXT, e.data);
    entry.value = '';
  });
  entry.addEventListener('input', (e) => {
    if (composing || e.isComposing) return;
    if (entry.value) send(TEXT, entry.value);
    entry.value = '';
  });
  for (const type of ['keydown', 'keyup', 'keypress']) {
    entry.addEventListener(type, (e) => {
      e.stopPropagation();  // the field's keys are not the game's
      if (type !== 'keydown' || composing || e.isComposing) return;
      if (e.key === 'Backspace' && !entry.value) send(BACKSPACE);
      if (e.key === 'Enter') {
        e.preventDefault();
        send(SUBMIT);
      }
    });
  }
  entry.addEventListener('blur', () => {
    if (!focusedByGame) return;
    focusedByGame = false;
    if (composing && composition) send(TEXT, composition);
    composing = false;
    composition = '';
    entry.value = '';
    send(BLUR);
  });
  const canvas = document.getElementById('canvas');
  Module.starwindowText = {
    focus(x, y, w, h) {
      const r = canvas.getBoundingClientRect();
      entry.style.left = (r.left + x) + 'px';
      entry.style.top = (r.top + y) + 'px';
      entry.style.height = Math.max(16, h) + 'px';
      focusedByGame = true;
      if (document.activeElement !== entry) entry.focus({ preventScroll: true });
    },
    blur() {
      focusedByGame = false;
      if (document.activeElement === entry) entry.blur();
      canvas.focus({ preventScroll: true });
    },
  };
  // A phone opens its keyboard only for a focus inside a tap: a tap while the game wants text focuses again.
  window.addEventListener('pointerup', () => {
    if (focusedByGame && document.activeElement !== entry) entry.focus({ preventScroll: true });
  });

  // A data package (web/pack.py): the length of a JSON list of its files, the list, then their bytes, which go
  // into the file system.
  async function fetchPackage(name, progress) {
    const r = await fetch(url(name));
    if (!r.ok) throw new Error('HTTP ' + r.status);
    const total = Number(r.headers.get('Content-Length'));
    if (!progress || !r.body || !total) return new Uint8Array(await r.arrayBuffer());
    // Counted as it streams in; a compressed transfer counts unpacked bytes against the packed length, hence the cap.
    let received = 0;
    const counted = r.body.pipeThrough(new TransformStream({
      transform(chunk, out) {
        received += chunk.length;
        progress(Math.min(1, received / total));
        out.enqueue(chunk);
      },
    }));
    return new Uint8Array(await new Response(counted).arrayBuffer());
  }
  function unpack(bytes) {
    const length = bytes.length >= 4 ? new DataView(bytes.buffer, bytes.byteOffset).getUint32(0, true) : 0;
    const list = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    let at = 4 + length;
    for (const file of list) {
      if (at + file.size > bytes.length) throw new Error('the package is cut short');
      FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf('/')));
      FS.writeFile(file.path, bytes.subarray(at, at + file.size));
      at += file.size;
    }
  }
  // What the title needs, fetched at once, beside the game's code.
  const firstPackage = fetchPackage('starwindow.data', (done) => {  // on the loader's bar
    status.style.setProperty('--done', (100 * done).toFixed(1) + '%');
  });
  firstPackage.catch(() => {});  // handled when the game is ready for it
  // The rest, once the title shows (the game asks); scenes that need it wait for it. A failed fetch is tried again.
  async function loadLaterPackage(wait = 1000) {
    try {
      unpack(await fetchPackage('starwindow.later.data'));
    } catch (e) {
      console.warn('starwindow: the later package did not load (' + e.message + '); trying again');
      setTimeout(() => loadLaterPackage(Math.min(wait * 2, 30000)), wait);
      return;
    }
    Module._starwindow_art_arrived();
  }

  // The whole font collections, once the game has text that its first fonts cannot draw (what players typed or
  // published): it draws in full then. Not for an automation script, whose texts are the game's own.
  let fullFonts = false;
  let fullFontsAsked = false;
  async function loadFullFonts() {
    if (fullFontsAsked) return;
    fullFontsAsked = true;
    const files = {};
    try {
      for (const face of ['Regular', 'Bold']) {
        const r = await fetch(url('fonts/NotoSansCJK-' + face + '.ttc'));
        if (!r.ok) throw new Error('HTTP ' + r.status);
        const data = new Uint8Array(await r.arrayBuffer());
        FS.mkdirTree('/fonts/full');
        files[face] = '/fonts/full/NotoSansCJK-' + face + '.ttc';
        FS.writeFile(files[face], data);
      }
    } catch (e) {
      console.warn('starwindow: the full fonts did not load (' + e.message + '); the first ones stay');
      return;
    }
    Module.ccall('starwindow_fonts_ready', null, ['string', 'string'], [files.Regular, files.Bold]);
  }

  async function start() {
    let script = null;
    const path = params.get('script');
    if (path !== null) {
      const url = new URL(path, location.href);
      try {
        if (url.origin !== location.origin) throw new Error('not on this site');
        const r = await fetch(url, { cache: 'no-store' });
        if (!r.ok) throw new Error('HTTP ' + r.status);
        script = await r.text();
      } catch (e) {
        console.error('starwindow: cannot read ' + path + ': ' + e.message);
        document.body.dataset.exit = '2';
        return;
      }
    }
    const stageText = params.get('stage');
    const stage = stageText !== null && /^\d+$/.test(stageText) ? Number(stageText) : -1;
    const server = params.get('server') || '';
    const firework = params.get('firework') || '';  // a published firework's link: the game checks the ID
    const failed = Module.ccall('starwindow_start', 'number', ['number', 'string', 'string', 'string', 'string'],
                                [stage, server, script, path || '', firework]);
    if (failed) return;
    running = true;
    requestAnimationFrame(() => requestAnimationFrame(() => status.classList.add('gone')));  // the game has drawn
    guard();
    showLanguage();
    fullFonts = script === null;
  }

  // The service worker (worker.js, made by web/site.py) keeps the site for offline play, once the page has loaded.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('worker.js').catch((e) => {
        console.warn('starwindow: no offline play (' + e.message + ')');
      });
    });
  }

  // The address that shares carry: the one the site build was given (web/site.py --address), else this page's.
  function siteAddress() {
    const given = document.querySelector('meta[name="share-address"]');
    if (given && given.content) return given.content;
    return location.origin + location.pathname.replace(/index\.html$/, '');
  }

  Object.assign(Module, {
    canvas,
    starwindowAddress: siteAddress,
    locateFile: (name) => url(name),
    print: (text) => console.log(text),
    printErr: (text) => {  // the game's log lines carry their level
      if (text.startsWith('[error] ')) console.error(text);
      else if (text.startsWith('[info] ')) console.log(text);
      else console.warn(text);
    },
    starwindowFetchLater: loadLaterPackage,  // the title shows
    starwindowFontsWanted: () => {
      if (fullFonts) loadFullFonts();
    },
    starwindowSaved: () => {  // the game saved: to IndexedDB with it; a new language shows on the page
      flush();
      showLanguage();
    },
    preRun: [() => {
      addRunDependency('starwindow-data');
      openDataFolder().catch((e) => console.error('starwindow: ' + e.message))
        .then(() => removeRunDependency('starwindow-data'));
      addRunDependency('starwindow-assets');
      firstPackage.then(unpack).then(() => removeRunDependency('starwindow-assets'), (e) => {
        console.error('starwindow: the game\'s data did not load: ' + e.message);
        status.querySelector('.sub').textContent = failedTexts[language()];
        document.body.dataset.exit = '1';
      });
    }],
    onRuntimeInitialized: () => { start(); },
  });
})();
