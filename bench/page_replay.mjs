// The page's side of bench/page_replay: serves the built page on 127.0.0.1, opens it in
// Debian's Chromium and, for each line read from standard input (a key script), opens a fresh
// tab at the page's address with #keys= that script and prints the milliseconds from the start
// of the navigation until the page waits for a key (the link replayed), then where that time
// went, in ms from the navigation's start (the page's own clock): the document received, the
// program started by the page's script, the first frame put and DOMContentLoaded; or
// "failed: why".
//   node bench/page_replay.mjs PAGE_DIR
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require(path.resolve(path.dirname(new URL(import.meta.url).pathname),
  '..', 'web', 'node_modules', 'playwright-core'));
const CHROMIUM = process.env.OLT_CHROMIUM || '/usr/bin/chromium';
const FLAGS = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const MIME = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const LIMIT_MS = 120000;

const dir = path.resolve(process.argv[2]);
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
  const file = path.join(dir, path.normalize(name));
  if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': MIME[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS });
const context = await browser.newContext({ serviceWorkers: 'block' });

for await (const script of readline.createInterface({ input: process.stdin })) {
  const page = await context.newPage();
  try {
    const start = Date.now();
    await page.goto(url + '#keys=' + encodeURIComponent(script));
    await page.waitForFunction(() => window.olt && (window.olt.state === 'failed' ||
        (window.olt.frames > 0 && window.olt.keys.waiting)), null, { timeout: LIMIT_MS, polling: 5 });
    const elapsed = Date.now() - start;
    const seen = await page.evaluate(() => {
      const navigation = performance.getEntriesByType('navigation')[0];
      const start = performance.getEntriesByName('olt-start').pop();
      return { state: window.olt.state, received: navigation.responseEnd,
        parsed: navigation.domContentLoadedEventEnd, started: start ? start.startTime : NaN,
        shown: window.olt.firstFrameMs };
    });
    console.log(seen.state === 'failed' ? 'failed: the page could not start'
      : [elapsed, seen.received, seen.started, seen.shown, seen.parsed].map((ms) => ms.toFixed(0)).join(' '));
  } catch (error) {
    console.log('failed: ' + String(error.message).split('\n')[0]);
  } finally {
    await page.close();
  }
}
await browser.close();
server.close();
