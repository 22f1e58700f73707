// Keeps the page's files, so that after the first visit the game loads and plays with no
// network. The build writes its version in (the same as the page's), so each build is a new
// worker with a cache of its own, and the files of one build are only ever served together.
var VERSION = '@SAPPER_PAGE_VERSION@';
var CACHE = 'sapperfield-' + VERSION;
var PAGE = 'index.html';
// How long the page is asked of the network before the kept one is shown: a network that
// takes the connection and never answers would otherwise leave the page blank.
var NETWORK_SECONDS = 3;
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
    // one, or with no answer within NETWORK_SECONDS, the page of the files kept here. With
    // none kept, the network's answer is waited for however long it takes.
    var kept = function() {
      return caches.open(CACHE).then(function(cache) { return cache.match(PAGE); });
    };
    event.respondWith(new Promise(function(resolve) {
      var timer = setTimeout(function() {
        kept().then(function(page) { if (page) resolve(page); });
      }, NETWORK_SECONDS * 1000);
      fetch(request).then(function(response) {
        clearTimeout(timer);
        resolve(response);
      }, function() {
        clearTimeout(timer);
        kept().then(function(page) { resolve(page || Response.error()); },
                    function() { resolve(Response.error()); });
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request);
  }).then(function(kept) { return kept || fetch(request); }));
});
