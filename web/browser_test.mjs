// The browser test: serves the built page on 127.0.0.1, opens it in Debian's Chromium, types
// key scripts and compares the canvas, pixel for pixel, with the headless run of the same script.
//   node browser_test.mjs --page DIR --olt PATH_TO_NATIVE_OLT [--out DIR]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium, devices } from 'playwright-core';

import { decodePng, encodePng } from './png.mjs';

const WIDTH = 640;
const HEIGHT = 480;
const STEP_TIMEOUT_MS = 20000;
const CHROMIUM = process.env.OLT_CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
// The page's script is its modules in js/ and the codes the build writes from the program.
const PAGE_MODULES = fs
  .readdirSync(new URL('./js/', import.meta.url))
  .filter((name) => name.endsWith('.js'));
const PAGE_FILES = [
  'index.html',
  'olt.js',
  'olt.wasm',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'icon-maskable-512.png',
  'sw.js',
  'screen_reader.js',
  'program_codes.js',
  ...PAGE_MODULES,
];

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i];
    if (!['--page', '--olt', '--out'].includes(name) || i + 1 >= argv.length) {
      throw new Error(
        'usage: browser_test.mjs --page DIR --olt PATH [--out DIR] (at ' + name + ')',
      );
    }
    args[name.slice(2)] = path.resolve(argv[i + 1]);
  }
  if (!args.page || !args.olt) throw new Error('usage: browser_test.mjs --page DIR --olt PATH');
  for (const file of PAGE_FILES) {
    if (!fs.existsSync(path.join(args.page, file))) throw new Error('the page lacks ' + file);
  }
  args.out = args.out || fs.mkdtempSync(path.join(os.tmpdir(), 'olt-browser-'));
  fs.mkdirSync(args.out, { recursive: true });
  return args;
}

// --- The static server: only the page's own files, nothing else ---------------------------
const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

function serve(dir) {
  const served = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(
      /^\/$/,
      '/index.html',
    );
    served.push(name);
    const file = path.join(dir, path.normalize(name));
    if (request.method !== 'GET' || !file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () =>
      resolve({ server, served, url: `http://127.0.0.1:${server.address().port}/` }),
    );
  });
}

// --- Key scripts: the same language the headless runs read ---------------------------------
const NAMED_KEYS = {
  Enter: 'Enter',
  Esc: 'Escape',
  Backspace: 'Backspace',
  Tab: 'Tab',
  Space: 'Space',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  Home: 'Home',
  End: 'End',
  PgUp: 'PageUp',
  PgDn: 'PageDown',
  Ins: 'Insert',
  Del: 'Delete',
  'Ctrl-Break': 'Control+Pause',
};

// Steps: {press: playwright key}, {char: a character Playwright's keyboard cannot type}, {wait: ms}.
function scriptSteps(script) {
  const steps = [];
  for (let i = 0; i < script.length;) {
    if (script.startsWith('{{', i)) {
      steps.push({ press: '{' });
      i += 2;
      continue;
    }
    if (script[i] === '{') {
      const close = script.indexOf('}', i);
      const name = close < 0 ? '' : script.slice(i + 1, close);
      let step = null;
      if (NAMED_KEYS[name]) step = { press: NAMED_KEYS[name] };
      else if (/^F([1-9]|1[0-2])$/.test(name)) step = { press: name };
      else if (/^Ctrl-[A-Z]$/.test(name)) step = { press: 'Control+Key' + name[5] };
      else if (/^Wait:\d+$/.test(name)) step = { wait: Number(name.slice(5)) };
      if (!step)
        throw new Error(`unknown key token at position ${i + 1} of ${JSON.stringify(script)}`);
      steps.push(step);
      i = close + 1;
      continue;
    }
    const char = String.fromCodePoint(script.codePointAt(i));
    i += char.length;
    if (char === '\r' || char === '\n') continue;
    steps.push(char.codePointAt(0) < 0x7f ? { press: char } : { char });
  }
  return steps;
}

async function typeScript(page, script) {
  for (const step of scriptSteps(script)) {
    if (step.wait !== undefined) {
      await page.waitForTimeout(step.wait);
    } else if (step.press) {
      await page.keyboard.press(step.press);
    } else {
      // What a Cyrillic layout's key sends: a keydown that carries the character.
      await page.evaluate((key) => {
        document.activeElement.dispatchEvent(
          new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }),
        );
      }, step.char);
    }
  }
}

// --- Frames ------------------------------------------------------------------------------
function headlessRun(olt, script, out, name, seed) {
  const file = path.join(out, name + '.headless.png');
  const seedArgs = seed === undefined ? [] : ['--seed', String(seed)];
  const run = spawnSync(olt, ['--headless', '--keys', script, '--screenshot', file, ...seedArgs], {
    encoding: 'utf8',
  });
  if (run.error) throw run.error;
  if (!fs.existsSync(file))
    throw new Error(`headless run of ${name} wrote no screenshot: ${run.stderr}`);
  const png = decodePng(fs.readFileSync(file));
  if (png.width !== WIDTH || png.height !== HEIGHT)
    throw new Error('headless screenshot is not 640 x 480');
  return { status: run.status, rgb: png.rgb };
}

// The canvas as RGB bytes.
async function canvasFrame(page) {
  const rgba = Buffer.from(
    await page.evaluate(() => {
      const canvas = window.olt.canvas;
      return window.testBase64(
        canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data,
      );
    }),
    'base64',
  );
  return rgbaToRgb(rgba);
}

function rgbaToRgb(rgba) {
  if (rgba.length !== WIDTH * HEIGHT * 4) throw new Error('the canvas is not 640 x 480');
  const rgb = Buffer.alloc(WIDTH * HEIGHT * 3);
  for (let p = 0; p < WIDTH * HEIGHT; ++p) rgba.copy(rgb, p * 3, p * 4, p * 4 + 3);
  return rgb;
}

// Empty when equal; else how many pixels differ and where the first one is.
function difference(actual, expected) {
  let count = 0;
  let first = null;
  for (let p = 0; p < WIDTH * HEIGHT; ++p) {
    const i = p * 3;
    if (
      actual[i] !== expected[i] ||
      actual[i + 1] !== expected[i + 1] ||
      actual[i + 2] !== expected[i + 2]
    ) {
      if (!first) {
        const hex = (b, j) => b.subarray(j, j + 3).toString('hex');
        first = `(${p % WIDTH}, ${Math.floor(p / WIDTH)}) is ${hex(actual, i)}, expected ${hex(expected, i)}`;
      }
      ++count;
    }
  }
  return count ? `${count} pixels differ; first ${first}` : '';
}

// Until the program waits for a key with nothing queued (its frame is then final), or has ended.
async function settle(page) {
  await page.waitForFunction(
    () => {
      const olt = window.olt;
      return (
        olt.state === 'ended' ||
        olt.state === 'failed' ||
        (olt.state === 'running' &&
          olt.frames > 0 &&
          olt.keys.waiting &&
          olt.keys.queue.length === 0)
      );
    },
    null,
    { timeout: STEP_TIMEOUT_MS, polling: 20 },
  );
  return page.evaluate(() => ({ state: window.olt.state, status: window.olt.status }));
}

// Before the page's own scripts: keep a copy of the first frame put on the canvas and of one
// while the opening picture grows (with how many frames the program had presented by then),
// note when each frame was put, and whether the keys that could scroll or leave the page had
// their default prevented.
const LATER_FRAME_PRESENTS = 30;
function instrumentPage(laterFramePresents) {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.testPutTimes = [];
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    window.testPutTimes.push(performance.now());
    if (!window.testFirstFrame) window.testFirstFrame = new Uint8ClampedArray(image.data);
    const presents = window.olt && window.olt.presents;
    if (!window.testLaterFrame && presents >= laterFramePresents) {
      window.testLaterFrame = {
        presents,
        programMs: window.olt.programMs,
        data: new Uint8ClampedArray(image.data),
      };
    }
    return put.call(this, image, ...rest);
  };
  window.testBase64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  window.testPrevented = {};
  window.addEventListener('keydown', (event) => {
    window.testPrevented[event.key] = event.defaultPrevented;
  });
}

async function instrumentedContext(browser, options) {
  const context = await browser.newContext(options);
  await context.addInitScript(instrumentPage, LATER_FRAME_PRESENTS);
  return context;
}

