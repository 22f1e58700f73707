// Keeps the page's files, so that after the first visit the game loads and plays with no
// network. The build writes its version in (the same as the page's), so each build is a new
// worker with a cache of its own, and the files of one build are only ever served together.
var VERSION = '@SAPPER_PAGE_VERSION@';
var CACHE = 'sapperfield-' + VERSION;
var PAGE = 'index.html';
var FILES = [
  PAGE,
  'loader.js?v=' + VERSION,
  'sapperfield.js?v=' + VERSION,
  'sapperfield.wasm?v=' + VERSION,
  'manifest.webmanifest?v=' + VERSION,
  'sapperfield.svg?v=' + VERSION,
];

self.addEventListener('install', function(event) {
  // The versioned files have just been fetched by the page and may come from the browser's
  // cache; the page itself is asked for again, as it is the one file without a version.
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(file) {
      return new Request(file, {cache: file === PAGE ? 'no-cache' : 'default'});
    }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(key) {
      return key.indexOf('sapperfield-') === 0 && key !== CACHE;
    }).map(function(key) { return caches.delete(key); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one, so a new build shows at once; without
    // one, the page of the files kept here.
    event.respondWith(fetch(request).catch(function() {
      return caches.open(CACHE).then(function(cache) { return cache.match(PAGE); })
          .then(function(page) { return page || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request);
  }).then(function(kept) { return kept || fetch(request); }));
});
