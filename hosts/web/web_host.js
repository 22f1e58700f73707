// The page's side of the web host: the canvas, the pointer and keys, the text panel and
// the waits that give the browser its turn. Input is queued here and taken by the program
// when it polls; an event that arrives during a wait ends the wait.
mergeInto(LibraryManager.library, {
  $SapperPage__deps: ['$SapperTouch'],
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
    shiftHeld: false,     // Right Shift on the keyboard
    shiftTouched: false,  // the page's Right Shift key, held by a finger

    element: function(id) { return document.getElementById(id); },

    push: function(event) {
      SapperPage.queue.push(event);
      if (SapperPage.wake) SapperPage.wake();
    },

    // The picture on show: the part (x, y, w, h) of the screen, at scale device pixels per
    // screen pixel; the canvas above stays the whole screen, the source it is drawn from.
    view: null,
    viewContext: null,
    area: {x1: 0, y1: 0, x2: 639, y2: 479},  // where play happens, as the program says
    shown: {x: 0, y: 0, w: 640, h: 480, scale: 1, whole: true},
    ratio: 0,
    edges: null,  // the edges a finger found under Right Shift, and where: [x, y, cx, cy]
    last: null,  // the pointer's last page position, for the pan
    sent: null,  // the pointer last sent: x, y, buttons

    // A cell (17 screen pixels) a finger can hit, in CSS pixels.
    kSmallestCell: 28,
    // A whole scale is kept, crisp, while it gives at least this share of the largest that
    // fits; below it (scale 1 in a maximised window of a 1080-line screen) the largest
    // that fits, smoothed, fills the page instead.
    kWholeShare: 0.6,
    fresh: true,  // the area is newly opened: show it from its top-left corner
    aim: null,    // the screen pixel a part on show is centred on, as near as it can

    // How the picture fits in aw by ah CSS pixels: {x, y, w, h} of the screen at scale
    // device pixels a screen pixel, whole when crisp, and kind: 2 the whole screen, 1 the
    // whole play area, 0 a part of it. The whole screen goes wherever it fits at a CSS pixel
    // a screen pixel or more (for a finger, with cells it can hit); on a smaller page only
    // the play area: at a whole scale when one gives cells a finger can hit, else at the
    // largest that fits; a play area too large even for that is shown in part, at the
    // smallest whole scale that gives such cells.
    plan: function(aw, ah, ratio, coarse) {
      var page = SapperPage;
      // Whole device pixels, rounded down: a picture a fraction taller than the page would
      // leave its last row out of the pointer's reach.
      var vw = Math.floor(Math.max(1, aw) * ratio), vh = Math.floor(Math.max(1, ah) * ratio);
      var least = page.kSmallestCell / 17 * ratio;
      var all = Math.min(vw / 640, vh / 480);
      if (all >= (coarse ? least : ratio)) {
        var k = Math.floor(all);
        if (k >= (coarse ? least : ratio) && k >= page.kWholeShare * all) {
          return {x: 0, y: 0, w: 640, h: 480, scale: k, whole: true, kind: 2};
        }
        return {x: 0, y: 0, w: 640, h: 480, scale: all, whole: false, kind: 2};
      }
      var a = page.area;
      var x = Math.max(0, a.x1), y = Math.max(0, a.y1);
      var w = Math.max(1, Math.min(639, a.x2) - x + 1);
      var h = Math.max(1, Math.min(479, a.y2) - y + 1);
      var fits = Math.min(vw / w, vh / h);
      if (Math.floor(fits) >= least) {
        return {x: x, y: y, w: w, h: h, scale: Math.floor(fits), whole: true, kind: 1};
      }
      if (fits >= least) return {x: x, y: y, w: w, h: h, scale: fits, whole: false, kind: 1};
      var scale = Math.ceil(least);
      var pw = Math.min(w, Math.floor(vw / scale)), ph = Math.min(h, Math.floor(vh / scale));
      var px = x, py = y;
      if (!page.fresh && page.aim) {
        // The middle the player last had on show stays in the middle, as near as it can: a
        // phone turned and back shows what it showed, a moved window keeps its place.
        px = Math.round(page.aim[0] - pw / 2);
        py = Math.round(page.aim[1] - ph / 2);
      }
      px = Math.min(Math.max(px, x), x + w - pw);
      py = Math.min(Math.max(py, y), y + h - ph);
      return {x: px, y: py, w: pw, h: ph, scale: scale, whole: true, kind: 0};
    },

    // Device pixels for n screen pixels at scale, never more than the scale gives.
    deviceSize: function(n, scale) { return Math.floor(n * scale + 1e-6); },

    // The picture and the page's controls: the controls go in a bar along the top or bottom
    // or down a side, never over the picture; of the two, the one that shows more, larger,
    // and with a tie the one that leaves the picture in the page's middle.
    fit: function() {
      var page = SapperPage;
      var ratio = window.devicePixelRatio || 1;
      page.ratio = ratio;
      var W = Math.max(1, window.innerWidth), H = Math.max(1, window.innerHeight);
      var coarse = window.matchMedia('(pointer: coarse)').matches;
      var bar = page.element('bar');
      var best = null;
      ['row', 'column'].forEach(function(kind) {
        bar.className = kind;
        var b = bar.getBoundingClientRect();
        var aw = kind === 'row' ? W : W - b.width, ah = kind === 'row' ? H - b.height : H;
        var p = page.plan(aw, ah, ratio, coarse);
        var cw = page.deviceSize(p.w, p.scale) / ratio, ch = page.deviceSize(p.h, p.scale) / ratio;
        var left = (W - cw) / 2, top = (H - ch) / 2;
        // Out of the bar's way, on the side away from it.
        if (kind === 'row' && b.top < H / 2) top = Math.max(top, b.bottom);
        if (kind === 'row' && b.top >= H / 2) top = Math.min(top, b.top - ch);
        if (kind === 'column' && b.left < W / 2) left = Math.max(left, b.right);
        if (kind === 'column' && b.left >= W / 2) left = Math.min(left, b.left - cw);
        p.bar = kind;
        p.left = Math.max(0, left);
        p.top = Math.max(0, top);
        p.centred = Math.abs(2 * left + cw - W) < 1 && Math.abs(2 * top + ch - H) < 1;
        var same = best && p.kind === best.kind && p.scale === best.scale;
        if (!best || p.kind > best.kind || (p.kind === best.kind && p.scale > best.scale) ||
            (same && p.w * p.h > best.w * best.h) ||
            (same && p.w * p.h === best.w * best.h && p.centred && !best.centred)) {
          best = p;
        }
      });
      bar.className = best.bar;
      var under = SapperTouch.finger !== null && page.sent && page.last && page.sent[2];
      if (page.fresh || !page.aim) page.aim = [best.x + best.w / 2, best.y + best.h / 2];
      page.fresh = false;
      var a = page.area;
      var x = best.x, y = best.y, w = best.w, h = best.h, scale = best.scale;
      page.shown = {x: x, y: y, w: w, h: h, scale: scale, whole: best.whole,
                    panX: Math.max(0, a.x1) < x || Math.min(639, a.x2) >= x + w,
                    panY: Math.max(0, a.y1) < y || Math.min(479, a.y2) >= y + h};
      var v = page.view;
      var bw = page.deviceSize(w, scale), bh = page.deviceSize(h, scale);
      if (v.width !== bw || v.height !== bh) {
        v.width = bw;
        v.height = bh;
      }
      v.style.width = (bw / ratio) + 'px';
      v.style.height = (bh / ratio) + 'px';
      v.style.left = best.left + 'px';
      v.style.top = best.top + 'px';
      if (under) page.holdPointer();
      // For the page's test: what is on show, at how many CSS pixels a screen pixel, and
      // the page this fit was for.
      v.dataset.part = [x, y, w, h].join(' ');
      v.dataset.scale = String(bw / ratio / w);
      v.dataset.fitFor = W + 'x' + H + '@' + ratio + (coarse ? ' coarse' : '');
      page.render();
    },

    // The part on show, from the whole screen, or of it the screen rows first to end:
    // crisp at a whole scale; otherwise first to the next whole scale above, nearest, then
    // down to the size, smoothed. Nothing while the page is hidden: it is all drawn when it
    // shows again.
    behind: false,
    render: function(first, end) {
      var page = SapperPage, s = page.shown, v = page.view, ctx = page.viewContext;
      if (!ctx) return;
      var all = first === undefined;
      if (document.hidden || (page.behind && !all)) {
        page.behind = true;
        return;
      }
      if (all) page.behind = false;
      var top = all ? s.y : Math.max(first, s.y), bottom = all ? s.y + s.h : Math.min(end, s.y + s.h);
      if (top >= bottom) return;
      var k = v.height / s.h;  // device pixels a screen row
      if (s.whole) {
        ctx.imageSmoothingEnabled = false;
        ctx.drawImage(page.canvas, s.x, top, s.w, bottom - top, 0, (top - s.y) * k, v.width,
                      (bottom - top) * k);
        return;
      }
      var up = Math.ceil(s.scale);
      var big = page.big || (page.big = document.createElement('canvas'));
      if (big.width !== s.w * up || big.height !== s.h * up) {
        big.width = s.w * up;
        big.height = s.h * up;
        top = s.y;
        bottom = s.y + s.h;
      }
      // The smoothing reaches past a row: its neighbours are drawn with it, and only the
      // rows that changed are kept.
      var from = Math.max(s.y, top - 2), to = Math.min(s.y + s.h, bottom + 2);
      var bctx = big.getContext('2d', {alpha: false});
      bctx.imageSmoothingEnabled = false;
      bctx.drawImage(page.canvas, s.x, from, s.w, to - from, 0, (from - s.y) * up, big.width,
                     (to - from) * up);
      var y0 = Math.floor((top - s.y) * k), y1 = Math.ceil((bottom - s.y) * k);
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, y0, v.width, y1 - y0);
      ctx.clip();
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(big, 0, (from - s.y) * up, big.width, (to - from) * up, 0, (from - s.y) * k,
                    v.width, (to - from) * k);
      ctx.restore();
    },

    // Calls handler at each change of a media query; older Safari has only addListener.
    onChange: function(query, handler) {
      if (query.addEventListener) query.addEventListener('change', handler);
      else query.addListener(handler);
    },
    offChange: function(query, handler) {
      if (query.removeEventListener) query.removeEventListener('change', handler);
      else query.removeListener(handler);
    },

    // A change of the device pixel ratio comes with no resize when a page zooms in some
    // ways: a query for the ratio now tells when it stops holding.
    watchRatio: function() {
      var page = SapperPage;
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      var changed = function() {
        page.offChange(query, changed);
        page.checkRatio();
        page.watchRatio();
      };
      page.onChange(query, changed);
    },

    // An emulated display changes the ratio with no event at all: the program looks again
    // whenever a wait of its ends.
    checkRatio: function() {
      var page = SapperPage;
      if (page.screenShown && (window.devicePixelRatio || 1) !== page.ratio) page.fit();
    },

    // A page position as a screen pixel of the part on show; beyond an edge of the picture
    // it is that edge's. While Right Shift is held, a finger within band CSS pixels of an
    // edge counts as on it, so the edge's column, which the view move needs, can be touched;
    // without the key the band is play like the rest (the "x" of a window at the top).
    // raw: where the picture's scale puts it, before the edges and a held finger's offset.
    toScreen: function(cx, cy, band, raw) {
      var page = SapperPage, s = page.shown;
      var r = page.view.getBoundingClientRect();
      var fx = (cx - r.left) / r.width, fy = (cy - r.top) / r.height;
      if (band && (page.shiftHeld || page.shiftTouched)) {
        var ex = cx - r.left < band ? -1 : r.right - cx < band ? 1 : 0;
        var ey = cy - r.top < band ? -1 : r.bottom - cy < band ? 1 : 0;
        // The view move widens or moves the picture under a finger resting on its edge:
        // within the band of where it found the edge, the finger stays on it.
        var e = page.edges;
        if (ex || ey) {
          page.edges = [ex, ey, cx, cy];
        } else if (e && Math.abs(cx - e[2]) < band && Math.abs(cy - e[3]) < band) {
          ex = e[0];
          ey = e[1];
        }
        if (ex) fx = ex < 0 ? 0 : 1;
        if (ey) fy = ey < 0 ? 0 : 1;
      }
      if (raw) return [s.x + Math.floor(fx * s.w), s.y + Math.floor(fy * s.h)];
      var h = band && page.hold || [0, 0];
      var x = s.x + Math.min(s.w - 1, Math.max(0, Math.floor(fx * s.w) + h[0]));
      var y = s.y + Math.min(s.h - 1, Math.max(0, Math.floor(fy * s.h) + h[1]));
      return [x, y];
    },

    // A refit (a phone turned) under a finger's press: the finger goes on from the screen
    // pixel it pressed, not the one its page position falls on now, so a drag goes on from
    // where it was.
    hold: null,  // screen pixels added to a pressing finger's place, until it lifts
    holdPointer: function() {
      var page = SapperPage;
      var p = page.toScreen(page.last[0], page.last[1], page.last[2], true);
      page.hold = [page.sent[0] - p[0], page.sent[1] - p[1]];
    },

    // The pointer to the game: a page position with the buttons held.
    send: function(cx, cy, buttons, band) {
      var page = SapperPage;
      page.last = [cx, cy, band];
      var p = page.toScreen(cx, cy, band);
      page.buttons = buttons;
      page.sent = [p[0], p[1], buttons];
      page.push([1, p[0], p[1], buttons]);
    },

    // A part of a larger area moves while Right Shift is held (the keyboard's or the
    // page's key) with every button up and the pointer near its edge; the pointer goes with
    // it. Never without the key: a lifted finger stays the pointer where it was, and a mouse
    // may rest anywhere.
    pan: function() {
      var page = SapperPage, s = page.shown;
      if (!(page.shiftHeld || page.shiftTouched)) return;
      if (!page.screenShown || !page.last || page.buttons || !(s.panX || s.panY)) return;
      var r = page.view.getBoundingClientRect();
      var cx = page.last[0], cy = page.last[1], edge = 24, step = 8;
      var dx = 0, dy = 0;
      if (s.panX && cx - r.left < edge) dx = -step;
      if (s.panX && r.right - cx < edge) dx = step;
      if (s.panY && cy - r.top < edge) dy = -step;
      if (s.panY && r.bottom - cy < edge) dy = step;
      if (!dx && !dy) return;
      var a = page.area;
      var x = Math.min(Math.max(s.x + dx, Math.max(0, a.x1)), Math.min(639, a.x2) + 1 - s.w);
      var y = Math.min(Math.max(s.y + dy, Math.max(0, a.y1)), Math.min(479, a.y2) + 1 - s.h);
      if (x === s.x && y === s.y) return;
      page.aim = [x + s.w / 2, y + s.h / 2];
      page.fit();
      page.send(cx, cy, 0, page.last[2]);
    },

    // The mouse. Only a press on the picture is the game's, and a press seen there: after
    // the page lost the focus, a button still held when the pointer comes back is no press.
    pointer: function(e) {
      var page = SapperPage;
      if (!page.screenShown) return;
      if (e.pointerType === 'touch') {
        SapperTouch.event(e);
        return;
      }
      var buttons = e.buttons & 7;
      var change = e.type === 'pointerdown' || (e.type === 'pointermove' && e.button >= 0);
      if (!(change && e.target === page.view)) buttons &= page.buttons;
      page.send(e.clientX, e.clientY, buttons, 0);
    },

    // Any mouse event's reading of the buttons: one the game holds that it shows up ends
    // there, whatever events the engine left out (WebKit loses a release after its own
    // menu).
    settle: function(e) {
      var page = SapperPage, held = page.buttons & e.buttons;
      if (!page.screenShown || SapperTouch.finger !== null || !page.last || held === page.buttons) return;
      page.send(page.last[0], page.last[1], held, 0);
    },

    // Right Shift, from the keyboard or the page's key for fingers.
    setShift: function(which, held) {
      var page = SapperPage;
      var before = page.shiftHeld || page.shiftTouched;
      page[which] = held;
      var now = page.shiftHeld || page.shiftTouched;
      if (!now) page.edges = null;
      page.panWhileShift();
      if (page.screenShown && now !== before) page.push([now ? 2 : 3, page.rightShiftCode, 0]);
    },

    // The keyboard's cursor, while it shows: a part of a larger area on show moves to keep
    // the cursor's cell in view, a cell from its edge where the area reaches that far. The
    // pointer is not sent again: a mouse that did not move is no move for the game, which
    // would take the cursor away.
    cursor: null,
    follow: function() {
      var page = SapperPage, s = page.shown, a = page.area, c = page.cursor, margin = 17;
      if (!c || !(s.panX || s.panY)) return;
      if (c.x1 < a.x1 || c.y1 < a.y1 || c.x2 > a.x2 || c.y2 > a.y2) return;  // under a dialog
      var x = s.x, y = s.y;
      if (c.x1 < s.x) x = c.x1 - margin;
      if (c.x2 >= s.x + s.w) x = c.x2 + 1 + margin - s.w;
      if (c.y1 < s.y) y = c.y1 - margin;
      if (c.y2 >= s.y + s.h) y = c.y2 + 1 + margin - s.h;
      if (x === s.x && y === s.y) return;
      page.aim = [x + s.w / 2, y + s.h / 2];
      page.fit();
    },

    // The pan looks at the pointer at a rate, only while Right Shift is held.
    panTimer: 0,
    panWhileShift: function() {
      var page = SapperPage, held = page.shiftHeld || page.shiftTouched;
      if (held && !page.panTimer) page.panTimer = setInterval(page.pan, 50);
      if (!held && page.panTimer) {
        clearInterval(page.panTimer);
        page.panTimer = 0;
      }
    },

    toggleFullScreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    // The machine's key codes, in the order of its Key (platform/input_event.h).
    keyCodes: {
      Enter: 1, Escape: 2, Backspace: 3, Tab: 4, ' ': 5, ArrowLeft: 6, ArrowRight: 7,
      ArrowUp: 8, ArrowDown: 9, Home: 10, End: 11, PageUp: 12, PageDown: 13, Insert: 14,
      Delete: 15, F1: 16, F2: 17, F3: 18, F4: 19, F5: 20, F6: 21, F7: 22, F8: 23, F9: 24,
      F10: 25, F11: 26, F12: 27
    },
    rightShiftCode: 29,

    key: function(e) {
      var page = SapperPage;
      // Enter and Space on a control of the page are the control's, which the browser
      // presses; the game never sees them.
      if ((e.key === 'Enter' || e.key === ' ') && e.target.closest && e.target.closest('button')) {
        return;
      }
      // At the greeting the text panel is the page's one place: Tab keeps the focus there,
      // so Tab and Enter never reach the browser's own controls.
      if (e.key === 'Tab' && !page.screenShown && page.enterWaiter) {
        e.preventDefault();
        page.element('console').focus();
        return;
      }
      if (e.code === 'ShiftRight' || (e.key === 'Shift' && e.location === 2)) {
        page.setShift('shiftHeld', e.type === 'keydown');
        return;
      }
      var k = page.keyCodes[e.key] || 0;
      // Tab and the function keys stay the browser's too: focus, reload, full screen.
      var browsers = e.key === 'Tab' || /^F[0-9]+$/.test(e.key);
      if (e.type !== 'keydown') {
        if (k && page.screenShown) page.push([3, k]);
        return;
      }
      // Alt+Enter is the page's, as on the desktop: the game never sees that Enter.
      if (e.key === 'Enter' && e.altKey) {
        e.preventDefault();
        if (!e.repeat) page.toggleFullScreen();
        return;
      }
      var c = 0, text = 0;
      if (e.key === 'Enter') c = 13;
      else if (e.key === 'Escape') c = 27;
      else if (e.key === 'Backspace') c = 8;
      else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
        var code = e.key.charCodeAt(0);
        if (code >= 32 && code < 127) text = code;
      }
      if (!k && !c && !text) return;
      if (page.screenShown) {
        if (k || c) page.push([2, k, c]);
        if (text) page.push([5, text]);
        if (!browsers) e.preventDefault();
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
    page.view = page.element('view');
    page.viewContext = page.view.getContext('2d', {alpha: false});
    page.fit();
    window.addEventListener('resize', page.fit);
    // A finger's page and a mouse's fit differently; the change comes with no resize.
    page.onChange(window.matchMedia('(pointer: coarse)'), page.fit);
    document.addEventListener('fullscreenchange', page.fit);
    document.addEventListener('visibilitychange', function() {
      if (!document.hidden && page.behind) page.render();
    });
    page.watchRatio();
    var controls = function(e) { return e.target.closest && e.target.closest('.control'); };
    var pointer = function(e) {
      if (controls(e)) return;
      // No capture: the page's own listeners follow a drag past the picture, and a button
      // added out there is no press of the game's.
      if (e.type === 'pointerdown' && e.target === page.view) e.preventDefault();
      page.pointer(e);
    };
    ['pointerdown', 'pointermove', 'pointerup'].forEach(function(type) {
      document.addEventListener(type, pointer);
    });
    ['mousedown', 'mouseup', 'click', 'auxclick', 'contextmenu', 'pointerover'].forEach(function(type) {
      document.addEventListener(type, page.settle, true);
    });
    document.addEventListener('pointercancel', function(e) {
      if (!page.screenShown) return;
      if (e.pointerType === 'touch' && !SapperTouch.cancel(e)) return;
      page.buttons = 0;
      page.push([4]);
    });
    // While the game runs, no menu of the page's: a right click or a finger held is play.
    document.addEventListener('contextmenu', function(e) {
      if (page.screenShown) e.preventDefault();
    });
    window.addEventListener('keydown', page.key);
    window.addEventListener('keyup', page.key);
    // A lost focus lets every key go (the machine's own Right Shift with it, at the event
    // below): the key's release goes elsewhere.
    window.addEventListener('blur', function() {
      page.shiftHeld = false;
      page.shiftTouched = false;
      page.element('shift').classList.remove('held');
      page.panWhileShift();
      if (!page.screenShown) return;
      SapperTouch.reset();
      page.buttons = 0;
      page.push([4]);
    });
    var full = page.element('full');
    full.addEventListener('click', function(e) {
      e.stopPropagation();
      page.toggleFullScreen();
    });
    var shift = page.element('shift');
    var shiftDown = function(e) {
      e.preventDefault();
      if (e.type === 'pointerdown') shift.setPointerCapture(e.pointerId);
      page.setShift('shiftTouched', e.type === 'pointerdown');
      shift.classList.toggle('held', page.shiftTouched);
    };
    ['pointerdown', 'pointerup', 'pointercancel'].forEach(function(type) {
      shift.addEventListener(type, shiftDown);
    });
    // Pressed from the keyboard (a click with no pointer), the key stays down until the next.
    shift.addEventListener('click', function(e) {
      if (e.detail !== 0) return;
      page.setShift('shiftTouched', !page.shiftTouched);
      shift.classList.toggle('held', page.shiftTouched);
    });
    // A click answers a wait only when it was pressed during it: the click on the window's
    // "x" that ended the game comes after its release, and the farewell is waiting by then.
    var pressedWaiting = false;
    document.addEventListener('pointerdown', function() {
      pressedWaiting = !!page.enterWaiter && !page.screenShown;
    });
    document.addEventListener('click', function(e) {
      if (pressedWaiting && page.enterWaiter && !page.screenShown) page.answer();
      pressedWaiting = false;
    });
  },

  sapper_web_show_screen__deps: ['$SapperPage'],
  sapper_web_show_screen: function(shown) {
    var page = SapperPage;
    page.screenShown = !!shown;
    page.queue = [];
    page.buttons = 0;
    SapperTouch.reset();
    page.element('console').hidden = page.screenShown;
    page.element('screen').hidden = !page.screenShown;
    document.documentElement.classList.toggle('playing', page.screenShown);
    if (page.screenShown) {
      page.fit();
      // The keys go to the picture, which shows when it has the focus.
      page.view.focus();
      // Right Shift may already be down when the screen comes up.
      if (page.shiftHeld) page.queue.push([2, page.rightShiftCode, 0]);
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
    // Only the rows that changed are drawn again, so a timer's tick repaints the timer's
    // rows and not the page.
    page.render(first, first + count);
    if (!page.pictured) {
      page.pictured = true;
      performance.mark('sapperfield-first-picture');
    }
  },

  sapper_web_show_pointer__deps: ['$SapperPage'],
  sapper_web_show_pointer: function(visible) {
    SapperPage.view.style.cursor = visible ? 'default' : 'none';
  },

  sapper_web_show_area__deps: ['$SapperPage'],
  sapper_web_show_area: function(x1, y1, x2, y2) {
    var a = SapperPage.area;
    // Another size is another window or dialog, shown from its own top-left corner; the
    // same size is the same one moved.
    if (x2 - x1 !== a.x2 - a.x1 || y2 - y1 !== a.y2 - a.y1) SapperPage.fresh = true;
    SapperPage.area = {x1: x1, y1: y1, x2: x2, y2: y2};
    SapperPage.fit();
    SapperPage.follow();
  },

  sapper_web_show_cursor__deps: ['$SapperPage'],
  sapper_web_show_cursor: function(shown, x1, y1, x2, y2) {
    SapperPage.cursor = shown ? {x1: x1, y1: y1, x2: x2, y2: y2} : null;
    SapperPage.follow();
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

  // Until input arrives or, unless ms is negative, ms have passed.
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
        SapperPage.checkRatio();
        wakeUp();
      };
      if (ms >= 0) timer = setTimeout(SapperPage.wake, ms);
    });
  },

  // For a screen reader: the live region speaks each change (a repeat is made to differ, or
  // it would not be spoken again), and the picture's text says where the cursor is.
  sapper_web_announce__deps: ['$SapperPage'],
  sapper_web_announce: function(text, length) {
    var live = SapperPage.element('live'), t = UTF8ToString(text, length);
    live.textContent = live.textContent === t ? t + '\u00a0' : t;
  },
  sapper_web_describe__deps: ['$SapperPage'],
  sapper_web_describe: function(text, length) {
    SapperPage.element('view').setAttribute('aria-label', 'The Sapperfield game, cursor on ' +
        UTF8ToString(text, length) + '. I tells the mines left and the time.');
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
      var panel = SapperPage.element('console');
      panel.classList.add('waiting');
      if (!panel.hidden) panel.focus();
    });
  },

  // The text of the replay the page was asked to play (its address after ?replay=), which
  // the loader fetched before the program started; 0 when there is none.
  sapper_web_replay_text__deps: ['$stringToNewUTF8'],
  sapper_web_replay_text: function() {
    var text = window.sapperReplay;
    window.sapperReplay = null;
    return typeof text === 'string' ? stringToNewUTF8(text) : 0;
  },

  sapper_web_ended__deps: ['$SapperPage'],
  sapper_web_ended: function(status) {
    // For the page's tests: how the program ended (2, a replay that went another way).
    document.documentElement.setAttribute('data-exit-status', String(status));
    SapperPage.element('ended').hidden = false;
    SapperPage.element('help').hidden = true;
    // Where the keyboard and a screen reader go next, and on a small page in sight.
    SapperPage.element('again').focus();
  },

  // Suspends the program for good.
  sapper_web_stop: function() {
    Asyncify.handleSleep(function() {});
  },
});