// --- The cases ---------------------------------------------------------------------------
// Each compares the canvas, once the script has been typed, with the headless frame.
const FRAME_CASES = [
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
const SCRIPT_RAN_OUT = 3;

async function runCase(context, url, testCase, out) {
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
async function runLoadCase(context, url, out) {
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
const BROWSER_KEYS = [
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
const PROGRAM_KEYS = [
  ['a', 'KeyA', 'ctrl', '{Ctrl-A}'],
  ['s', 'KeyS', 'ctrl', '{Ctrl-S}'],
  ['d', 'KeyD', 'ctrl', '{Ctrl-D}'],
  ['f', 'KeyF', 'ctrl', '{Ctrl-F}'],
  ['7', 'Digit7', '', '7'],
  ['ArrowUp', 'ArrowUp', '', '{Up}'],
  ['ArrowRight', 'ArrowRight', '', '{Right}'],
  ['Pause', 'Pause', 'ctrl', '{Ctrl-Break}'],
];

async function dispatchKey(page, [key, code, modifiers]) {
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

async function runBrowserKeysCase(context, url) {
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

// --- The opening picture: frames of the headless run, at most one a display frame -----------
// With the seed in the address the picture grows as in a headless run with that seed: a frame
// put when the program had let T ms pass is the headless frame after {Wait:T}.
async function runOpeningCase(context, url, out) {
  const page = await context.newPage();
  try {
    await page.goto(url + '#seed=1');
    await page.waitForFunction(() => window.testLaterFrame, null, { timeout: STEP_TIMEOUT_MS });
    const problems = [];
    const later = await page.evaluate(() => ({
      presents: window.testLaterFrame.presents,
      programMs: window.testLaterFrame.programMs,
      data: window.testBase64(window.testLaterFrame.data),
    }));
    const waited = later.programMs;
    const expected = headlessRun(globalThis.oltPath, `{Wait:${waited}}`, out, 'opening-picture', 1);
    const diff = difference(rgbaToRgb(Buffer.from(later.data, 'base64')), expected.rgb);
    if (diff)
      problems.push(
        `the frame after ${later.presents} presents is not the headless one at ${waited} ms: ${diff}`,
      );
    // Two seconds of the picture growing: puts, timed by their own clock, against presents.
    const counts = () =>
      page.evaluate(() => ({
        puts: window.testPutTimes.length,
        presents: window.olt.presents,
        now: performance.now(),
      }));
    const before = await counts();
    await page.waitForTimeout(2000);
    const after = await counts();
    const times = await page.evaluate((from) => window.testPutTimes.slice(from), before.puts);
    const putsPerSecond =
      times.length > 1 ? ((times.length - 1) * 1000) / (times[times.length - 1] - times[0]) : 0;
    const presentsPerSecond =
      ((after.presents - before.presents) * 1000) / (after.now - before.now);
    if (putsPerSecond > 61)
      problems.push(`the opening picture was put ${putsPerSecond.toFixed(1)} times a second`);
    // The program itself draws at most once a display frame (headless Chromium draws 60).
    if (presentsPerSecond > 61)
      problems.push(`the program presented ${presentsPerSecond.toFixed(1)} frames a second`);
    if (after.puts === before.puts) problems.push('the opening picture did not grow on the canvas');
    // Hidden, the program draws nothing at all; shown again, it goes on.
    const hide = (hidden) =>
      page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        Object.defineProperty(document, 'visibilityState', {
          value: value ? 'hidden' : 'visible',
          configurable: true,
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await hide(true);
    const hidden = await counts();
    await page.waitForTimeout(500);
    const stillHidden = await counts();
    if (stillHidden.puts !== hidden.puts)
      problems.push(`${stillHidden.puts - hidden.puts} frames were put while the page was hidden`);
    if (stillHidden.presents !== hidden.presents) {
      problems.push(
        `the program presented ${stillHidden.presents - hidden.presents} frames while the page was hidden`,
      );
    }
    await hide(false);
    await page
      .waitForFunction((puts) => window.testPutTimes.length > puts, stillHidden.puts, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('no frame was put once the page was shown again'));
    return { problems, putsPerSecond, presentsPerSecond };
  } finally {
    await page.close();
  }
}

// --- Addresses: #keys= opens on its screen, a copied link replays it, a bad one is told -----
const LINKED_SCRIPT = '{Enter}{Enter}{Enter}{Enter}17{Enter}';

// As a person would type it, braces and all; URL-encoded, with a wait and a seed; a key file's
// lines.
const ADDRESSES = [
  { hash: '#keys=' + LINKED_SCRIPT, script: LINKED_SCRIPT },
  {
    hash: '#seed=7&keys=' + encodeURIComponent('{Wait:100}{Right}{Enter}{Down}{Enter}'),
    script: '{Wait:100}{Right}{Enter}{Down}{Enter}',
  },
  {
    hash: '#keys=%7BEnter%7D%0A%7BDown%7D%7BDown%7D%0A%7BEnter%7D',
    script: '{Enter}{Down}{Down}{Enter}',
  },
  // The address's waits pass on the program's own clock, as in a headless run: ten minutes of
  // the opening picture at once, and a key of the visitor's comes after the address's keys.
  {
    hash: '#keys={Wait:600000}{Right}',
    typeAfter: '{Enter}',
    script: '{Wait:600000}{Right}{Enter}',
  },
];

async function runAddressCase(context, url, out) {
  const problems = [];
  for (const [i, address] of ADDRESSES.entries()) {
    const expected = headlessRun(globalThis.oltPath, address.script, out, `address-${i + 1}`);
    const page = await context.newPage();
    try {
      await page.goto(url + address.hash);
      if (address.typeAfter) {
        await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
          timeout: STEP_TIMEOUT_MS,
        });
        await typeScript(page, address.typeAfter);
      }
      await settle(page);
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${address.hash} did not open on its screen: ${diff}`);
      const typed = await page.evaluate(() => window.olt.typed);
      if (typed !== address.script) problems.push(`${address.hash} typed ${JSON.stringify(typed)}`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}

// Keys typed by hand, a link copied, the link opened: the same frame, and the seed is in it.
async function runLinkCase(context, url, out) {
  const script = '{Right}{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}';
  const expected = headlessRun(globalThis.oltPath, script, out, 'copied-link');
  const first = await context.newPage();
  const second = await context.newPage();
  try {
    await first.goto(url);
    await first.waitForFunction(() => window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(first, script);
    await settle(first);
    await first.locator('#link-button').click();
    await first.waitForFunction(() => window.olt.copiedLink, null, { timeout: STEP_TIMEOUT_MS });
    const link = await first.evaluate(() => window.olt.copiedLink);
    const problems = [];
    if (!/[#&]seed=\d+/.test(link)) problems.push('the link carries no seed: ' + link);
    const shown = await first.locator('#message a').getAttribute('href');
    if (shown !== link) problems.push(`the page shows ${shown}, not the link ${link}`);
    const said = await first.locator('#message').innerText();
    if (/long/.test(said))
      problems.push('a short link is said to be long: ' + JSON.stringify(said));
    await second.goto(link);
    await settle(second);
    const replayed = await canvasFrame(second);
    const diff = difference(replayed, await canvasFrame(first));
    if (diff) problems.push('the link does not replay the screen: ' + diff);
    const headlessDiff = difference(replayed, expected.rgb);
    if (headlessDiff) problems.push('the replayed screen is not the headless one: ' + headlessDiff);
    return { problems };
  } finally {
    await first.close();
    await second.close();
  }
}

// A script or seed the program cannot take is told under the picture, and the program starts.
const BAD_ADDRESSES = [
  {
    hash: '#keys={Bogus}12',
    said: /key script in the address: unknown key token '\{Bogus\}' at position 1/,
  },
  { hash: '#keys=%E0%A4', said: /keys in the address is not URL-encoded text/ },
  {
    hash: '#keys={Enter}&seed=twelve',
    said: /seed in the address is not a whole number .*'twelve'/,
  },
];

async function runBadAddressCase(context, url, out) {
  const expected = headlessRun(globalThis.oltPath, '{Enter}', out, 'bad-address');
  const problems = [];
  for (const { hash, said } of BAD_ADDRESSES) {
    const page = await context.newPage();
    try {
      await page.goto(url + hash);
      await page.waitForFunction(() => window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
      const notice = await page.locator('#notice').innerText();
      if (!said.test(notice)) problems.push(`${hash}: the page says ${JSON.stringify(notice)}`);
      if (!(await page.locator('#notice').isVisible()))
        problems.push(`${hash}: the notice is not shown`);
      // A bad seed leaves the script; a bad script leaves nothing: type on to the main menu.
      if (!hash.includes('{Enter}')) await typeScript(page, '{Enter}');
      await settle(page);
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${hash}: the program did not start as usual: ${diff}`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}

// --- Phones: the picture fits, the key pad is there, taps alone walk the whole program -------
const PHONES = [
  { name: 'phone-portrait', viewport: { width: 390, height: 844 } },
  { name: 'phone-landscape', viewport: { width: 844, height: 390 } },
];
// The road, a stretch at a time; after each the canvas is compared with the headless frame of
// the road so far. 'tap' is a tap on the picture; the rest are the key pad's keys.
const ROAD = [
  { taps: ['tap'], script: '{Space}' },
  { taps: ['Enter'], script: '{Enter}' },
  {
    taps: ['Enter', 'Enter', 'Enter', '1', '7', 'Enter'],
    script: '{Enter}{Enter}{Enter}17{Enter}',
  },
  { taps: ['Esc', 'Up', 'Enter', 'Up', 'Enter'], script: '{Esc}{Up}{Enter}{Up}{Enter}' },
  {
    taps: ['Down', 'Enter', 'Enter', 'Enter', '1', '0', '1', 'Enter', '1', '1', 'Enter'],
    script: '{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}',
  },
  { taps: ['Esc', 'Up', 'Enter', 'Up', 'Enter'], script: '{Esc}{Up}{Enter}{Up}{Enter}' },
  { taps: ['Down', 'Down', 'Enter'], script: '{Down}{Down}{Enter}' },
  { taps: ['Space', 'Up', 'Up', 'Enter'], script: '{Space}{Up}{Up}{Enter}' },
  { taps: ['Space', 'Up', 'Enter'], script: '{Space}{Up}{Enter}' },
];
const THUMB = 44;

// Where the picture and the pad's keys are, and whether the page scrolls sideways.
function layoutProblems(layout) {
  const problems = [];
  const { canvas, keys, viewport, scrollWidth } = layout;
  if (scrollWidth > viewport.width)
    problems.push(`the page is ${scrollWidth} px wide in a ${viewport.width} px window`);
  if (canvas.width < 0.8 * viewport.width && canvas.height < 0.8 * viewport.height) {
    problems.push(
      `the picture is ${canvas.width} x ${canvas.height} in a ${viewport.width} x ${viewport.height} window`,
    );
  }
  if (
    canvas.left < -0.01 ||
    canvas.top < -0.01 ||
    canvas.right > viewport.width + 0.01 ||
    canvas.bottom > viewport.height + 0.01
  ) {
    problems.push('the picture leaves the window: ' + JSON.stringify(canvas));
  }
  if (!keys.length) problems.push('no key pad is shown');
  for (const key of keys) {
    if (key.width < THUMB || key.height < THUMB)
      problems.push(`key ${key.name} is ${key.width} x ${key.height}`);
    const overlaps =
      key.left < canvas.right &&
      key.right > canvas.left &&
      key.top < canvas.bottom &&
      key.bottom > canvas.top;
    if (overlaps) problems.push(`key ${key.name} covers the picture`);
    if (key.right > viewport.width + 0.01 || key.bottom > viewport.height + 0.01)
      problems.push(`key ${key.name} is off the screen`);
  }
  return problems;
}

async function pageLayout(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const keys = [...document.querySelectorAll('#pad button')]
      .filter((key) => key.offsetParent)
      .map((key) => ({ name: key.dataset.key, ...box(key) }));
    return {
      canvas: box(window.olt.canvas),
      keys,
      scrollWidth: document.documentElement.scrollWidth,
      viewport: { width: window.innerWidth, height: window.innerHeight },
    };
  });
}

async function runPhoneCase(browser, url, phone, out) {
  const context = await instrumentedContext(browser, {
    viewport: phone.viewport,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'block',
  });
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = layoutProblems(await pageLayout(page));
    let road = '';
    for (const [i, stretch] of ROAD.entries()) {
      for (const tap of stretch.taps) {
        if (tap === 'tap') await page.locator('#screen').tap();
        else await page.locator(`#pad button[data-key="${tap}"]`).tap();
      }
      road += stretch.script;
      const expected = headlessRun(globalThis.oltPath, road, out, `${phone.name}-${i + 1}`);
      const end = await settle(page);
      const last = i === ROAD.length - 1;
      if (last && (end.state !== 'ended' || end.status !== 0))
        problems.push('the road did not end the program: ' + JSON.stringify(end));
      const actual = await canvasFrame(page);
      const diff = difference(actual, expected.rgb);
      if (diff) {
        problems.push(`after ${road}: ${diff}`);
        fs.writeFileSync(
          path.join(out, `${phone.name}-${i + 1}.browser.png`),
          encodePng(WIDTH, HEIGHT, actual),
        );
        break;
      }
    }
    // On a new visit a key pressed on a keyboard takes the pad away again.
    const visit = await context.newPage();
    await visit.goto(url);
    await visit.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    if (!(await visit.locator('#pad').isVisible()))
      problems.push('the pad is not shown on a new visit');
    await visit.keyboard.press('Enter');
    if (await visit.locator('#pad').isVisible())
      problems.push('the pad stays after a key on a keyboard');
    return { problems };
  } finally {
    await context.close();
  }
}

// --- Zoom: at 100 %, 125 %, 150 % and 175 % every pixel is whole device pixels, edges too ----
const ZOOMS = [1, 1.25, 1.5, 1.75];

async function runZoomCase(browser, url, out) {
  const script = '{Enter}';
  const expected = headlessRun(globalThis.oltPath, script, out, 'zoom');
  const problems = [];
  for (const zoom of ZOOMS) {
    const context = await instrumentedContext(browser, {
      viewport: { width: 1400, height: 1100 },
      deviceScaleFactor: zoom,
      serviceWorkers: 'block',
    });
    try {
      const page = await context.newPage();
      await page.goto(url + '#keys=' + encodeURIComponent(script));
      await settle(page);
      const rect = await page.evaluate(() => window.olt.canvas.getBoundingClientRect().toJSON());
      const shot = decodePng(await page.screenshot());
      const left = Math.round(rect.left * zoom);
      const top = Math.round(rect.top * zoom);
      const scale = Math.round((rect.width * zoom) / WIDTH);
      // Layout keeps 1/64 CSS px: a size can miss a whole device pixel by that much.
      const slack = zoom / 64;
      if (
        Math.abs(rect.width * zoom - WIDTH * scale) > slack ||
        Math.abs(rect.height * zoom - HEIGHT * scale) > slack
      ) {
        problems.push(
          `at ${zoom * 100} % the picture is ${rect.width * zoom} x ${rect.height * zoom} device pixels`,
        );
        continue;
      }
      // Every device pixel of the picture, and the black one beyond each edge.
      let wrong = 0;
      let first = '';
      const at = (x, y) =>
        shot.rgb.subarray((y * shot.width + x) * 3, (y * shot.width + x) * 3 + 3).toString('hex');
      for (let y = -1; y <= HEIGHT * scale; ++y) {
        for (let x = -1; x <= WIDTH * scale; ++x) {
          const px = left + x;
          const py = top + y;
          if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
          const inside = x >= 0 && y >= 0 && x < WIDTH * scale && y < HEIGHT * scale;
          const p = (Math.floor(y / scale) * WIDTH + Math.floor(x / scale)) * 3;
          const want = inside ? expected.rgb.subarray(p, p + 3).toString('hex') : '000000';
          if (at(px, py) !== want) {
            if (!wrong++) first = `device pixel (${px}, ${py}) is ${at(px, py)}, expected ${want}`;
          }
        }
      }
      if (wrong)
        problems.push(
          `at ${zoom * 100} % (scale ${scale}) ${wrong} device pixels are wrong; first ${first}`,
        );
    } finally {
      await context.close();
    }
  }
  return { problems };
}

// --- Offline: after a first visit the page reloads, and the program runs, with no server ----
async function runOfflineCase(browser, pageDir, out) {
  const expected = headlessRun(globalThis.oltPath, '{Enter}', out, 'offline');
  const own = await serve(pageDir);
  const context = await instrumentedContext(browser, { viewport: { width: 1024, height: 768 } });
  const problems = [];
  try {
    const page = await context.newPage();
    await page.goto(own.url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const cache = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cached = names.length ? await (await caches.open(names[0])).keys() : [];
      return { names, cached: cached.map((request) => new URL(request.url).pathname) };
    });
    const worker = fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8');
    const named = /const CACHE = '([^']+)'/.exec(worker);
    if (!named || cache.names.length !== 1 || cache.names[0] !== named[1]) {
      problems.push(
        `the caches are ${JSON.stringify(cache.names)}, the worker names ${named && named[1]}`,
      );
    }
    for (const file of [
      '/',
      ...PAGE_FILES.filter((name) => name !== 'sw.js').map((name) => '/' + name),
    ]) {
      if (!cache.cached.includes(file)) problems.push(`${file} is not cached`);
    }
    // The server goes away, connections and all.
    await new Promise((resolve) => {
      own.server.close(resolve);
      own.server.closeAllConnections();
    });
    await page.reload();
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await typeScript(page, '{Enter}');
    await settle(page);
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('offline: ' + diff);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return link && (await fetch(link.href)).json();
    });
    if (
      !manifest ||
      manifest.name !== 'OLT' ||
      manifest.display !== 'standalone' ||
      manifest.background_color !== '#000000'
    ) {
      problems.push('the manifest is ' + JSON.stringify(manifest));
    } else {
      const sizes = manifest.icons
        .filter((icon) => !icon.purpose)
        .map((icon) => icon.sizes)
        .sort();
      if (JSON.stringify(sizes) !== JSON.stringify(['192x192', '512x512']))
        problems.push('the icons are ' + sizes);
      if (!manifest.icons.some((icon) => icon.purpose === 'maskable'))
        problems.push('no maskable icon');
      for (const icon of manifest.icons) {
        const png = decodePng(fs.readFileSync(path.join(pageDir, icon.src)));
        if (`${png.width}x${png.height}` !== icon.sizes)
          problems.push(`${icon.src} is ${png.width} x ${png.height}`);
      }
    }
  } finally {
    await context.close();
    own.server.close();
  }
  return { problems };
}

