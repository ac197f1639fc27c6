// Keeps the whole site for offline play. make_site.py writes the list of files and a version
// drawn from their contents in place of the two markers; a new version replaces the old copy.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'wildscope-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('wildscope-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The stored copy first (it is complete and of one version); the network only for the rest.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((stored) => stored || fetch(event.request))));
});
