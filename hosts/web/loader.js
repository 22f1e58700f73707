// Starts the game on the page: says what it is loading, fetches the .wasm itself (it is on
// its way already, preloaded by the page, while sapperfield.js arrives), and says plainly why
// the game cannot start when it cannot. Once the game runs, the service worker is registered
// so the next visit works offline. Written for old browsers too, so that a browser without
// WebAssembly still gets its message.
(function() {
  // For the page: the loader has run, so the page's own message for a loader that never
  // did stays away.
  window.sapperLoader = true;
  var script = document.currentScript;
  // Every part of one build carries the build's version, so a cached part of another build
  // is never taken for it.
  var version = script.getAttribute('data-version');
  var wasmSize = Number(script.getAttribute('data-wasm-size'));
  var status = document.getElementById('status');
  var failed = false;
  // It may come late, after the page said it never came.
  status.className = '';

  function say(text) {
    if (!failed) status.textContent = text;
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    clearTimeout(silence);
    status.className = 'failed';
    status.textContent = 'Sapperfield cannot start.\n\n' + text;
  }

  if (location.protocol === 'file:') {
    fail('This page was opened as a file, and browsers load a game\'s code only from a web ' +
         'server. Serve the folder it is in and open it from there:\n\n' +
         '  tools/web --serve          in the source tree, then http://127.0.0.1:8000/\n' +
         '  python3 -m http.server     in this folder, then http://127.0.0.1:8000/');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function' ||
      typeof fetch !== 'function') {
    fail('This browser does not run WebAssembly, which the game is made of. A current ' +
         'browser runs it, unless a setting or a security mode has turned it off.');
    return;
  }

  var wasmName = 'sapperfield.wasm';
  say('Loading Sapperfield...');

  // A server that takes the connection and never answers would leave the loading line up
  // for ever: after SILENT_SECONDS with nothing arriving, the page says what has not come.
  var SILENT_SECONDS = 20;
  var coming = {'sapperfield.wasm': 1, 'sapperfield.js': 1};
  var silence = 0;
  function heard(name) {
    if (name) delete coming[name];
    clearTimeout(silence);
    silence = setTimeout(function() {
      var names = Object.keys(coming);
      fail((names.join(' and ') || 'The game') + (names.length > 1 ? ' have' : ' has') +
           ' not arrived: the server has sent nothing for ' + SILENT_SECONDS + ' seconds. ' +
           'Try again later.');
    }, SILENT_SECONDS * 1000);
  }
  heard();

  // The .wasm's bytes, with the share that has arrived shown as it comes.
  var wasm = fetch(wasmName + '?v=' + version).then(function(response) {
    if (!response.ok) {
      throw new Error(wasmName + ' is missing from the server (HTTP ' + response.status + ' ' +
                      response.statusText + ').');
    }
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function(bytes) {
        heard(wasmName);
        return bytes;
      });
    }
    var reader = response.body.getReader();
    var parts = [];
    var received = 0;
    var next = function() {
      return reader.read().then(function(part) {
        heard(part.done ? wasmName : '');
        if (part.done) {
          var bytes = new Uint8Array(received);
          var at = 0;
          parts.forEach(function(p) { bytes.set(p, at); at += p.length; });
          return bytes;
        }
        parts.push(part.value);
        received += part.value.length;
        // The build knows the size; a server's Content-Length may count compressed bytes.
        if (wasmSize > 0) {
          say('Loading Sapperfield... ' + Math.min(100, Math.floor(100 * received / wasmSize)) + '%');
        }
        return next();
      });
    };
    return next();
  }, function(error) {
    throw new Error(wasmName + ' could not be fetched (' + error.message + ').');
  });

  var compiled = wasm.then(function(bytes) {
    return WebAssembly.compile(bytes).catch(function(error) {
      var size = bytes.byteLength;
      throw new Error(wasmName + ' is damaged: ' + error.message + '\n\nIt has ' + size +
                      ' bytes' + (wasmSize > 0 && size !== wasmSize ?
                      ', where this page was built with ' + wasmSize : '') +
                      '. Copy the page\'s whole folder to the server again, or build it ' +
                      'again with tools/web.');
    });
  });
  compiled.catch(function(error) { fail(error.message); });

  // sapperfield.js asks for the .wasm as it runs; one that ended without asking was cut
  // short.
  var asked = false;
  var codeError = '';
  window.addEventListener('error', function(e) {
    if (!asked && e.filename && e.filename.indexOf('sapperfield.js') >= 0) codeError = e.message;
  });

  window.Module = {
    instantiateWasm: function(imports, receive) {
      asked = true;
      compiled.then(function(module) {
        return WebAssembly.instantiate(module, imports).then(function(instance) {
          receive(instance, module);
        });
      }).catch(function(error) {
        fail('The game could not be started: ' + error.message);
      });
      return {};
    },
    onRuntimeInitialized: function() {
      clearTimeout(silence);
      status.hidden = true;
      if ('serviceWorker' in navigator) {
        // A worker that cannot keep the files says why; the page says it beside the game.
        var offline = function(why) {
          status.hidden = false;
          status.textContent = 'Sapperfield will not work offline: ' + why + '.';
        };
        navigator.serviceWorker.addEventListener('message', function(e) {
          if (e.data && e.data.offline) offline(e.data.offline);
        });
        navigator.serviceWorker.register('service_worker.js').catch(function(error) {
          offline(error.message);
        });
      }
    },
    onAbort: function(what) {
      status.hidden = false;
      fail('The game stopped: ' + what);
    },
  };

  var code = document.createElement('script');
  code.src = 'sapperfield.js?v=' + version;
  code.onerror = function() {
    fail('sapperfield.js is missing from the server, or could not be fetched.');
  };
  code.onload = function() {
    heard('sapperfield.js');
    if (asked) return;
    fail('sapperfield.js is damaged: it stopped before it started the game' +
         (codeError ? ' (' + codeError + ')' : '') + '. Copy the page\'s whole folder to the ' +
         'server again, or build it again with tools/web.');
  };
  // A replay named by the address (?replay=FILE) is fetched before the game starts, which
  // then plays it instead of the player's input.
  var replay = /[?&]replay=([^&#]+)/.exec(location.search);
  if (!replay) {
    document.body.appendChild(code);
    return;
  }
  var replayName = decodeURIComponent(replay[1]);
  fetch(replayName).then(function(response) {
    if (!response.ok) throw new Error('HTTP ' + response.status + ' ' + response.statusText);
    return response.text();
  }).then(function(text) {
    window.sapperReplay = text;
    document.body.appendChild(code);
  }, function(error) {
    fail('The replay ' + replayName + ' could not be fetched (' + error.message + ').');
  });
})();