// --- The yardstick: a trivial page that puts one 640 x 480 picture, a PNG of olt's first frame -
const TRIVIAL_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>one picture</title></head>
<body style="margin:0;background:#000"><canvas id="c" width="640" height="480"></canvas>
<script>
fetch('frame.png').then((response) => response.blob()).then(createImageBitmap).then((picture) => {
  document.getElementById('c').getContext('2d').drawImage(picture, 0, 0);
  window.firstFrameMs = performance.now();
  requestAnimationFrame(() => { window.firstPaintMs = performance.now(); });
});
</script></body></html>
`;
const YARDSTICK_LOADS = 11;

// The first frame of olt's page and of the trivial one, loaded in turn: medians and their ratio.
async function measureFirstFrames(context, url, out) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-trivial-'));
  // The picture is olt's own first frame, as the headless run writes it.
  headlessRun(globalThis.oltPath, '', out, 'yardstick');
  fs.copyFileSync(path.join(out, 'yardstick.headless.png'), path.join(dir, 'frame.png'));
  fs.writeFileSync(path.join(dir, 'index.html'), TRIVIAL_PAGE);
  const trivial = await serve(dir);
  const times = { olt: [], trivial: [] };
  try {
    for (let i = 0; i < YARDSTICK_LOADS; ++i) {
      for (const [name, address, read] of [
        // At the display frame after the first picture is put, on either page.
        ['olt', url, () => window.olt && window.olt.firstPaintMs],
        ['trivial', trivial.url, () => window.firstPaintMs],
      ]) {
        const page = await context.newPage();
        try {
          await page.goto(address);
          times[name].push(
            await (
              await page.waitForFunction(read, null, { timeout: STEP_TIMEOUT_MS })
            ).jsonValue(),
          );
        } finally {
          await page.close();
        }
      }
    }
  } finally {
    trivial.server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return { olt: median(times.olt), trivial: median(times.trivial) };
}

// --- On a desktop: the key pad on demand, full screen, hints that fit the screen -------------
// Each script goes on from the one before it.
const HINTS = [
  { script: '', mode: 'opening', says: /any key or click the picture/ },
  { script: '{Space}', mode: 'keys', says: /^Left and Right move .*Esc ends the program$/ },
  {
    script: '{Enter}',
    mode: 'keys',
    says: /Esc does nothing in menus.*Ctrl\+Pause \(Ctrl\+Break\)/,
  },
  {
    script: '{Enter}{Enter}{Enter}',
    mode: 'line',
    says: /capital A.F.*Esc or Ctrl\+A clears the line/,
  },
  { script: '17{Enter}', mode: 'keys', says: /^Esc leaves .*next number$/ },
  {
    script: '{Esc}{Up}{Enter}{Up}{Enter}{Down}{Down}{Enter}',
    mode: 'keys',
    says: /^Any key goes back/,
  },
  { script: '{Space}{Up}{Up}{Enter}', mode: 'keys', says: /^Any key goes back/ },
  { script: '{Space}', mode: 'keys', says: /Esc does nothing in menus/ },
  { script: '{Enter}{Enter}{Enter}', mode: 'line', says: /Type the number/ },
];

async function runDesktopControlsCase(context, url, out) {
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = [];
    const padShown = () => page.locator('#pad').isVisible();
    if (await padShown()) problems.push('the key pad is shown on a desktop with a keyboard');
    let typed = '';
    for (const hint of HINTS) {
      await typeScript(page, hint.script);
      typed += hint.script;
      await page.waitForFunction((mode) => window.olt.mode === mode, hint.mode, {
        timeout: STEP_TIMEOUT_MS,
      });
      if (hint.script) await settle(page);
      const said = await page.locator('#hint').textContent();
      if (!hint.says.test(said))
        problems.push(`after ${JSON.stringify(typed)} the hint is ${JSON.stringify(said)}`);
    }
    // The pad's keys type as the keyboard does, and the keyboard still types after a click.
    await page.locator('#pad-button').click();
    if (!(await padShown())) problems.push('the Key pad button does not show the pad');
    for (const key of ['1', 'C', 'Backspace', '7'])
      await page.locator(`#pad button[data-key="${key}"]`).click();
    await typeScript(page, '{Enter}');
    typed += '1C{Backspace}7{Enter}';
    await settle(page);
    const expected = headlessRun(globalThis.oltPath, typed, out, 'desktop-pad');
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('pad keys and typed keys together: ' + diff);
    const layout = await pageLayout(page);
    const covered = layout.keys.filter(
      (key) =>
        key.left < layout.canvas.right &&
        key.right > layout.canvas.left &&
        key.top < layout.canvas.bottom &&
        key.bottom > layout.canvas.top,
    );
    if (covered.length)
      problems.push('the pad covers the picture: ' + covered.map((key) => key.name));
    await page.locator('#pad-button').click();
    if (await padShown()) problems.push('the Key pad button does not hide the pad');
    // Alt+Enter toggles full screen, as in the desktop window, and types nothing.
    const before = await page.evaluate(() => window.olt.typed);
    await page.keyboard.press('Alt+Enter');
    await page
      .waitForFunction(() => document.fullscreenElement !== null, null, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('Alt+Enter does not go full screen'));
    await page.keyboard.press('Alt+Enter');
    await page
      .waitForFunction(() => document.fullscreenElement === null, null, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('Alt+Enter does not leave full screen'));
    if ((await page.evaluate(() => window.olt.typed)) !== before)
      problems.push('Alt+Enter typed a key');
    await page.locator('#fullscreen-button').click();
    await page
      .waitForFunction(() => document.fullscreenElement !== null, null, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('the Full screen button does not go full screen'));
    return { problems };
  } finally {
    await page.close();
  }
}

