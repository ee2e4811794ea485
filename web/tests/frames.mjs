import fs from 'node:fs';
import path from 'node:path';
import { encodePng } from '../png.mjs';

import {
  HEIGHT,
  STEP_TIMEOUT_MS,
  WIDTH,
  canvasFrame,
  difference,
  headlessRun,
  rgbaToRgb,
  settle,
  typeScript,
} from './driver.mjs';

// --- Frames: each key script's canvas against the headless run's frame ----------------------
// Each compares the canvas, once the script has been typed, with the headless frame.
export const FRAME_CASES = [
  // The three flags in their colours: a swapped red and blue channel shows here first.
  { name: 'language-choice-colours', script: '{Down}' },
  { name: 'main-menu-english', script: '{Enter}' },
  { name: 'main-menu-russian', script: '{Left}{Enter}' },
  { name: 'main-menu-lithuanian', script: '{Right}{Enter}' },
  { name: 'translation-octal-to-binary', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}' },
  { name: 'rejected-octal-digit', script: '{Enter}{Enter}{Enter}{Enter}19{Enter}' },
  {
    name: 'binary-calculator-sum',
    script: '{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}',
  },
  { name: 'help-page', script: '{Enter}{Down}{Down}{Enter}' },
  { name: 'about-page-lithuanian', script: '{Right}{Enter}{Up}{Up}{Enter}' },
  // Line editing: Backspace, then at the next pass Ctrl-F brings the previous line back.
  {
    name: 'line-editing-keys',
    script: '{Enter}{Enter}{Enter}{Enter}12{Backspace}7{Enter}{Space}{Ctrl-F}{Backspace}3{Enter}',
  },
  // Cyrillic from a Russian layout, echoed while typed into a hexadecimal entry.
  { name: 'cyrillic-echo', script: '{Left}{Enter}{Enter}{Enter}{Down}{Enter}ЖФ1' },
  // Keys with no meaning here change nothing: a line editor's Ctrl letter and Left in a menu.
  { name: 'ignored-keys-in-menu', script: '{Enter}{Ctrl-A}{Ctrl-D}{Left}{Down}' },
  // Ending the program: EXIT, Esc on the title screen, Ctrl-Break in a menu.
  { name: 'exit-from-main-menu', script: '{Enter}{Up}{Enter}' },
  { name: 'esc-on-title', script: '{Esc}' },
  { name: 'ctrl-break', script: '{Enter}{Down}{Ctrl-Break}' },
];
export const SCRIPT_RAN_OUT = 3;

export async function runCase(context, url, testCase, out) {
  const expected = headlessRun(globalThis.oltPath, testCase.script, out, testCase.name);
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await typeScript(page, testCase.script);
    const end = await settle(page);
    const problems = [];
    const ended = expected.status !== SCRIPT_RAN_OUT;
    if (ended && (end.state !== 'ended' || end.status !== expected.status)) {
      problems.push(
        `expected the program to end with status ${expected.status}, page is ${JSON.stringify(end)}`,
      );
    }
    if (!ended && end.state !== 'running')
      problems.push(`program is not running: ${JSON.stringify(end)}`);
    const actual = await canvasFrame(page);
    const diff = difference(actual, expected.rgb);
    if (diff) {
      problems.push(diff);
      fs.writeFileSync(
        path.join(out, testCase.name + '.browser.png'),
        encodePng(WIDTH, HEIGHT, actual),
      );
    }
    const firstFrameMs = await page.evaluate(() => window.olt.firstFrameMs);
    return { problems, firstFrameMs };
  } finally {
    await page.close();
  }
}

// The first frame (the title screen as the opening picture starts) matches the headless frame
// of an empty script; the canvas has the focus; the keys that scroll had their default stopped.
export async function runLoadCase(context, url, out) {
  const expected = headlessRun(globalThis.oltPath, '', out, 'first-frame');
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.testFirstFrame, null, { timeout: STEP_TIMEOUT_MS });
    const problems = [];
    const first = rgbaToRgb(
      Buffer.from(await page.evaluate(() => window.testBase64(window.testFirstFrame)), 'base64'),
    );
    const diff = difference(first, expected.rgb);
    if (diff) problems.push('first frame: ' + diff);
    if (!(await page.evaluate(() => document.activeElement === window.olt.canvas))) {
      problems.push('the canvas does not have the focus after loading');
    }
    await typeScript(page, '{Enter}{Enter}{Down}{Up}{Enter}{Enter}1{Backspace}');
    await settle(page);
    const prevented = await page.evaluate(() => window.testPrevented);
    for (const key of ['Enter', 'ArrowDown', 'ArrowUp', 'Backspace']) {
      if (prevented[key] !== true) problems.push(`the default of ${key} was not prevented`);
    }
    const scrolled = await page.evaluate(() => window.scrollY);
    if (scrolled !== 0) problems.push('the page scrolled by ' + scrolled);
    return { problems, firstFrameMs: await page.evaluate(() => window.olt.firstFrameMs) };
  } finally {
    await page.close();
  }
}

