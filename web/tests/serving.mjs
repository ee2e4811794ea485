import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { decodePng } from '../png.mjs';

import {
  PAGE_FILES,
  STEP_TIMEOUT_MS,
  canvasFrame,
  difference,
  headlessRun,
  instrumentedContext,
  serve,
  settle,
  typeScript,
} from './driver.mjs';

// --- Offline: after a first visit the page reloads, and the program runs, with no server ----
export async function runOfflineCase(browser, pageDir, out) {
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

// --- A page opened from the disk says, in one line, how to serve it -------------------------
export async function runFilePageCase(browser, pageDir) {
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    await page.goto('file://' + path.join(pageDir, 'index.html'));
    await page.waitForFunction(() => window.olt && window.olt.state === 'failed', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = [];
    const said = await page.locator('#message').innerText();
    if (!/must be served.*python3 web\/serve\.py build-web\/page.*127\.0\.0\.1:8000/.test(said))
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
export const NEW_BUILD_VISITS = [
  { build: 'second', hash: '' },
  { build: 'third', hash: '#keys={Enter}{Down}' },
];

export async function runNewBuildCase(browser, pageDir) {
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
    // Each new build: another page and another worker, as make web writes them. A visit by a
    // link's keys counts as no key typed: the page still takes the new build at once.
    const original = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
    const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    for (const { build, hash } of NEW_BUILD_VISITS) {
      const marker = `<meta name="olt-build" content="${build}">`;
      fs.writeFileSync(
        path.join(dir, 'index.html'),
        original.replace('<title>', marker + '<title>'),
      );
      fs.writeFileSync(
        path.join(dir, 'sw.js'),
        worker.replace(/const CACHE = '([^']+)'/, `const CACHE = 'olt-${build}'`),
      );
      const visit = await context.newPage();
      await visit.goto(own.url + hash);
      const deadline = Date.now() + STEP_TIMEOUT_MS;
      let fresh = false;
      while (!fresh && Date.now() < deadline) {
        fresh = await visit
          .evaluate(
            (marker) => document.head.innerHTML.includes(marker) && window.olt.frames > 0,
            marker,
          )
          .catch(() => false);
        if (!fresh) await visit.waitForTimeout(100);
      }
      const visited = hash ? `the first visit by ${hash}` : 'the first visit';
      if (!fresh) problems.push(`${visited} after a new build still shows the old page`);
      else if ((await visit.evaluate(() => caches.keys())).join() !== `olt-${build}`)
        problems.push(`${visited}: the old cache is kept`);
      await visit.close();
    }
  } finally {
    await context.close();
    own.server.close();
  }
  return { problems };
}

// --- The page's server sends the compressed copies where the browser takes them -------------
// Each file as its .br copy where brotli is taken, as its .gz where only gzip is, as it is
// otherwise; nothing outside the page's folder, and no folder, is sent.
export const ENCODED_FETCHES = [
  { accept: 'br, gzip', encoding: 'br' },
  { accept: 'gzip, deflate', encoding: 'gzip' },
  { accept: 'gzip;q=0, br', encoding: 'br' },
  { accept: 'br;q=0, gzip', encoding: 'gzip' },
  { accept: 'identity', encoding: undefined },
  { accept: '', encoding: undefined },
];
const ENCODED_FILES = ['', 'index.html', 'olt.wasm', 'olt.js', 'page.js', 'screen_reader.js'];
const REFUSED_PATHS = ['/..%2F..%2F..%2Fetc%2Fpasswd', '/../serve.py', '/js', '/missing.js'];

function fetchRaw(url, requestPath, accept) {
  return new Promise((resolve, reject) => {
    const request = http.get(
      new URL(requestPath, url),
      { headers: accept ? { 'Accept-Encoding': accept } : {} },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () =>
          resolve({
            status: response.statusCode,
            headers: response.headers,
            body: Buffer.concat(chunks),
          }),
        );
      },
    );
    request.on('error', reject);
  });
}

const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };

export async function runCompressedTransferCase(pageDir) {
  const problems = [];
  const own = await serve(pageDir);
  try {
    for (const file of ENCODED_FILES) {
      const whole = fs.readFileSync(path.join(pageDir, file || 'index.html'));
      for (const { accept, encoding } of ENCODED_FETCHES) {
        // A build without brotli ships only the gzip copies.
        const expected =
          encoding === 'br' && !fs.existsSync(path.join(pageDir, (file || 'index.html') + '.br'))
            ? 'gzip'
            : encoding;
        const got = await fetchRaw(own.url, '/' + file, accept);
        const sent = got.headers['content-encoding'];
        if (got.status !== 200) problems.push(`/${file} (${accept}): HTTP ${got.status}`);
        else if (sent !== expected)
          problems.push(
            `/${file} with Accept-Encoding "${accept}" came as ${sent}, not ${expected}`,
          );
        else if (!(sent ? DECODE[sent](got.body) : got.body).equals(whole))
          problems.push(`/${file} with Accept-Encoding "${accept}" is not the file`);
      }
    }
    for (const refused of REFUSED_PATHS) {
      const got = await fetchRaw(own.url, refused, 'br');
      if (got.status !== 404) problems.push(`${refused} gave HTTP ${got.status}`);
    }
  } finally {
    own.server.close();
  }
  return { problems };
}
