// Keeps the game's files so that the page plays offline after one visit. The
// build writes the cache's name (a hash of the files) and the file list in; a
// new build brings a new cache and the old ones are dropped.
'use strict';
const CACHE = '@WEB_CACHE@';
const FILES = [@WEB_FILES@];
// A layout's media are large: kept only for a layout the page plays (it asks).
const MEDIA = /\.data(\.js)?$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.filter((name) => !MEDIA.test(name))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('trellune-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// { keep: [file names] } from the page: its layout's media.
self.addEventListener('message', (event) => {
  const names = ((event.data && event.data.keep) || []).filter((name) => FILES.includes(name));
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(names.map(async (name) => (await cache.match(name)) || cache.add(name)))));
});

// From the cache first (the files of one build never change); the page itself
// whatever its ?layout=.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true }) ||
      (event.request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    return kept || fetch(event.request);
  }));
});
