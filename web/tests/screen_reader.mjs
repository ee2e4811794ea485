import { spawnSync } from 'node:child_process';

import { STEP_TIMEOUT_MS, settle, typeScript } from './driver.mjs';

// --- The screen reader: the screen's texts in the accessibility tree ------------------------
// What the page says beside the picture must be what `olt --headless --text` prints for the
// same keys: the canvas's label holds every text, the highlighted item marked, and the live
// region speaks what the last key changed.
export const SELECTED = { ru: 'выбрано', en: 'selected', lt: 'pasirinkta' };
// A new kind of screen is told with the keys it takes (its hint), after its texts.
export const SCREEN_READER_CASES = [
  // A new menu reads all its items, the highlighted one marked.
  {
    name: 'main-menu',
    script: '{Enter}',
    lang: 'en',
    live: (t, lines, hint) => sentences([...t, hint]),
  },
  // A move reads only the item the highlight moved to.
  {
    name: 'menu-move',
    script: '{Enter}{Down}',
    lang: 'en',
    live: (t, lines) => highlightedOf(lines),
  },
  // The language choice has no words but its flags, named by their languages.
  {
    name: 'language-choice',
    script: '{Down}',
    lang: 'en',
    live: (t, lines, hint) => sentences([...t, hint]),
    named: { Русский: 'ru', English: 'en', Lietuvių: 'lt' },
  },
  {
    name: 'language-choice-move',
    script: '{Down}{Left}',
    lang: 'en',
    live: (t, lines) => highlightedOf(lines),
  },
  {
    name: 'main-menu-russian',
    script: '{Left}{Enter}',
    lang: 'ru',
    live: (t, lines, hint) => sentences([...t, hint]),
  },
  {
    name: 'main-menu-lithuanian',
    script: '{Right}{Enter}{Up}',
    lang: 'lt',
    live: (t, lines) => highlightedOf(lines),
  },
  // A result reads the result first, then the number asked, then the question.
  {
    name: 'translation-result',
    script: '{Enter}{Enter}{Enter}{Enter}17{Enter}',
    lang: 'en',
    order: (t) => [...t.slice(1).reverse(), t[0]],
    live: (t, lines, hint) =>
      sentences(['1111', '17', 'Press Esc to exit or any key to continue...', hint]),
    holds: ['1111'],
  },
  // Help reads its words whole where the screen breaks them with a hyphen, and its lines run
  // on as its sentences do: a full stop only where a sentence or a heading ends.
  {
    name: 'help-hyphens',
    script: '{Enter}{Down}{Down}{Enter}',
    lang: 'en',
    join: true,
    reads: [
      'HELP',
      'TRANSLATION:',
      'When you see translation menu you can choose your "purpose" system and then your' +
        " number's system. Now you can input a number. When you finish your work press Esc." +
        ' If you are in the main menu and want to come back - select RETURN option.',
      'CALCULATION:',
      'When you see calculation menu select a necessary action and a system. Now you can' +
        ' input a number.',
      'CONTROL:',
      'You can control the menu with arrows, ENTER - to choose, Esc - to exit.',
    ],
    live: (t, lines, hint) => sentences([...t, hint]),
  },
  // A message reads the message, and again when the same one comes twice.
  {
    name: 'rejected-twice',
    script: '{Enter}{Enter}{Enter}{Enter}19{Enter}',
    again: '19{Enter}',
    lang: 'en',
    live: (t) => sentences(t),
  },
];

// Texts read one after another: each ends as a sentence unless it ends so already.
export function sentences(parts) {
  return parts
    .map((part, k) => (k === parts.length - 1 || /[.!?:]$/.test(part) ? part : part + '.'))
    .join(' ');
}

export function headlessTexts(olt, script) {
  const run = spawnSync(olt, ['--headless', '--keys', script, '--text'], { encoding: 'utf8' });
  if (run.error) throw run.error;
  return run.stdout.split('\n').filter((line) => line !== '');
}

// Lines whose word the screen breaks with a hyphen, read whole.
export function joinedWords(texts) {
  const out = [];
  for (const text of texts) {
    if (out.length && /[A-Za-z]-$/.test(out[out.length - 1]) && /^[a-z]/.test(text)) {
      out[out.length - 1] = out[out.length - 1].slice(0, -1) + text;
    } else {
      out.push(text);
    }
  }
  return out;
}

export function highlightedOf(lines) {
  const line = lines.find((text) => text.startsWith('> '));
  return line ? line.slice(2).trim() : null;
}

// The lines of --text as the page speaks them: the "> " mark becomes the language's word.
export function spokenTexts(lines, lang) {
  return lines.map((line) =>
    line.startsWith('> ') ? `${line.slice(2).trim()} (${SELECTED[lang]})` : line.trim(),
  );
}

