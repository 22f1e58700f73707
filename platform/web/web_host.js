// The page's side of the web host: the canvas, the pointer and keys, the text panel and
// the waits that give the browser its turn. Input is queued here and taken by the program
// when it polls; an event that arrives during a wait ends the wait.
mergeInto(LibraryManager.library, {
  $SapperPage: {
    canvas: null,
    context: null,
    image: null,
    colours: null,  // the 16 colours as canvas pixels
    screenShown: false,
    queue: [],
    buttons: 0,
    wake: null,       // ends a wait for input, when one is under way
    enterWaiter: null,
    shiftHeld: false,

    element: function(id) { return document.getElementById(id); },

    push: function(event) {
      SapperPage.queue.push(event);
      if (SapperPage.wake) SapperPage.wake();
    },

    // The largest whole number of device pixels per screen pixel that fits the page.
    fit: function() {
      var c = SapperPage.canvas;
      var ratio = window.devicePixelRatio || 1;
      var box = SapperPage.element('screen');
      var w = (box.clientWidth || window.innerWidth) * ratio;
      var h = (window.innerHeight - box.getBoundingClientRect().top) * ratio;
      var scale = Math.max(1, Math.floor(Math.min(w / 640, h / 480)));
      c.style.width = (640 * scale / ratio) + 'px';
      c.style.height = (480 * scale / ratio) + 'px';
    },

    // A page position as a screen pixel; beyond an edge of the canvas it is that edge's.
    pointer: function(e) {
      if (!SapperPage.screenShown) return;
      var c = SapperPage.canvas;
      var r = c.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * 640 / r.width);
      var y = Math.floor((e.clientY - r.top) * 480 / r.height);
      x = Math.min(639, Math.max(0, x));
      y = Math.min(479, Math.max(0, y));
      var buttons = e.buttons & 7;
      // Presses elsewhere on the page are not the game's; releases always are.
      if (e.target !== c) buttons &= SapperPage.buttons;
      SapperPage.buttons = buttons;
      SapperPage.push([1, x, y, buttons]);
    },

    key: function(e) {
      var page = SapperPage;
      if (e.code === 'ShiftRight' || (e.key === 'Shift' && e.location === 2)) {
        var held = e.type === 'keydown';
        if (page.screenShown && held !== page.shiftHeld) page.push([3, held ? 1 : 0]);
        page.shiftHeld = held;
        return;
      }
      if (e.type !== 'keydown') return;
      var c = 0;
      if (e.key === 'Enter') c = 13;
      else if (e.key === 'Escape') c = 27;
      else if (e.key === 'Backspace') c = 8;
      else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
        var code = e.key.charCodeAt(0);
        if (code >= 32 && code < 127) c = code;
      }
      if (c === 0) return;
      if (page.screenShown) {
        page.push([2, c]);
        e.preventDefault();
      } else if (c === 13 && page.enterWaiter) {
        e.preventDefault();
        page.answer();
      }
    },

    answer: function() {
      var waiter = SapperPage.enterWaiter;
      SapperPage.enterWaiter = null;
      SapperPage.element('console').classList.remove('waiting');
      SapperPage.write('\n', '');
      waiter();
    },

    write: function(text, colour) {
      var panel = SapperPage.element('console');
      var last = panel.lastChild;
      if (last && last.nodeType === 1 && last.dataset.colour === colour) {
        last.textContent += text;
      } else {
        var span = document.createElement('span');
        span.dataset.colour = colour;
        span.style.color = colour;
        span.textContent = text;
        panel.appendChild(span);
      }
    },
  },

  sapper_web_start__deps: ['$SapperPage'],
  sapper_web_start: function(palette) {
    var page = SapperPage;
    page.canvas = page.element('canvas');
    page.context = page.canvas.getContext('2d', {alpha: false});
    page.image = page.context.createImageData(640, 480);
    page.colours = new Uint32Array(16);
    for (var i = 0; i < 16; ++i) {
      var argb = HEAPU32[(palette >> 2) + i];
      // Canvas pixels are R, G, B, A bytes in memory.
      page.colours[i] = (0xFF000000 | ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF)) >>> 0;
    }
    page.fit();
    window.addEventListener('resize', page.fit);
    var pointer = function(e) {
      if (e.type === 'pointerdown' && e.target === page.canvas) {
        page.canvas.setPointerCapture(e.pointerId);
        e.preventDefault();
      }
      page.pointer(e);
    };
    ['pointerdown', 'pointermove', 'pointerup'].forEach(function(type) {
      document.addEventListener(type, pointer);
    });
    document.addEventListener('pointercancel', function() {
      if (!page.screenShown) return;
      page.buttons = 0;
      page.push([4]);
    });
    page.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', page.key);
    window.addEventListener('keyup', page.key);
    window.addEventListener('blur', function() {
      page.shiftHeld = false;
      if (!page.screenShown) return;
      page.buttons = 0;
      page.push([4]);
    });
    document.addEventListener('click', function(e) {
      if (page.enterWaiter && !page.screenShown) page.answer();
    });
  },

  sapper_web_show_screen__deps: ['$SapperPage'],
  sapper_web_show_screen: function(shown) {
    var page = SapperPage;
    page.screenShown = !!shown;
    page.queue = [];
    page.buttons = 0;
    page.element('console').hidden = page.screenShown;
    page.element('screen').hidden = !page.screenShown;
    if (page.screenShown) {
      page.fit();
      // Right Shift may already be down when the screen comes up.
      if (page.shiftHeld) page.queue.push([3, 1]);
    }
  },

  sapper_web_next_event__deps: ['$SapperPage'],
  sapper_web_next_event: function(out) {
    var e = SapperPage.queue.shift();
    if (!e) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = e[i] || 0;
    return 1;
  },

  sapper_web_put_rows__deps: ['$SapperPage'],
  sapper_web_put_rows: function(pixels, first, count) {
    var page = SapperPage;
    var out = new Uint32Array(page.image.data.buffer);
    var colours = page.colours;
    var begin = first * 640;
    var end = begin + count * 640;
    for (var i = begin; i < end; ++i) out[i] = colours[HEAPU8[pixels + i] & 15];
    page.context.putImageData(page.image, 0, 0, 0, first, 640, count);
    if (!page.pictured) {
      page.pictured = true;
      performance.mark('sapperfield-first-picture');
    }
  },

  sapper_web_show_pointer__deps: ['$SapperPage'],
  sapper_web_show_pointer: function(visible) {
    SapperPage.canvas.style.cursor = visible ? 'default' : 'none';
  },

  // Until the browser is about to paint the next frame; a hidden page has no frames, so a
  // timer stands in.
  sapper_web_wait_frame__deps: ['$SapperPage'],
  sapper_web_wait_frame: function() {
    Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = 0;
      var go = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        wakeUp();
      };
      requestAnimationFrame(go);
      timer = setTimeout(go, 100);
    });
  },

  // Until input arrives or ms have passed.
  sapper_web_wait_input__deps: ['$SapperPage'],
  sapper_web_wait_input: function(ms) {
    // The program comes back through here when it wakes, so the check for input already
    // waiting belongs inside.
    Asyncify.handleSleep(function(wakeUp) {
      if (SapperPage.queue.length) {
        wakeUp();
        return;
      }
      var timer = 0;
      SapperPage.wake = function() {
        SapperPage.wake = null;
        clearTimeout(timer);
        wakeUp();
      };
      timer = setTimeout(SapperPage.wake, ms);
    });
  },

  sapper_web_write__deps: ['$SapperPage'],
  sapper_web_write: function(text, length, rgb) {
    var colour = '#' + (0x1000000 + rgb).toString(16).slice(1);
    SapperPage.write(UTF8ToString(text, length), colour);
  },

  sapper_web_wait_enter__deps: ['$SapperPage'],
  sapper_web_wait_enter: function() {
    Asyncify.handleSleep(function(wakeUp) {
      SapperPage.enterWaiter = wakeUp;
      SapperPage.element('console').classList.add('waiting');
    });
  },

  sapper_web_ended__deps: ['$SapperPage'],
  sapper_web_ended: function(status) {
    SapperPage.element('ended').hidden = false;
  },

  // Suspends the program for good.
  sapper_web_stop: function() {
    Asyncify.handleSleep(function() {});
  },
});