// --- Clipboard and pointer ---------------------------------------------------------------
const OCTAL_17_TO_BINARY = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
const HEX_PROMPT = '{Enter}{Enter}{Enter}{Down}{Enter}';

async function openTyped(context, url, script) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
    timeout: STEP_TIMEOUT_MS,
  });
  // The opening picture grows without waiting for a key: there is nothing to settle.
  if (!script) return page;
  await typeScript(page, script);
  await settle(page);
  return page;
}

const readClipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const writeClipboard = (page, text) =>
  page.evaluate((text) => navigator.clipboard.writeText(text), text);

// Copy gives the result as drawn, through Ctrl+C, Ctrl+Insert and the Copy button; a paste
// through Ctrl+V, Shift+Insert and the pad's Paste key types the number as typing it would.
async function runClipboardCase(browser, url, out) {
  const context = await instrumentedContext(browser, {
    viewport: { width: 1024, height: 768 },
    permissions: ['clipboard-read', 'clipboard-write'],
    serviceWorkers: 'block',
  });
  const problems = [];
  try {
    const page = await openTyped(context, url, OCTAL_17_TO_BINARY);
    for (const keys of ['Control+C', 'Control+Insert']) {
      await writeClipboard(page, 'before');
      await page.keyboard.press(keys);
      const copied = await readClipboard(page);
      if (copied !== '1111') problems.push(`${keys} copied ${JSON.stringify(copied)}, not 1111`);
    }
    // The copy event itself, as the browser hands it to the page.
    const given = await page.evaluate(() => {
      const event = new ClipboardEvent('copy', {
        clipboardData: new DataTransfer(),
        bubbles: true,
        cancelable: true,
      });
      document.dispatchEvent(event);
      return event.clipboardData.getData('text/plain');
    });
    if (given !== '1111') problems.push(`the copy event was given ${JSON.stringify(given)}`);
    await writeClipboard(page, 'before');
    await page.locator('#copy-button').click();
    await page
      .waitForFunction(
        () => document.getElementById('copy-button').textContent === 'Copied',
        null,
        { timeout: STEP_TIMEOUT_MS },
      )
      .catch(() => problems.push('the Copy button does not say Copied'));
    const byButton = await readClipboard(page);
    if (byButton !== '1111') problems.push(`the Copy button copied ${JSON.stringify(byButton)}`);
    await page.close();

    const pastes = [
      { how: 'Control+V', text: ' 0x1f ', typed: '1F' },
      { how: 'Shift+Insert', text: '0xdead_beef', typed: 'DEADBEEF' },
      { how: 'event', text: '7f\nsecond line', typed: '7F' },
      { how: 'pad', text: '0X2a', typed: '2A' },
    ];
    for (const paste of pastes) {
      const pasting = await openTyped(context, url, HEX_PROMPT);
      await writeClipboard(pasting, paste.text);
      if (paste.how === 'event') {
        await pasting.evaluate((text) => {
          const data = new DataTransfer();
          data.setData('text/plain', text);
          window.olt.canvas.dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
          );
        }, paste.text);
      } else if (paste.how === 'pad') {
        await pasting.locator('#pad-button').click();
        await pasting.locator('#pad button[data-key="Paste"]').click();
      } else {
        await pasting.keyboard.press(paste.how);
      }
      await settle(pasting);
      // Nothing is pressed for the visitor: the line waits for Enter.
      const line = headlessRun(
        globalThis.oltPath,
        HEX_PROMPT + paste.typed,
        out,
        `paste-${paste.how}-line`,
      );
      const lineDiff = difference(await canvasFrame(pasting), line.rgb);
      if (lineDiff)
        problems.push(`${paste.how} of ${JSON.stringify(paste.text)}, before Enter: ${lineDiff}`);
      await typeScript(pasting, '{Enter}');
      await settle(pasting);
      const expected = headlessRun(
        globalThis.oltPath,
        HEX_PROMPT + paste.typed + '{Enter}',
        out,
        `paste-${paste.how}`,
      );
      const diff = difference(await canvasFrame(pasting), expected.rgb);
      if (diff) {
        problems.push(`${paste.how} of ${JSON.stringify(paste.text)}: ${diff}`);
        fs.writeFileSync(
          path.join(out, `paste-${paste.how}.browser.png`),
          encodePng(WIDTH, HEIGHT, await canvasFrame(pasting)),
        );
      }
      await pasting.close();
    }
    // Outside a number prompt a paste types nothing.
    const menu = await openTyped(context, url, '{Enter}');
    await writeClipboard(menu, '12');
    await menu.keyboard.press('Control+V');
    await typeScript(menu, '{Down}');
    await settle(menu);
    const menuDiff = difference(
      await canvasFrame(menu),
      headlessRun(globalThis.oltPath, '{Enter}{Down}', out, 'paste-in-menu').rgb,
    );
    if (menuDiff) problems.push('a paste in a menu: ' + menuDiff);
    await menu.close();
  } finally {
    await context.close();
  }
  return { problems };
}

