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

// The code, which must come from the page's own build.
var CODE = /^(loader\.js|sapperfield\.js|sapperfield\.wasm)$/;

// Whether the server's page is of the build version.
function serverHolds(version) {
  return fetch(PAGE, {cache: 'no-store'}).then(function(response) {
    return response.text();
  }).then(function(text) {
    return text.indexOf('data-version="' + version + '"') >= 0;
  });
}

self.addEventListener('install', function(event) {
  // The versioned files have just been fetched by the page and may come from the browser's
  // cache. The page itself, the one file without a version, comes from the server past any
  // cache (a deploy that keeps the files' times would have it revalidated as the old one),
  // and must be this build's.
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return Promise.all(FILES.map(function(file) {
      return fetch(file, {cache: file === PAGE ? 'no-store' : 'default'}).then(function(response) {
        if (!response.ok) {
          throw new Error(file.split('?')[0] + ' is missing from the server (HTTP ' +
                          response.status + ')');
        }
        return (file === PAGE ? response.clone().text() : Promise.resolve('')).then(function(text) {
          if (file === PAGE && text.indexOf(VERSION) < 0) {
            throw new Error('the server holds another build than its service worker');
          }
          return cache.put(file, response);
        });
      });
    }));
  }).then(function() { return self.skipWaiting(); }, function(error) {
    // Said on the page, which would otherwise lose its offline play without a word.
    return caches.delete(CACHE).then(function() {
      return self.clients.matchAll({type: 'window', includeUncontrolled: true});
    }).then(function(pages) {
      pages.forEach(function(page) { page.postMessage({offline: error.message}); });
      throw error;
    });
  }));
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
      // Past the browser's cache, which may hold the page of another build as fresh.
      fetch(new Request(request, {cache: 'no-store'})).then(function(response) {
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
  // A file of any build kept here, under its version; code of a build kept nowhere only
  // from a server that still holds that build. Otherwise the page is of a build gone from
  // both and loads again whole, as the server's or the kept build.
  event.respondWith(caches.match(request).then(function(kept) {
    var url = new URL(request.url), version = url.searchParams.get('v');
    if (kept || !version || version === VERSION || !CODE.test(url.pathname.split('/').pop())) {
      return kept || fetch(request);
    }
    var reload = function() {
      return self.clients.get(event.clientId).then(function(client) {
        if (client) client.navigate(client.url);
        return Response.error();
      });
    };
    return serverHolds(version).then(function(holds) {
      return holds ? fetch(request) : reload();
    }, reload);
  }));
});
