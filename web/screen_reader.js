'use strict';
// What the program's screen says, for a screen reader: the program draws only pixels, so it
// hands over the texts it draws (see ScreenTextsJson). The canvas carries them all as its
// label and the screen's hint as its description; a visually hidden live region speaks what
// changed: the new texts of a screen with its hint, a result, a message, or the menu item the
// highlight moved to.
(() => {
  const SELECTED = { ru: 'выбрано', en: 'selected', lt: 'pasirinkta' };
  // The language choice names each language in itself: each is read in its own voice.
  const LANGUAGE_OF_NAME = { Русский: 'ru', English: 'en', Lietuvių: 'lt' };

  let region = null; // the live region
  let heard = new Set(); // serials of the texts already shown
  let highlighted = null; // serial of the highlighted text last shown
  let hintHeard = '';
  let alternate = false;

  function setUp() {
    const canvas = document.getElementById('screen');
    // An application: a screen reader passes the keys through to the program.
    canvas.setAttribute('role', 'application');
    region = document.createElement('div');
    region.id = 'screen-text';
    region.className = 'unseen';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    (document.querySelector('main') || document.body).appendChild(region);
    return canvas;
  }

  function spoken(text) {
    if (!text.selected) return text.text.trim();
    const word = SELECTED[document.documentElement.lang] || SELECTED.en;
    return `${text.text.trim()} (${word})`;
  }

  // The screen breaks words at its line ends with a hyphen: read, they are whole again.
  function joined(texts) {
    const out = [];
    for (const text of texts) {
      const last = out[out.length - 1];
      if (last && /[A-Za-zА-я]-$/.test(last.text.trim()) && /^\s*[a-zа-я]/.test(text.text)) {
        out[out.length - 1] = { ...last, text: last.text.trim().slice(0, -1) + text.text.trim() };
      } else {
        out.push(text);
      }
    }
    return out;
  }

  // A page's lines run on as its sentences do: a line that ends neither a sentence nor a
  // heading (a line in capitals, such as HELP) goes on in the next.
  const HEADING = /^[^a-zа-яё]*$/;
  function paragraphs(texts) {
    const out = [];
    for (const text of texts) {
      const last = out[out.length - 1];
      const lastText = last ? last.text.trim() : '';
      if (
        last &&
        !/[.!?:]$/.test(lastText) &&
        !HEADING.test(lastText) &&
        !HEADING.test(text.text)
      ) {
        out[out.length - 1] = { ...last, text: lastText + ' ' + text.text.trim() };
      } else {
        out.push(text);
      }
    }
    return out;
  }

  // Texts one after another, each ended as a sentence unless it ends so already.
  function sentences(parts) {
    return parts.map((part, k) =>
      k === parts.length - 1 || /[.!?:]$/.test(part) ? part : part + '.',
    );
  }

  // The live region repeats itself only if its content changes: the same message twice in a
  // row differs by a trailing no-break space. A language's name is marked with its language.
  function announce(parts, hint) {
    if (!parts.length && !hint) return;
    alternate = !alternate;
    const said = sentences(hint ? [...parts, hint] : parts);
    region.replaceChildren();
    said.forEach((part, k) => {
      if (k) region.append(' ');
      // The hint is the page's own words, in English whatever language the program speaks.
      const isHint = hint && k === said.length - 1;
      const name = part.replace(/ \(.*\)\.?$/, '').replace(/\.$/, '');
      const lang = isHint ? 'en' : LANGUAGE_OF_NAME[name];
      if (!lang) return region.append(part);
      const span = document.createElement('span');
      span.lang = lang;
      span.textContent = part;
      region.append(span);
    });
    if (alternate) region.append('\u00a0');
  }

  const canvas = setUp();
  window.oltScreenReader = {
    // texts: [{text, x, y, width, height, serial, selected}] in reading order.
    // how.result: a result screen, read result first, then the number asked, then the question.
    // how.page: a page of running text (help, about), read as its sentences.
    show(texts, how = {}) {
      let said = joined(texts.filter((text) => text.text.trim() !== ''));
      if (how.page) said = paragraphs(said);
      if (how.result && said.length > 1) said = [...said.slice(1).reverse(), said[0]];
      // A screen without a word (the opening picture as it starts) is named by the program's name.
      canvas.setAttribute('aria-label', said.length ? said.map(spoken).join(', ') : 'OLT');
      const fresh = said.filter((text) => !heard.has(text.serial));
      const chosen = said.find((text) => text.selected);
      // A result is read whole: the number asked with it.
      const parts = (how.result && fresh.length ? said : fresh).map(spoken);
      if (chosen && chosen.serial !== highlighted && !fresh.includes(chosen)) {
        parts.push(chosen.text.trim());
      }
      heard = new Set(said.map((text) => text.serial));
      highlighted = chosen ? chosen.serial : null;
      // The keys of a new kind of screen are said once, after its texts.
      const hintElement = document.getElementById('hint');
      const hint = hintElement ? hintElement.textContent : '';
      const newHint = hint && hint !== hintHeard && fresh.length ? hint : '';
      if (fresh.length) hintHeard = hint;
      announce(parts, newHint);
    },
    // A new run: its texts are numbered afresh.
    reset() {
      heard = new Set();
      highlighted = null;
      hintHeard = '';
    },
  };
})();