// A click on each main-menu item and on each flag gives the frame of the keys that do the same,
// at the page's own scale and at a larger one, centred: the click is mapped through both.
const MENU_ITEMS = ['TRANSLATION', 'CALCULATION', 'HELP', 'ABOUT', 'EXIT'];
const CLICKS = [
  ...MENU_ITEMS.map((item, i) => ({
    name: item,
    before: '{Enter}',
    x: 200 + 4 * item.length,
    y: 150 + 20 * i + 4,
    keys: '{Down}'.repeat(i) + '{Enter}',
  })),
  { name: 'Русский', before: '{Space}', x: 95, y: 100, keys: '{Left}{Enter}' },
  { name: 'English', before: '{Space}', x: 295, y: 100, keys: '{Enter}' },
  { name: 'Lietuvių', before: '{Space}', x: 495, y: 100, keys: '{Right}{Enter}' },
  { name: 'the opening picture', before: '', x: 10, y: 10, keys: '{Space}' },
  { name: 'beside the menu', before: '{Enter}', x: 600, y: 160, keys: '' },
];
const CLICK_VIEWPORTS = [
  { width: 1024, height: 768 },
  { width: 1500, height: 1200 },
];

async function runPointerCase(browser, url, out) {
  const problems = [];
  for (const viewport of CLICK_VIEWPORTS) {
    const context = await instrumentedContext(browser, { viewport, serviceWorkers: 'block' });
    try {
      for (const click of CLICKS) {
        const page = await openTyped(context, url, click.before);
        const box = await page.locator('#screen').boundingBox();
        await page.mouse.click(
          box.x + ((click.x + 0.5) * box.width) / WIDTH,
          box.y + ((click.y + 0.5) * box.height) / HEIGHT,
        );
        await settle(page);
        const expected = headlessRun(
          globalThis.oltPath,
          click.before + click.keys,
          out,
          `click-${viewport.width}-${click.x}-${click.y}`,
        );
        const actual = await canvasFrame(page);
        const diff = difference(actual, expected.rgb);
        const where = `a click on ${click.name} in ${viewport.width} x ${viewport.height} (picture ${box.width} x ${box.height} at ${box.x}, ${box.y})`;
        if (diff) problems.push(`${where}: ${diff}`);
        const typed = await page.evaluate(() => window.olt.typed);
        if (typed !== click.before + click.keys) problems.push(`${where} typed ${typed}`);
        await page.close();
      }
      // The wheel moves the highlight a step a notch.
      const page = await openTyped(context, url, '{Enter}');
      const box = await page.locator('#screen').boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      for (const delta of [100, 100, -100]) {
        await page.mouse.wheel(0, delta);
        await settle(page);
      }
      const typed = await page.evaluate(() => window.olt.typed);
      if (typed !== '{Enter}{Down}{Down}{Up}') problems.push(`the wheel typed ${typed}`);
      await page.close();
    } finally {
      await context.close();
    }
  }
  return { problems };
}

// After EXIT the page offers a new start, and the new run is the program from its title screen:
// the keys of the address that led to EXIT are not typed again.
async function runRestartCase(context, url, out) {
  const expected = headlessRun(globalThis.oltPath, '{Enter}', out, 'restart');
  const page = await context.newPage();
  try {
    await page.goto(url + '#keys={Enter}{Up}{Enter}');
    await settle(page);
    const problems = [];
    const again = page.locator('#again');
    if (!(await again.isVisible())) return { problems: ['no button to start again after EXIT'] };
    const said = await page.locator('#message').innerText();
    if (!/ended/.test(said))
      problems.push('the page does not say the program ended: ' + JSON.stringify(said));
    // A screen reader hears it too: the message is a live region.
    if ((await page.getByRole('status').filter({ hasText: 'ended' }).count()) === 0) {
      problems.push('the end of the program is not said in a live region');
    }
    // Keys typed while the program is over go nowhere; the button takes Enter.
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.olt.state === 'running', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await typeScript(page, '{Enter}');
    await settle(page);
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('after starting again: ' + diff);
    const typed = await page.evaluate(() => window.olt.typed);
    if (typed !== '{Enter}')
      problems.push('after starting again the program got ' + JSON.stringify(typed));
    return { problems };
  } finally {
    await page.close();
  }
}