export async function readerView(page) {
  return page.evaluate(() => {
    const region = document.getElementById('screen-text');
    return {
      hint: document.getElementById('hint').textContent,
      described: document.getElementById(window.olt.canvas.getAttribute('aria-describedby'))
        ?.textContent,
      spans: region
        ? [...region.querySelectorAll('span[lang]')].map((span) => [
            span.textContent.replace(/ \(.*$|\.$/g, ''),
            span.lang,
          ])
        : [],
      lang: document.documentElement.lang,
      label: window.olt.canvas.getAttribute('aria-label'),
      role: window.olt.canvas.getAttribute('role'),
      live: region ? region.textContent.replace(/\u00a0$/, '') : null,
      liveRaw: region ? region.textContent : null,
      hidden: region ? region.getBoundingClientRect().width <= 1 : null,
    };
  });
}

export async function runScreenReaderCase(context, url, testCase) {
  const lines = headlessTexts(globalThis.oltPath, testCase.script + (testCase.again || ''));
  let texts = spokenTexts(lines, testCase.lang);
  if (testCase.join) texts = joinedWords(texts);
  if (testCase.order) texts = testCase.order(texts);
  // A page's reading as the screen shows it.
  if (testCase.reads) texts = testCase.reads;
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(
      () => window.olt && window.olt.frames > 0 && window.oltScreenReader,
      null,
      { timeout: STEP_TIMEOUT_MS },
    );
    // A key at a time, as a person types: a screen passed over by keys typed ahead is not read.
    for (const key of testCase.script.match(/\{[^}]*\}|./gu)) {
      await typeScript(page, key);
      await settle(page);
    }
    const problems = [];
    let view = await readerView(page);
    if (testCase.again) {
      const before = view.liveRaw;
      await typeScript(page, testCase.again);
      await settle(page);
      view = await readerView(page);
      if (view.liveRaw === before)
        problems.push('the live region did not change for the same message again');
    }
    if (view.lang !== testCase.lang)
      problems.push(`<html lang> is ${JSON.stringify(view.lang)}, not ${testCase.lang}`);
    if (view.role !== 'application')
      problems.push(`the canvas's role is ${JSON.stringify(view.role)}`);
    if (!view.hidden) problems.push('the live region is not visually hidden');
    const label = texts.join(', ');
    if (view.label !== label)
      problems.push(
        `the canvas's label is ${JSON.stringify(view.label)}, not ${JSON.stringify(label)}`,
      );
    if (!view.hint || view.described !== view.hint)
      problems.push(
        `the canvas is described by ${JSON.stringify(view.described)}, the hint is ${JSON.stringify(view.hint)}`,
      );
    if (testCase.join && texts.some((text) => /[a-z]-$/.test(text)))
      problems.push('a hyphenated line end is left: ' + texts);
    for (const [name, lang] of Object.entries(testCase.named || {})) {
      if (!view.spans.some(([text, spanLang]) => text === name && spanLang === lang)) {
        problems.push(`${name} is not read as ${lang}: ${JSON.stringify(view.spans)}`);
      }
    }
    const live = testCase.live(texts, lines, view.hint);
    if (view.live !== live)
      problems.push(
        `the live region says ${JSON.stringify(view.live)}, not ${JSON.stringify(live)}`,
      );
    // The accessibility tree as a screen reader gets it holds the texts and what was said.
    const snapshot = await page.locator('body').ariaSnapshot();
    const inSnapshot = (text) => snapshot.includes(text.replace(/"/g, '\\"'));
    for (const text of [...texts, ...(testCase.holds || [])]) {
      if (!inSnapshot(text))
        problems.push(`the accessibility snapshot lacks ${JSON.stringify(text)}:\n${snapshot}`);
    }
    if (!inSnapshot(live))
      problems.push(`the accessibility snapshot lacks the live region's ${JSON.stringify(live)}`);
    return { problems };
  } finally {
    await page.close();
  }
}

// After a new start the page reads the program as at the first: the main menu in full.
export async function runScreenReaderRestartCase(context, url) {
  const texts = spokenTexts(headlessTexts(globalThis.oltPath, '{Enter}'), 'en');
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await typeScript(page, '{Enter}{Up}{Enter}');
    await settle(page);
    await page.locator('#again').click();
    await page.waitForFunction(() => window.olt.state === 'running', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await typeScript(page, '{Enter}');
    await settle(page);
    const view = await readerView(page);
    const problems = [];
    const expected = sentences([...texts, view.hint]);
    if (view.live !== expected) {
      problems.push(
        `after starting again the live region says ${JSON.stringify(view.live)}, not ${JSON.stringify(expected)}`,
      );
    }
    return { problems };
  } finally {
    await page.close();
  }
}

export async function runScreenReaderCases(context, url, attempt) {
  for (const testCase of SCREEN_READER_CASES) {
    await attempt('screen-reader-' + testCase.name, () =>
      runScreenReaderCase(context, url, testCase),
    );
  }
  await attempt('screen-reader-start-again', () => runScreenReaderRestartCase(context, url));
}
