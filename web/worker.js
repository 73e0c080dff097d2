// The site's service worker: the game offline. It keeps one cache per site version: the page (index.html) and
// every content-hashed file it names but the full fonts, so that a visit without a network opens the title and
// plays the built-in stages. Hashed files are served from any cache first (their names are their contents),
// index.html from the network first, its cached copy when the network fails. A cache holds only the index.html
// whose hash is its version, so the files an offline page names (its JS, its wasm) are always the pair it was
// built with. A new version installs beside the old one, takes over at once and removes the old caches; the page
// it serves from then on is the network's newest.
'use strict';

const SITE = {};  // web/site.py fills in { version: SHA-256 of index.html in hex, files: [hashed names] }
const CACHE = 'starwindow-' + SITE.version;
const HASHED = /\.[0-9a-f]{16}(\.[^./]+)?$/;  // web/site.py's names: stem.HASH.ext

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const index = await fetch('./', { cache: 'no-cache' });
    if (!index.ok) throw new Error('index.html: HTTP ' + index.status);
    const digest = hex(await crypto.subtle.digest('SHA-256', await index.clone().arrayBuffer()));
    if (digest !== SITE.version) throw new Error('index.html is of another version');  // a newer worker follows
    const cache = await caches.open(CACHE);
    await cache.addAll(SITE.files);
    await cache.put('./', index);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('starwindow-') && name !== CACHE) await caches.delete(name);
    }
  })());
});

async function hashedFile(request) {
  const kept = await caches.match(request, { ignoreSearch: true });
  if (kept) return kept;
  const fetched = await fetch(request);
  if (fetched.ok) {
    // Kept while this version's cache is there: once a newer worker has removed it, it is not made again.
    const copy = fetched.clone();
    caches.has(CACHE).then((kept) => kept && caches.open(CACHE).then((cache) => cache.put(request, copy)))
      .catch(() => {});
  }
  return fetched;
}

async function page(request) {
  try {
    return await fetch(request);
  } catch (e) {
    const cache = await caches.open(CACHE);
    const kept = await cache.match('./');
    if (kept) return kept;
    throw e;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = url.pathname.slice(scope.pathname.length - 1);
  if (request.mode === 'navigate' && (path === '/' || path === '/index.html')) {
    event.respondWith(page(request));
  } else if (HASHED.test(url.pathname)) {
    event.respondWith(hashedFile(request));
  }
});
