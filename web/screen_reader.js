'use strict';
// What the program's screen says, for a screen reader: the program draws only pixels, so it
// hands over the texts it draws (see ScreenTextsJson). The canvas carries them all as its
// label; a visually hidden live region speaks what changed: the new texts of a screen, a
// result, a message, or the menu item the highlight moved to.
(() => {
  const SELECTED = { ru: 'выбрано', en: 'selected', lt: 'pasirinkta' };

  let region = null;  // the live region
  let heard = new Set();  // serials of the texts already shown
  let highlighted = null;  // serial of the highlighted text last shown
  let alternate = false;

  function setUp() {
    const canvas = document.getElementById('screen');
    // An application: a screen reader passes the keys through to the program.
    canvas.setAttribute('role', 'application');
    region = document.createElement('div');
    region.id = 'screen-text';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    // Out of sight, but not out of the accessibility tree (as display: none would be).
    Object.assign(region.style, {
      position: 'absolute', width: '1px', height: '1px', margin: '-1px', padding: '0',
      overflow: 'hidden', clip: 'rect(0 0 0 0)', clipPath: 'inset(50%)', whiteSpace: 'nowrap',
      border: '0',
    });
    document.body.appendChild(region);
    return canvas;
  }

  function spoken(text) {
    if (!text.selected) return text.text.trim();
    const word = SELECTED[document.documentElement.lang] || SELECTED.en;
    return `${text.text.trim()} (${word})`;
  }

  // Texts one after another, each ended as a sentence unless it ends so already.
  function sentences(parts) {
    return parts.map((part, k) => (k === parts.length - 1 || /[.!?:]$/.test(part) ? part : part + '.'))
        .join(' ');
  }

  // The live region repeats itself only if its content changes: the same message twice in a
  // row differs by a trailing no-break space.
  function announce(parts) {
    if (!parts.length) return;
    alternate = !alternate;
    region.textContent = sentences(parts) + (alternate ? '\u00a0' : '');
  }

  const canvas = setUp();
  window.oltScreenReader = {
    // texts: [{text, x, y, width, height, serial, selected}] in reading order.
    show(texts) {
      const said = texts.filter((text) => text.text.trim() !== '');
      // A screen without a word (the opening picture as it starts) is named by the program's name.
      canvas.setAttribute('aria-label', said.length ? said.map(spoken).join(', ') : 'OLT');
      const fresh = said.filter((text) => !heard.has(text.serial));
      const chosen = said.find((text) => text.selected);
      const parts = fresh.map(spoken);
      if (chosen && chosen.serial !== highlighted && !fresh.includes(chosen)) {
        parts.push(chosen.text.trim());
      }
      heard = new Set(said.map((text) => text.serial));
      highlighted = chosen ? chosen.serial : null;
      announce(parts);
    },
    // A new run: its texts are numbered afresh.
    reset() {
      heard = new Set();
      highlighted = null;
    },
  };
})();
