// Fingers on the page's picture, as the game's mouse. The first finger on the picture drives
// the pointer: its touch is a left press, its lift the release, so a tap opens and a drag
// of the title bar moves the window. Held still, the press turns into a right press in one
// change (never through a release, which would open the cell), and its lift flags. A second
// finger while the first presses makes the press one of both buttons where the first is;
// lifting either ends it. While a finger holds the page's Right Shift key, the driving
// finger moves the pointer and presses nothing.
mergeInto(LibraryManager.library, {
  $SapperTouch__deps: ['$SapperPage'],
  $SapperTouch: {
    kHoldMs: 450,   // held this long, a press turns right
    kStill: 10,     // CSS pixels a finger may drift and still count as held still
    kEdgeBand: 12,  // CSS pixels from the picture's edge that count as on it, under Right Shift

    finger: null,   // the driving finger's pointerId
    others: 0,      // the fingers added to it
    start: null,
    buttons: 0,
    timer: 0,

    reset: function() {
      var t = SapperTouch;
      clearTimeout(t.timer);
      t.finger = null;
      t.others = 0;
      t.buttons = 0;
      SapperPage.hold = null;
      SapperPage.edges = null;
    },

    send: function(e) {
      var t = SapperTouch;
      SapperPage.send(e ? e.clientX : SapperPage.last[0], e ? e.clientY : SapperPage.last[1],
                      t.buttons, t.kEdgeBand);
    },

    turnRight: function() {
      var t = SapperTouch;
      if (t.finger === null || t.buttons !== 1) return;
      t.buttons = 2;
      t.send(null);
      // The cue: a short buzz where there is one, and the picture's outline lit.
      if (navigator.vibrate) navigator.vibrate(25);
      var view = SapperPage.view;
      view.classList.add('held');
      setTimeout(function() { view.classList.remove('held'); }, 200);
    },

    event: function(e) {
      var t = SapperTouch, page = SapperPage;
      e.preventDefault();
      if (e.type === 'pointerdown') {
        if (e.target !== page.view) return;
        if (t.finger === null) {
          page.hold = null;
          page.edges = null;
          t.finger = e.pointerId;
          t.others = 0;
          t.start = [e.clientX, e.clientY];
          t.buttons = page.shiftTouched ? 0 : 1;
          t.send(e);
          if (t.buttons) t.timer = setTimeout(t.turnRight, t.kHoldMs);
        } else if (e.pointerId !== t.finger) {
          ++t.others;
          clearTimeout(t.timer);
          // The chord, at the first finger; a finger added to a right press changes nothing.
          if (t.buttons === 1) {
            t.buttons = 3;
            t.send(null);
          }
        }
        return;
      }
      if (e.pointerId !== t.finger) {
        // An added finger lifted: the chord ends, and the first finger presses no more.
        if (e.type === 'pointerup' && t.others > 0) {
          --t.others;
          if (t.buttons === 3) {
            t.buttons = 0;
            t.send(null);
          }
        }
        return;
      }
      if (e.type === 'pointermove') {
        var dx = e.clientX - t.start[0], dy = e.clientY - t.start[1];
        if (dx * dx + dy * dy > t.kStill * t.kStill) clearTimeout(t.timer);
        t.send(e);
        return;
      }
      // The driving finger lifted.
      clearTimeout(t.timer);
      t.buttons = 0;
      t.send(e);
      t.finger = null;
    },

    // True when the cancelled touch was the game's: the press then ends on nothing.
    cancel: function(e) {
      var t = SapperTouch;
      if (e.pointerId !== t.finger && !(t.others > 0 && t.buttons === 3)) return false;
      t.reset();
      return true;
    },
  },
});
