// The browser test: serves the built page on 127.0.0.1, opens it in Debian's Chromium, types
// key scripts and compares the canvas, pixel for pixel, with the headless run of the same script.
//   node browser_test.mjs --page DIR --olt PATH_TO_NATIVE_OLT [--out DIR]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

import { decodePng, encodePng } from './png.mjs';

const WIDTH = 640;
const HEIGHT = 480;
const STEP_TIMEOUT_MS = 20000;
const CHROMIUM = process.env.OLT_CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];
const PAGE_FILES = ['index.html', 'olt.js', 'olt.wasm', 'screen_reader.js'];

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i];
    if (!['--page', '--olt', '--out'].includes(name) || i + 1 >= argv.length) {
      throw new Error('usage: browser_test.mjs --page DIR --olt PATH [--out DIR] (at ' + name + ')');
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
const MIME = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

function serve(dir) {
  const served = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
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
    server.listen(0, '127.0.0.1', () => resolve({ server, served, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// --- Key scripts: the same language the headless runs read ---------------------------------
const NAMED_KEYS = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: 'Space',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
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
      if (!step) throw new Error(`unknown key token at position ${i + 1} of ${JSON.stringify(script)}`);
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
        document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
      }, step.char);
    }
  }
}

// --- Frames ------------------------------------------------------------------------------
function headlessRun(olt, script, out, name) {
  const file = path.join(out, name + '.headless.png');
  const run = spawnSync(olt, ['--headless', '--keys', script, '--screenshot', file], { encoding: 'utf8' });
  if (run.error) throw run.error;
  if (!fs.existsSync(file)) throw new Error(`headless run of ${name} wrote no screenshot: ${run.stderr}`);
  const png = decodePng(fs.readFileSync(file));
  if (png.width !== WIDTH || png.height !== HEIGHT) throw new Error('headless screenshot is not 640 x 480');
  return { status: run.status, rgb: png.rgb };
}

// The canvas as RGB bytes.
async function canvasFrame(page) {
  const rgba = Buffer.from(await page.evaluate(() => {
    const canvas = window.olt.canvas;
    return window.testBase64(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  }), 'base64');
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
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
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
  await page.waitForFunction(() => {
    const olt = window.olt;
    return olt.state === 'ended' || olt.state === 'failed' ||
        (olt.state === 'running' && olt.frames > 0 && olt.keys.waiting && olt.keys.queue.length === 0);
  }, null, { timeout: STEP_TIMEOUT_MS, polling: 20 });
  return page.evaluate(() => ({ state: window.olt.state, status: window.olt.status }));
}

// Before the page's own scripts: keep a copy of the first frame put on the canvas, and note
// whether the keys that could scroll or leave the page had their default prevented.
function instrumentPage() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (!window.testFirstFrame) window.testFirstFrame = new Uint8ClampedArray(image.data);
    return put.call(this, image, ...rest);
  };
  window.testBase64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  window.testPrevented = {};
  window.addEventListener('keydown', (event) => { window.testPrevented[event.key] = event.defaultPrevented; });
}

// --- The cases ---------------------------------------------------------------------------
// Each compares the canvas, once the script has been typed, with the headless frame.
const FRAME_CASES = [
  { name: 'main-menu-english', script: '{Enter}' },
  { name: 'main-menu-russian', script: '{Left}{Enter}' },
  { name: 'main-menu-lithuanian', script: '{Right}{Enter}' },
  { name: 'translation-octal-to-binary', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}' },
  { name: 'rejected-octal-digit', script: '{Enter}{Enter}{Enter}{Enter}19{Enter}' },
  { name: 'binary-calculator-sum', script: '{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}' },
  { name: 'help-page', script: '{Enter}{Down}{Down}{Enter}' },
  { name: 'about-page-lithuanian', script: '{Right}{Enter}{Up}{Up}{Enter}' },
  // Line editing: Backspace, then at the next pass Ctrl-F brings the previous line back.
  { name: 'line-editing-keys', script: '{Enter}{Enter}{Enter}{Enter}12{Backspace}7{Enter}{Space}{Ctrl-F}{Backspace}3{Enter}' },
  // Cyrillic from a Russian layout, echoed while typed into a hexadecimal entry.
  { name: 'cyrillic-echo', script: '{Left}{Enter}{Enter}{Enter}{Down}{Enter}ЖФ1' },
  // Keys with no meaning here change nothing: Tab, F-keys, Home and a Ctrl letter in a menu.
  { name: 'ignored-keys-in-menu', script: '{Enter}{Tab}{F1}{F10}{Home}{Ctrl-Q}{Down}' },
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
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(page, testCase.script);
    const end = await settle(page);
    const problems = [];
    const ended = expected.status !== SCRIPT_RAN_OUT;
    if (ended && (end.state !== 'ended' || end.status !== expected.status)) {
      problems.push(`expected the program to end with status ${expected.status}, page is ${JSON.stringify(end)}`);
    }
    if (!ended && end.state !== 'running') problems.push(`program is not running: ${JSON.stringify(end)}`);
    const actual = await canvasFrame(page);
    const diff = difference(actual, expected.rgb);
    if (diff) {
      problems.push(diff);
      fs.writeFileSync(path.join(out, testCase.name + '.browser.png'), encodePng(WIDTH, HEIGHT, actual));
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
    const first = rgbaToRgb(Buffer.from(await page.evaluate(() => window.testBase64(window.testFirstFrame)), 'base64'));
    const diff = difference(first, expected.rgb);
    if (diff) problems.push('first frame: ' + diff);
    if (!(await page.evaluate(() => document.activeElement === window.olt.canvas))) {
      problems.push('the canvas does not have the focus after loading');
    }
    await typeScript(page, '{Enter}{Enter}{Down}{Up}{Enter}{Enter}1{Backspace}{Tab}');
    await settle(page);
    const prevented = await page.evaluate(() => window.testPrevented);
    for (const key of ['Enter', 'ArrowDown', 'ArrowUp', 'Backspace', 'Tab']) {
      if (prevented[key] !== true) problems.push(`the default of ${key} was not prevented`);
    }
    const scrolled = await page.evaluate(() => window.scrollY);
    if (scrolled !== 0) problems.push('the page scrolled by ' + scrolled);
    return { problems, firstFrameMs: await page.evaluate(() => window.olt.firstFrameMs) };
  } finally {
    await page.close();
  }
}