// A page whose module cannot be had says so and offers to try again; once the file is there
// again, trying again starts the program.
async function runLoadFailureCase(context, url) {
  const page = await context.newPage();
  try {
    await page.route('**/olt.wasm', (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.state === 'failed', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = [];
    const said = await page.locator('#message').innerText();
    if (!/could not start/.test(said))
      problems.push('no clear message when olt.wasm is missing: ' + JSON.stringify(said));
    await page.unroute('**/olt.wasm');
    await page.locator('#again').click();
    await page.waitForFunction(
      () => window.olt.state === 'running' && window.olt.frames > 0,
      null,
      { timeout: STEP_TIMEOUT_MS },
    );
    return { problems };
  } finally {
    await page.close();
  }
}

// --- The screen reader: the screen's texts in the accessibility tree ------------------------
// What the page says beside the picture must be what `olt --headless --text` prints for the
// same keys: the canvas's label holds every text, the highlighted item marked, and the live
// region speaks what the last key changed.
const SELECTED = { ru: 'выбрано', en: 'selected', lt: 'pasirinkta' };
// A new kind of screen is told with the keys it takes (its hint), after its texts.
const SCREEN_READER_CASES = [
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
  // Help reads its words whole where the screen breaks them with a hyphen.
  {
    name: 'help-hyphens',
    script: '{Enter}{Down}{Down}{Enter}',
    lang: 'en',
    join: true,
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
function sentences(parts) {
  return parts
    .map((part, k) => (k === parts.length - 1 || /[.!?:]$/.test(part) ? part : part + '.'))
    .join(' ');
}

function headlessTexts(olt, script) {
  const run = spawnSync(olt, ['--headless', '--keys', script, '--text'], { encoding: 'utf8' });
  if (run.error) throw run.error;
  return run.stdout.split('\n').filter((line) => line !== '');
}

// Lines whose word the screen breaks with a hyphen, read whole.
function joinedWords(texts) {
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

function highlightedOf(lines) {
  const line = lines.find((text) => text.startsWith('> '));
  return line ? line.slice(2).trim() : null;
}

// The lines of --text as the page speaks them: the "> " mark becomes the language's word.
function spokenTexts(lines, lang) {
  return lines.map((line) =>
    line.startsWith('> ') ? `${line.slice(2).trim()} (${SELECTED[lang]})` : line.trim(),
  );
}

async function readerView(page) {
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

async function runScreenReaderCase(context, url, testCase) {
  const lines = headlessTexts(globalThis.oltPath, testCase.script + (testCase.again || ''));
  let texts = spokenTexts(lines, testCase.lang);
  if (testCase.join) texts = joinedWords(texts);
  if (testCase.order) texts = testCase.order(texts);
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
async function runScreenReaderRestartCase(context, url) {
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

async function runScreenReaderCases(context, url, attempt) {
  for (const testCase of SCREEN_READER_CASES) {
    await attempt('screen-reader-' + testCase.name, () =>
      runScreenReaderCase(context, url, testCase),
    );
  }
  await attempt('screen-reader-start-again', () => runScreenReaderRestartCase(context, url));
}

// How much of a core the page's renderer burns while the program waits for a key,
// next to the opening picture's animation. Printed, not judged: these machines are noisy.
async function measureIdle(context, url) {
  const page = await context.newPage();
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const taskSeconds = async () =>
      (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration')
        .value;
    const sample = async (ms) => {
      const before = await taskSeconds();
      const start = performance.now();
      await page.waitForTimeout(ms);
      return ((await taskSeconds()) - before) / ((performance.now() - start) / 1000);
    };
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const animating = await sample(1000);
    await typeScript(page, '{Enter}');
    await settle(page);
    const idle = await sample(1000);
    // The opening picture filled in (ten minutes of it, typed at once): nothing more can change.
    await page.goto(url + '#seed=1&keys=' + encodeURIComponent('{Wait:600000}'));
    await page.waitForFunction(
      () => window.olt && window.olt.frames > 0 && window.olt.keys.waiting,
      null,
      { timeout: STEP_TIMEOUT_MS },
    );
    const presents = await page.evaluate(() => window.olt.presents);
    const complete = await sample(1000);
    const presentsWhileComplete = (await page.evaluate(() => window.olt.presents)) - presents;
    return { animating, idle, complete, presentsWhileComplete };
  } finally {
    await page.close();
  }
}

// --- Long links: what a key file takes, typed at once; longer is named --------------------
const LONGEST_SCRIPT = 1 << 20;

// A headless run of a script too long for a command line, from a key file.
function headlessFileRun(olt, script, out, name) {
  const keys = path.join(out, name + '.keys');
  fs.writeFileSync(keys, script);
  const file = path.join(out, name + '.headless.png');
  const run = spawnSync(olt, ['--headless', '--keys-file', keys, '--screenshot', file], {
    encoding: 'utf8',
  });
  if (run.error) throw run.error;
  if (!fs.existsSync(file))
    throw new Error(`headless run of ${name} wrote no screenshot: ${run.stderr}`);
  return { status: run.status, rgb: decodePng(fs.readFileSync(file)).rgb };
}

// Keys that change nothing in the main menu, many of them, then one that does.
function longScript(length) {
  return '{Enter}' + 'x'.repeat(length - '{Enter}'.length - '{Down}'.length) + '{Down}';
}

const LONG_LINKS = [
  { name: '300000-keys', script: longScript(300000) },
  { name: 'exactly-1-MiB', script: longScript(LONGEST_SCRIPT) },
];

async function runLongLinkCase(context, url, out) {
  const problems = [];
  const times = {};
  for (const link of LONG_LINKS) {
    const expected = headlessFileRun(
      globalThis.oltPath,
      link.script,
      out,
      'long-link-' + link.name,
    );
    const page = await context.newPage();
    try {
      const started = Date.now();
      await page.goto(url + '#keys=' + link.script);
      await settle(page);
      times[link.name] = Date.now() - started;
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${link.name}: the link did not reach its screen: ${diff}`);
      const notice = await page.locator('#notice').innerText();
      if (notice) problems.push(`${link.name}: the page says ${JSON.stringify(notice)}`);
      const typed = await page.evaluate(() => window.olt.typed.length);
      if (typed !== link.script.length)
        problems.push(`${link.name}: the page keeps ${typed} characters of the script`);
    } finally {
      await page.close();
    }
  }
  // One byte more than a key file may hold: named under the picture, and the program starts.
  const page = await context.newPage();
  try {
    await page.goto(url + '#keys=' + longScript(LONGEST_SCRIPT + 1));
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const notice = await page.locator('#notice').innerText();
    if (!/key script in the address: it is larger than 1 MiB/.test(notice))
      problems.push(`too long: the page says ${JSON.stringify(notice)}`);
    await typeScript(page, '{Enter}');
    await settle(page);
    const diff = difference(
      await canvasFrame(page),
      headlessRun(globalThis.oltPath, '{Enter}', out, 'long-link-refused').rgb,
    );
    if (diff) problems.push('too long: the program did not start as usual: ' + diff);
  } finally {
    await page.close();
  }
  return { problems, times };
}

// "Link to this screen" after keys enough for a long link, or for more than a link takes: the
// address types them, one key more follows.
const COPIED_LINKS = [
  {
    name: 'long',
    keys: 40000,
    said: /^Link copied \(a long one, 40 KB: some programs cut links past 32 KB\): http/,
    link: true,
  },
  {
    name: 'too long',
    keys: LONGEST_SCRIPT,
    said: /^No link: the keys since the start are more than a link takes/,
    link: false,
  },
];

async function runCopiedLinkLengthsCase(browser, url) {
  const problems = [];
  const context = await browser.newContext({
    serviceWorkers: 'block',
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  try {
    for (const copied of COPIED_LINKS) {
      const page = await context.newPage();
      await page.goto(url + '#keys=' + longScript(copied.keys));
      await settle(page);
      await typeScript(page, 'x');
      await settle(page);
      await page.locator('#link-button').click();
      await page.waitForFunction(
        () => document.getElementById('message').textContent !== '',
        null,
        { timeout: STEP_TIMEOUT_MS },
      );
      const said = await page.locator('#message').innerText();
      if (!copied.said.test(said))
        problems.push(`${copied.name}: the page says ${JSON.stringify(said.slice(0, 200))}`);
      const link = await page.evaluate(() => window.olt.copiedLink || null);
      if (copied.link && !(link && link.includes('x'.repeat(1000))))
        problems.push(`${copied.name}: no link was made`);
      if (!copied.link && link)
        problems.push(`${copied.name}: a link of ${link.length} characters was made`);
      await page.close();
    }
  } finally {
    await context.close();
  }
  return { problems };
}

// --- The browser's Ctrl letters: the program takes them only while a line is typed ----------
const BROWSER_CTRL_LETTERS = [
  ['a', 'KeyA', 'ctrl'],
  ['s', 'KeyS', 'ctrl'],
  ['d', 'KeyD', 'ctrl'],
  ['f', 'KeyF', 'ctrl'],
];
const NOT_A_LINE = [
  { name: 'result', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}' },
  { name: 'main menu', script: '{Enter}' },
  { name: 'language choice', script: '{Space}' },
  { name: 'help', script: '{Enter}{Down}{Down}{Enter}' },
];

async function runCtrlLettersCase(context, url, out) {
  const problems = [];
  for (const screen of NOT_A_LINE) {
    const expected = headlessRun(
      globalThis.oltPath,
      screen.script,
      out,
      'ctrl-letters-' + screen.name.replace(/ /g, '-'),
    );
    const page = await context.newPage();
    try {
      await page.goto(url + '#keys=' + encodeURIComponent(screen.script));
      await settle(page);
      for (const letter of BROWSER_CTRL_LETTERS) {
        if (await dispatchKey(page, letter))
          problems.push(`${screen.name}: Ctrl+${letter[0].toUpperCase()} was cancelled`);
      }
      await settle(page);
      const typed = await page.evaluate(() => window.olt.typed);
      if (typed !== screen.script)
        problems.push(
          `${screen.name}: the program got ${JSON.stringify(typed.slice(screen.script.length))}`,
        );
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${screen.name}: the screen changed: ${diff}`);
      // The link holds only the program's keys.
      const link = await page.evaluate(() => window.olt.link());
      if (/Ctrl/.test(decodeURIComponent(link)))
        problems.push(`${screen.name}: the link holds a Ctrl letter: ${link}`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}

// --- The same link opened again in the tab replays it --------------------------------------
async function runSameLinkTwiceCase(context, url, out) {
  const script = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
  const expected = headlessRun(globalThis.oltPath, script, out, 'same-link-twice');
  const page = await context.newPage();
  try {
    const link = url + '#keys=' + script;
    await page.goto(link);
    await settle(page);
    await typeScript(page, '{Esc}{Down}');
    await settle(page);
    const problems = [];
    // What a click on the link, or the link pasted into the address bar, does.
    await Promise.all([
      page.waitForEvent('load'),
      page.evaluate((address) => {
        location.href = address;
      }, link),
    ]);
    await settle(page);
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('the link opened again did not replay: ' + diff);
    const typed = await page.evaluate(() => window.olt.typed);
    if (typed !== script) problems.push('the link opened again typed ' + JSON.stringify(typed));
    return { problems };
  } finally {
    await page.close();
  }
}

// --- A page opened from the disk says, in one line, how to serve it -------------------------
async function runFilePageCase(browser, pageDir) {
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    await page.goto('file://' + path.join(pageDir, 'index.html'));
    await page.waitForFunction(() => window.olt && window.olt.state === 'failed', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = [];
    const said = await page.locator('#message').innerText();
    if (!/must be served.*python3 -m http\.server 8000/.test(said))
      problems.push('the page from the disk says ' + JSON.stringify(said));
    if (said.includes('\n'))
      problems.push('the message is more than one line: ' + JSON.stringify(said));
    if (await page.locator('#again').count())
      problems.push('the page from the disk offers to try again');
    return { problems };
  } finally {
    await context.close();
  }
}

// --- A new build reaches a visitor who has the old one, on the first visit after it --------
async function runNewBuildCase(browser, pageDir) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-build-'));
  for (const file of PAGE_FILES) fs.copyFileSync(path.join(pageDir, file), path.join(dir, file));
  const own = await serve(dir);
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const problems = [];
  try {
    const first = await context.newPage();
    await first.goto(own.url);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await first.close();
    // The second build: another page and another worker, as make web writes them.
    const marker = '<meta name="olt-build" content="second">';
    fs.writeFileSync(
      path.join(dir, 'index.html'),
      fs.readFileSync(path.join(dir, 'index.html'), 'utf8').replace('<title>', marker + '<title>'),
    );
    fs.writeFileSync(
      path.join(dir, 'sw.js'),
      fs
        .readFileSync(path.join(dir, 'sw.js'), 'utf8')
        .replace(/const CACHE = '([^']+)'/, "const CACHE = 'olt-second'"),
    );
    const visit = await context.newPage();
    await visit.goto(own.url);
    const deadline = Date.now() + STEP_TIMEOUT_MS;
    let fresh = false;
    while (!fresh && Date.now() < deadline) {
      fresh = await visit
        .evaluate(
          () => document.querySelector('meta[name=olt-build]') !== null && window.olt.frames > 0,
        )
        .catch(() => false);
      if (!fresh) await visit.waitForTimeout(100);
    }
    if (!fresh) problems.push('the first visit after a new build still shows the old page');
    else if ((await visit.evaluate(() => caches.keys())).join() !== 'olt-second')
      problems.push('the old cache is kept');
  } finally {
    await context.close();
    own.server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return { problems };
}

// --- axe-core on every kind of screen: no violation of any impact --------------------------
const AXE = fs.readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
const AXE_SCREENS = [
  { name: 'title', script: '' },
  { name: 'language choice', script: '{Space}' },
  { name: 'main menu', script: '{Enter}' },
  { name: 'prompt', script: '{Enter}{Enter}{Enter}{Enter}' },
  { name: 'result', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}' },
  { name: 'help', script: '{Enter}{Down}{Down}{Enter}' },
  { name: 'about', script: '{Enter}{Up}{Up}{Enter}' },
  { name: 'ended', script: '{Enter}{Up}{Enter}' },
];

async function runAxeCase(browser, url, options, label) {
  const context = await browser.newContext({ ...options, serviceWorkers: 'block' });
  const problems = [];
  try {
    for (const screen of AXE_SCREENS) {
      const page = await context.newPage();
      try {
        await page.goto(url + (screen.script ? '#keys=' + encodeURIComponent(screen.script) : ''));
        await page.waitForFunction(
          () => window.olt && window.olt.frames > 0 && window.oltScreenReader,
          null,
          { timeout: STEP_TIMEOUT_MS },
        );
        if (screen.script) await settle(page);
        await page.addScriptTag({ content: AXE });
        const { violations, passed } = await page.evaluate(async () => {
          const results = await window.axe.run(document);
          return {
            violations: results.violations.map(
              (v) =>
                `${v.id} (${v.impact}): ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`,
            ),
            passed: results.passes.map((rule) => rule.id),
          };
        });
        for (const violation of violations) problems.push(`${label} ${screen.name}: ${violation}`);
        // The rules that matter here were run, and found the page sound.
        for (const rule of [
          'region',
          'landmark-one-main',
          'page-has-heading-one',
          'button-name',
          'html-has-lang',
        ]) {
          if (!passed.includes(rule))
            problems.push(`${label} ${screen.name}: axe did not pass ${rule}`);
        }
      } finally {
        await page.close();
      }
    }
  } finally {
    await context.close();
  }
  return { problems };
}

// --- Phones and a tablet: the picture as large as the room lets it, every control in reach ---
const DEVICES = [
  { name: 'iPhone 13', share: 'width' },
  { name: 'iPhone 13 landscape', share: 'height' },
  { name: 'Pixel 7', share: 'width' },
  { name: 'Pixel 7 landscape', share: 'height' },
  { name: 'Galaxy S5', share: 'width' },
  { name: 'Galaxy S5 landscape', share: 'height' },
  { name: 'iPad (gen 7) landscape', share: 'height' },
];
const LEAST_SHARE = 0.9;
const READABLE_PX = 16;

async function controlsOutOfReach(page) {
  return page.evaluate(
    (thumb) =>
      [...document.querySelectorAll('button, a[href], [tabindex="0"]:not(canvas)')]
        .filter((control) => control.offsetParent !== null && control.getClientRects().length)
        .map((control) => ({
          name: control.dataset.key || control.textContent.trim(),
          ...control.getBoundingClientRect().toJSON(),
        }))
        .filter(
          (box) =>
            box.width < thumb ||
            box.height < thumb ||
            box.left < -0.01 ||
            box.top < -0.01 ||
            box.right > innerWidth + 0.01 ||
            box.bottom > innerHeight + 0.01,
        )
        .map(
          (box) =>
            `${box.name} ${box.width.toFixed(1)} x ${box.height.toFixed(1)} at (${box.left.toFixed(0)}, ${box.top.toFixed(0)})`,
        ),
    THUMB,
  );
}

// The controls shown that cover part of the picture, with the tools' menu closed.
async function controlsOverPicture(page) {
  return page.evaluate(() => {
    const picture = window.olt.canvas.getBoundingClientRect();
    return [...document.querySelectorAll('button, a[href], #licence')]
      .filter((control) => control.offsetParent !== null && control.getClientRects().length)
      .map((control) => ({
        name: control.dataset.key || control.id || control.textContent.trim(),
        ...control.getBoundingClientRect().toJSON(),
      }))
      .filter(
        (box) =>
          box.left < picture.right - 0.01 &&
          box.right > picture.left + 0.01 &&
          box.top < picture.bottom - 0.01 &&
          box.bottom > picture.top + 0.01,
      )
      .map(
        (box) =>
          `${box.name} at (${box.left.toFixed(0)}, ${box.top.toFixed(0)}) lies over the picture`,
      );
  });
}

async function runDevicesCase(browser, url, measured) {
  const problems = [];
  const result = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
  for (const device of DEVICES) {
    const context = await browser.newContext({ ...devices[device.name], serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.goto(url + '#keys=' + encodeURIComponent(result));
      await settle(page);
      const box = await page.evaluate(() => ({
        ...window.olt.canvas.getBoundingClientRect().toJSON(),
        innerWidth,
        innerHeight,
        ratio: devicePixelRatio,
      }));
      const css = box.width / WIDTH;
      const share = { width: box.width / box.innerWidth, height: box.height / box.innerHeight };
      measured(
        `phone: ${device.name} ${box.innerWidth} x ${box.innerHeight}: ${css.toFixed(3)} CSS px a pixel ` +
          `(${(css * box.ratio).toFixed(2)} device px), glyphs ${(8 * css).toFixed(1)} CSS px tall, ` +
          `${(share.width * 100).toFixed(0)} % of the width, ${(share.height * 100).toFixed(0)} % of the height`,
      );
      if (device.share && share[device.share] < LEAST_SHARE) {
        problems.push(
          `${device.name}: the picture takes ${(share[device.share] * 100).toFixed(0)} % of the ${device.share}`,
        );
      }
      for (const control of await controlsOutOfReach(page))
        problems.push(`${device.name}: ${control}`);
      for (const control of await controlsOverPicture(page))
        problems.push(`${device.name}: ${control}`);
      // The tools, behind the menu button where there is one.
      const menu = page.locator('#menu-button');
      if (await menu.isVisible()) {
        await menu.tap();
        for (const control of await controlsOutOfReach(page))
          problems.push(`${device.name}, menu open: ${control}`);
      }
      await page.locator('#text-button').tap();
      const panel = await page.evaluate(() => {
        const panel = document.getElementById('text-panel');
        return {
          text: panel.innerText,
          size: parseFloat(getComputedStyle(panel).fontSize),
          shown: panel.offsetParent !== null,
        };
      });
      if (!panel.shown || !panel.text.includes('1111') || !panel.text.includes('17')) {
        problems.push(`${device.name}: the Text panel holds ${JSON.stringify(panel.text)}`);
      }
      if (panel.size < READABLE_PX)
        problems.push(`${device.name}: the Text panel's type is ${panel.size} px`);
      for (const control of await controlsOutOfReach(page))
        problems.push(`${device.name}, Text open: ${control}`);
    } finally {
      await context.close();
    }
  }
  return { problems };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  globalThis.oltPath = args.olt;
  // Measurements are printed and kept in measurements.txt beside the frames; none is judged.
  const measurements = [];
  const measured = (line) => {
    measurements.push(line);
    console.log(line);
  };
  // The copies make web ships beside each file; a missing one is a fault of the build.
  const sizes = { raw: 0, gz: 0 };
  const shippedProblems = [];
  for (const file of PAGE_FILES) {
    const size = (name) => (fs.existsSync(name) ? fs.statSync(name).size : null);
    const raw = size(path.join(args.page, file));
    const gz = size(path.join(args.page, file + '.gz'));
    const br = size(path.join(args.page, file + '.br'));
    if (gz === null) shippedProblems.push(`${file}.gz is missing`);
    else if (
      !zlib
        .gunzipSync(fs.readFileSync(path.join(args.page, file + '.gz')))
        .equals(fs.readFileSync(path.join(args.page, file)))
    ) {
      shippedProblems.push(`${file}.gz is not ${file}`);
    }
    sizes.raw += raw;
    sizes.gz += gz || 0;
    measured(
      `size: ${file} ${raw} bytes, ${file}.gz ${gz}` + (br === null ? '' : `, ${file}.br ${br}`),
    );
  }
  measured(`size: the page ${sizes.raw} bytes, gzipped ${sizes.gz}`);

  const { server, served, url } = await serve(args.page);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width: 1024, height: 768 },
    // Every case loads the page afresh from the server; the offline case has a worker of its own.
    serviceWorkers: 'block',
  });
  // A browser beside the persistent context, for contexts of their own: phones, zoom, offline.
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  const foreign = [];
  context.on('request', (request) => {
    if (!request.url().startsWith(url)) foreign.push(request.url());
  });
  context.addInitScript(instrumentPage, LATER_FRAME_PRESENTS);

  let passed = 0;
  let failed = 0;
  const firstFrames = [];
  const report = (name, result) => {
    if (result.firstFrameMs) firstFrames.push(result.firstFrameMs);
    if (result.problems.length === 0) {
      ++passed;
      console.log(`ok   ${name}`);
    } else {
      ++failed;
      console.log(`FAIL ${name}\n     ${result.problems.join('\n     ')}`);
    }
  };
  const attempt = async (name, run) => {
    try {
      report(name, await run());
    } catch (error) {
      report(name, { problems: [String((error && error.stack) || error)] });
    }
  };

  try {
    await attempt('compressed-copies', async () => ({ problems: shippedProblems }));
    await attempt('first-frame-focus-and-keys', () => runLoadCase(context, url, args.out));
    for (const testCase of FRAME_CASES)
      await attempt(testCase.name, () => runCase(context, url, testCase, args.out));
    await attempt('keys-given-back', () => runBrowserKeysCase(context, url));
    await attempt('opening-picture-paced', async () => {
      const result = await runOpeningCase(context, url, args.out);
      if (result.putsPerSecond !== undefined) {
        measured(
          `paints: the opening picture put ${result.putsPerSecond.toFixed(1)} times a second ` +
            `for ${result.presentsPerSecond.toFixed(1)} frames the program presented`,
        );
      }
      return result;
    });
    await attempt('desktop-controls', () => runDesktopControlsCase(context, url, args.out));
    await attempt('address-keys', () => runAddressCase(context, url, args.out));
    await attempt('copied-link', () => runLinkCase(context, url, args.out));
    await attempt('bad-address', () => runBadAddressCase(context, url, args.out));
    for (const phone of PHONES)
      await attempt(phone.name, () => runPhoneCase(browser, url, phone, args.out));
    await attempt('zoom-whole-device-pixels', () => runZoomCase(browser, url, args.out));
    await attempt('offline-after-first-visit', () => runOfflineCase(browser, args.page, args.out));
    await attempt('start-again', () => runRestartCase(context, url, args.out));
    await attempt('clipboard', () => runClipboardCase(browser, url, args.out));
    await attempt('pointer', () => runPointerCase(browser, url, args.out));
    await runScreenReaderCases(context, url, attempt);
    await attempt('module-missing', () => runLoadFailureCase(context, url));
    await attempt('long-links', async () => {
      const result = await runLongLinkCase(context, url, args.out);
      for (const [name, ms] of Object.entries(result.times))
        measured(`long link: ${name} reached its screen ${ms} ms after the navigation began`);
      return result;
    });
    await attempt('copied-link-lengths', () => runCopiedLinkLengthsCase(browser, url));
    await attempt('ctrl-letters-left-to-the-browser', () =>
      runCtrlLettersCase(context, url, args.out),
    );
    await attempt('same-link-twice', () => runSameLinkTwiceCase(context, url, args.out));
    await attempt('page-from-the-disk', () => runFilePageCase(browser, args.page));
    await attempt('new-build-on-first-revisit', () => runNewBuildCase(browser, args.page));
    await attempt('axe-desktop', () =>
      runAxeCase(browser, url, { viewport: { width: 1024, height: 768 } }, 'desktop'),
    );
    await attempt('axe-phone', () => runAxeCase(browser, url, devices['iPhone 13'], 'phone'));
    await attempt('phones-and-tablet', () => runDevicesCase(browser, url, measured));
    await attempt('only-its-own-files', async () => {
      const others = served.filter((name) => !PAGE_FILES.includes(name.slice(1)));
      const problems = [];
      if (others.length) problems.push('the page asked for ' + [...new Set(others)].join(', '));
      if (foreign.length)
        problems.push('the page reached out to ' + [...new Set(foreign)].join(', '));
      return { problems };
    });
    const yardstick = await measureFirstFrames(context, url, args.out);
    measured(
      `first frame, at its display frame: olt ${yardstick.olt.toFixed(1)} ms, a page that puts one picture ` +
        `${yardstick.trivial.toFixed(1)} ms (medians of ${YARDSTICK_LOADS} loads in turn), ` +
        `olt/trivial ${(yardstick.olt / yardstick.trivial).toFixed(2)}`,
    );
    const cpu = await measureIdle(context, url);
    measured(
      `cpu: renderer busy ${(cpu.idle * 100).toFixed(1)} % of a core while waiting for a key, ` +
        `${(cpu.animating * 100).toFixed(1)} % while the opening picture grows, ${(cpu.complete * 100).toFixed(1)} % once it is ` +
        `complete (${cpu.presentsWhileComplete} presents in that second)`,
    );
  } finally {
    await context.close();
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (firstFrames.length) {
    measured(
      `load: navigation to first frame, median ${median(firstFrames).toFixed(1)} ms over ` +
        `${firstFrames.length} loads (min ${Math.min(...firstFrames).toFixed(1)}, max ${Math.max(...firstFrames).toFixed(1)})`,
    );
  }
  fs.writeFileSync(path.join(args.out, 'measurements.txt'), measurements.join('\n') + '\n');
  console.log(`frames and measurements.txt in ${args.out}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error((error && error.stack) || error);
  process.exitCode = 1;
});