// The browser's own keys, as the page sees them: none is cancelled and none reaches the program.
export const BROWSER_KEYS = [
  ['F5'],
  ['r', 'KeyR', 'ctrl'],
  ['F6'],
  ['l', 'KeyL', 'ctrl'],
  ['F3'],
  ['p', 'KeyP', 'ctrl'],
  ['h', 'KeyH', 'ctrl'],
  ['j', 'KeyJ', 'ctrl'],
  ['u', 'KeyU', 'ctrl'],
  ['c', 'KeyC', 'ctrl'],
  ['v', 'KeyV', 'ctrl'],
  ['x', 'KeyX', 'ctrl'],
  ['Tab', 'Tab', 'ctrl'],
  ['PageDown', 'PageDown', 'ctrl'],
  ['1', 'Digit1', 'ctrl'],
  ['t', 'KeyT', 'ctrl'],
  ['w', 'KeyW', 'ctrl'],
  ['n', 'KeyN', 'ctrl'],
  ['=', 'Equal', 'ctrl'],
  ['-', 'Minus', 'ctrl'],
  ['0', 'Digit0', 'ctrl'],
  ['F11'],
  ['F12'],
  ['I', 'KeyI', 'ctrl shift'],
  ['ArrowLeft', 'ArrowLeft', 'alt'],
  ['Tab'],
  ['Tab', 'Tab', 'shift'],
  // Keys the program reads but does nothing with.
  ['F1'],
  ['F10'],
  ['Home'],
  ['End'],
  ['PageDown'],
  ['Delete'],
  ['q', 'KeyQ', 'ctrl'],
];
// The program's keys, cancelled and typed into it: the line editor's Ctrl letters and Ctrl+Break.
export const PROGRAM_KEYS = [
  ['a', 'KeyA', 'ctrl', '{Ctrl-A}'],
  ['s', 'KeyS', 'ctrl', '{Ctrl-S}'],
  ['d', 'KeyD', 'ctrl', '{Ctrl-D}'],
  ['f', 'KeyF', 'ctrl', '{Ctrl-F}'],
  ['7', 'Digit7', '', '7'],
  ['ArrowUp', 'ArrowUp', '', '{Up}'],
  ['ArrowRight', 'ArrowRight', '', '{Right}'],
  ['Pause', 'Pause', 'ctrl', '{Ctrl-Break}'],
];

export async function dispatchKey(page, [key, code, modifiers]) {
  return page.evaluate(
    ([key, code, modifiers]) => {
      const has = (name) => (modifiers || '').split(' ').includes(name);
      const event = new KeyboardEvent('keydown', {
        key,
        code: code || key,
        ctrlKey: has('ctrl'),
        shiftKey: has('shift'),
        altKey: has('alt'),
        bubbles: true,
        cancelable: true,
      });
      window.olt.canvas.focus();
      window.olt.canvas.dispatchEvent(event);
      return event.defaultPrevented;
    },
    [key, code, modifiers],
  );
}

export async function runBrowserKeysCase(context, url) {
  const page = await context.newPage();
  try {
    await page.goto(url + '#keys=' + encodeURIComponent('{Enter}{Enter}{Enter}{Enter}'));
    await settle(page);
    const problems = [];
    const describe = ([key, code, modifiers]) =>
      `${modifiers ? modifiers + '+' : ''}${code || key}`;
    const before = await page.evaluate(() => window.olt.typed);
    for (const browserKey of BROWSER_KEYS) {
      if (await dispatchKey(page, browserKey))
        problems.push(`${describe(browserKey)} was cancelled`);
    }
    await settle(page);
    const after = await page.evaluate(() => window.olt.typed);
    if (after !== before)
      problems.push(
        `the browser's keys reached the program: ${JSON.stringify(after.slice(before.length))}`,
      );
    for (const programKey of PROGRAM_KEYS) {
      if (!(await dispatchKey(page, programKey)))
        problems.push(`${describe(programKey)} was not cancelled`);
    }
    await settle(page);
    const typed = await page.evaluate(() => window.olt.typed);
    const expected = before + PROGRAM_KEYS.map((programKey) => programKey[3]).join('');
    if (typed !== expected)
      problems.push(
        `the program got ${JSON.stringify(typed)}, expected ${JSON.stringify(expected)}`,
      );
    return { problems };
  } finally {
    await page.close();
  }
}