// After EXIT the page offers a new start, and the new run is the program from its title screen.
async function runRestartCase(context, url, out) {
  const expected = headlessRun(globalThis.oltPath, '{Enter}', out, 'restart');
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(page, '{Enter}{Up}{Enter}');
    await settle(page);
    const problems = [];
    const again = page.locator('#again');
    if (!(await again.isVisible())) return { problems: ['no button to start again after EXIT'] };
    const said = await page.locator('#message').innerText();
    if (!/ended/.test(said)) problems.push('the page does not say the program ended: ' + JSON.stringify(said));
    // Keys typed while the program is over go nowhere; the button takes Enter.
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.olt.state === 'running', null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(page, '{Enter}');
    await settle(page);
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('after starting again: ' + diff);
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
    await page.waitForFunction(() => window.olt && window.olt.state === 'failed', null, { timeout: STEP_TIMEOUT_MS });
    const problems = [];
    const said = await page.locator('#message').innerText();
    if (!/could not start/.test(said)) problems.push('no clear message when olt.wasm is missing: ' + JSON.stringify(said));
    await page.unroute('**/olt.wasm');
    await page.locator('#again').click();
    await page.waitForFunction(() => window.olt.state === 'running' && window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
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
const SCREEN_READER_CASES = [
  // A new menu reads all its items, the highlighted one marked.
  { name: 'main-menu', script: '{Enter}', lang: 'en', live: (t) => sentences(t) },
  // A move reads only the item the highlight moved to.
  { name: 'menu-move', script: '{Enter}{Down}', lang: 'en', live: (t, lines) => highlightedOf(lines) },
  { name: 'main-menu-russian', script: '{Left}{Enter}', lang: 'ru', live: (t) => sentences(t) },
  { name: 'main-menu-lithuanian', script: '{Right}{Enter}{Up}', lang: 'lt', live: (t, lines) => highlightedOf(lines) },
  // A result reads the result line, with the question that follows it.
  { name: 'translation-result', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}', lang: 'en',
    live: (t) => sentences(t.filter((line) => line !== '17')), holds: ['1111'] },
  // A message reads the message, and again when the same one comes twice.
  { name: 'rejected-twice', script: '{Enter}{Enter}{Enter}{Enter}19{Enter}', again: '19{Enter}', lang: 'en',
    live: (t) => sentences(t) },
];

// Texts read one after another: each ends as a sentence unless it ends so already.
function sentences(parts) {
  return parts.map((part, k) => (k === parts.length - 1 || /[.!?:]$/.test(part) ? part : part + '.')).join(' ');
}

function headlessTexts(olt, script) {
  const run = spawnSync(olt, ['--headless', '--keys', script, '--text'], { encoding: 'utf8' });
  if (run.error) throw run.error;
  return run.stdout.split('\n').filter((line) => line !== '');
}

function highlightedOf(lines) {
  const line = lines.find((text) => text.startsWith('> '));
  return line ? line.slice(2).trim() : null;
}

// The lines of --text as the page speaks them: the "> " mark becomes the language's word.
function spokenTexts(lines, lang) {
  return lines.map((line) => (line.startsWith('> ') ? `${line.slice(2).trim()} (${SELECTED[lang]})` : line.trim()));
}

async function readerView(page) {
  return page.evaluate(() => {
    const region = document.getElementById('screen-text');
    return {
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
  const texts = spokenTexts(lines, testCase.lang);
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(page, testCase.script);
    await settle(page);
    const problems = [];
    let view = await readerView(page);
    if (testCase.again) {
      const before = view.liveRaw;
      await typeScript(page, testCase.again);
      await settle(page);
      view = await readerView(page);
      if (view.liveRaw === before) problems.push('the live region did not change for the same message again');
    }
    if (view.lang !== testCase.lang) problems.push(`<html lang> is ${JSON.stringify(view.lang)}, not ${testCase.lang}`);
    if (view.role !== 'application') problems.push(`the canvas's role is ${JSON.stringify(view.role)}`);
    if (!view.hidden) problems.push('the live region is not visually hidden');
    const label = texts.join(', ');
    if (view.label !== label) problems.push(`the canvas's label is ${JSON.stringify(view.label)}, not ${JSON.stringify(label)}`);
    const live = testCase.live(texts, lines);
    if (view.live !== live) problems.push(`the live region says ${JSON.stringify(view.live)}, not ${JSON.stringify(live)}`);
    // The accessibility tree as a screen reader gets it holds the texts and what was said.
    const snapshot = await page.locator('body').ariaSnapshot();
    for (const text of [...texts, ...(testCase.holds || [])]) {
      if (!snapshot.includes(text)) problems.push(`the accessibility snapshot lacks ${JSON.stringify(text)}:\n${snapshot}`);
    }
    if (!snapshot.includes(live)) problems.push(`the accessibility snapshot lacks the live region's ${JSON.stringify(live)}`);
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
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(page, '{Enter}{Up}{Enter}');
    await settle(page);
    await page.locator('#again').click();
    await page.waitForFunction(() => window.olt.state === 'running', null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(page, '{Enter}');
    await settle(page);
    const view = await readerView(page);
    const problems = [];
    if (view.live !== sentences(texts)) {
      problems.push(`after starting again the live region says ${JSON.stringify(view.live)}, not ${JSON.stringify(sentences(texts))}`);
    }
    return { problems };
  } finally {
    await page.close();
  }
}

async function runScreenReaderCases(context, url, attempt) {
  for (const testCase of SCREEN_READER_CASES) {
    await attempt('screen-reader-' + testCase.name, () => runScreenReaderCase(context, url, testCase));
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
      (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const sample = async (ms) => {
      const before = await taskSeconds();
      const start = performance.now();
      await page.waitForTimeout(ms);
      return ((await taskSeconds()) - before) / ((performance.now() - start) / 1000);
    };
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    const animating = await sample(1000);
    await typeScript(page, '{Enter}');
    await settle(page);
    const idle = await sample(1000);
    return { animating, idle };
  } finally {
    await page.close();
  }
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
  for (const file of ['olt.js', 'olt.wasm']) {
    const bytes = fs.readFileSync(path.join(args.page, file));
    measured(`size: ${file} ${bytes.length} bytes, gzipped ${zlib.gzipSync(bytes, { level: 9 }).length} bytes`);
  }

  const { server, served, url } = await serve(args.page);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS, viewport: { width: 1024, height: 768 },
  });
  const foreign = [];
  context.on('request', (request) => { if (!request.url().startsWith(url)) foreign.push(request.url()); });
  context.addInitScript(instrumentPage);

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
      report(name, { problems: [String(error && error.stack || error)] });
    }
  };

  try {
    await attempt('first-frame-focus-and-keys', () => runLoadCase(context, url, args.out));
    for (const testCase of FRAME_CASES) await attempt(testCase.name, () => runCase(context, url, testCase, args.out));
    await attempt('start-again', () => runRestartCase(context, url, args.out));
    await runScreenReaderCases(context, url, attempt);
    await attempt('module-missing', () => runLoadFailureCase(context, url));
    await attempt('only-its-own-files', async () => {
      const others = served.filter((name) => !PAGE_FILES.includes(name.slice(1)));
      const problems = [];
      if (others.length) problems.push('the page asked for ' + [...new Set(others)].join(', '));
      if (foreign.length) problems.push('the page reached out to ' + [...new Set(foreign)].join(', '));
      return { problems };
    });
    const cpu = await measureIdle(context, url);
    measured(`cpu: renderer busy ${(cpu.idle * 100).toFixed(1)} % of a core while waiting for a key, ` +
        `${(cpu.animating * 100).toFixed(1)} % while the opening picture grows`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (firstFrames.length) {
    measured(`load: navigation to first frame, median ${median(firstFrames).toFixed(1)} ms over ` +
        `${firstFrames.length} loads (min ${Math.min(...firstFrames).toFixed(1)}, max ${Math.max(...firstFrames).toFixed(1)})`);
  }
  fs.writeFileSync(path.join(args.out, 'measurements.txt'), measurements.join('\n') + '\n');
  console.log(`frames and measurements.txt in ${args.out}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error && error.stack || error);
  process.exitCode = 1;
});
