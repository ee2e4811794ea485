// The shared driver of the browser test: the page's files, a static server, key scripts typed as
// a visitor types them, the headless runs they are compared with, and the canvas read back.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { decodePng } from '../png.mjs';

export const WIDTH = 640;
export const HEIGHT = 480;
export const STEP_TIMEOUT_MS = 20000;
export const CHROMIUM = process.env.OLT_CHROMIUM || '/usr/bin/chromium';
export const CHROMIUM_FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
// The page's script is one bundle of the modules in js/ and the codes the build writes from
// the program.
export const PAGE_FILES = [
  'index.html',
  'olt.js',
  'olt.wasm',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'icon-maskable-512.png',
  'sw.js',
  'screen_reader.js',
  'page.js',
];

export function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i];
    if (!['--page', '--olt', '--out', '--only'].includes(name) || i + 1 >= argv.length) {
      throw new Error(
        'usage: browser_test.mjs --page DIR --olt PATH [--out DIR] [--only REGEX] (at ' +
          name +
          ')',
      );
    }
    // --only runs the cases whose names match, and leaves out the measurements.
    args[name.slice(2)] = name === '--only' ? new RegExp(argv[i + 1]) : path.resolve(argv[i + 1]);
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
// The page's own server (serve.py), as a visitor's would serve it: the brotli or gzip copy
// where the browser takes it. Every name asked for is kept in served.
const SERVER = fileURLToPath(new URL('../serve.py', import.meta.url));
export function serve(dir) {
  // Its standard input is this process's: the server ends with the test, however it ends.
  const child = spawn('python3', [SERVER, dir, '--port', '0', '--until-stdin-closes'], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const served = [];
  const server = {
    // Ends the server this test started, by its process, and calls back once it is gone.
    close(callback) {
      if (child.exitCode !== null || child.signalCode !== null) {
        if (callback) callback();
        return;
      }
      if (callback) child.once('exit', () => callback());
      child.kill();
    },
    closeAllConnections() {},
  };
  return new Promise((resolve, reject) => {
    let url = null;
    let buffer = '';
    child.on('error', reject);
    child.on('exit', (code) => {
      if (url === null) reject(new Error(`serve.py ended (${code}) before it served ${dir}`));
    });
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      buffer += chunk;
      for (let end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
        const line = buffer.slice(0, end);
        buffer = buffer.slice(end + 1);
        if (url === null) {
          const address = / at (http:\/\/\S+)$/.exec(line);
          if (address) {
            url = address[1];
            resolve({ server, served, url });
          }
        } else {
          const request = /^[A-Z]+ (\S+) \d+ /.exec(line);
          if (request) served.push(request[1]);
          else console.error('serve.py: ' + line);
        }
      }
    });
  });
}

// --- Key scripts: the same language the headless runs read ---------------------------------
export const NAMED_KEYS = {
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
export function scriptSteps(script) {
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

export async function typeScript(page, script) {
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
export function headlessRun(olt, script, out, name, seed) {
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
export async function canvasFrame(page) {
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

export function rgbaToRgb(rgba) {
  if (rgba.length !== WIDTH * HEIGHT * 4) throw new Error('the canvas is not 640 x 480');
  const rgb = Buffer.alloc(WIDTH * HEIGHT * 3);
  for (let p = 0; p < WIDTH * HEIGHT; ++p) rgba.copy(rgb, p * 3, p * 4, p * 4 + 3);
  return rgb;
}

// Empty when equal; else how many pixels differ and where the first one is.
export function difference(actual, expected) {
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
export async function settle(page) {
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
export const LATER_FRAME_PRESENTS = 30;
export function instrumentPage(laterFramePresents) {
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

export async function instrumentedContext(browser, options) {
  const context = await browser.newContext(options);
  await context.addInitScript(instrumentPage, LATER_FRAME_PRESENTS);
  return context;
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
