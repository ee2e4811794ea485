// The web page's first frame against a trivial canvas page that puts one 640 x 480 picture (a
// PNG of olt's own first frame), both served the same way by web/serve.py (each with its brotli
// and gzip copies) and loaded in turn in Debian's headless Chromium: the time from the
// navigation to the display frame after the first picture is put, medians over the rounds, and
// their ratio.
//   node bench/web/first_frame.mjs --page build-web/page --olt build/olt [--rounds N]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { chromium } from '../../web/node_modules/playwright-core/index.mjs';
import { CHROMIUM, CHROMIUM_FLAGS, median, serve } from '../../web/tests/driver.mjs';
import { TRIVIAL_PAGE } from '../../web/tests/first_frame.mjs';

function parse(argv) {
  const args = { rounds: 21 };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined || !['--page', '--olt', '--rounds'].includes(name)) {
      throw new Error('usage: first_frame.mjs --page DIR --olt PATH [--rounds N]');
    }
    args[name.slice(2)] = name === '--rounds' ? Number(value) : path.resolve(value);
  }
  if (!args.page || !args.olt || !(args.rounds >= 1))
    throw new Error('usage: first_frame.mjs --page DIR --olt PATH [--rounds N]');
  return args;
}

// The trivial page's folder: the page, olt's first frame, and their compressed copies.
function trivialPage(olt) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-trivial-'));
  const frame = path.join(dir, 'frame.png');
  const run = spawnSync(olt, ['--headless', '--keys', '', '--screenshot', frame]);
  if (!fs.existsSync(frame)) throw new Error('the headless run wrote no first frame: ' + run.stderr);
  fs.writeFileSync(path.join(dir, 'index.html'), TRIVIAL_PAGE);
  for (const file of ['index.html', 'frame.png']) {
    spawnSync('gzip', ['-9', '-n', '-k', '-f', path.join(dir, file)]);
    spawnSync('brotli', ['-q', '11', '-f', '-k', path.join(dir, file)]);
  }
  return dir;
}

const summary = (values) =>
  `median ${median(values).toFixed(1)} ms (min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)})`;

async function main() {
  const args = parse(process.argv.slice(2));
  const dir = trivialPage(args.olt);
  const olt = await serve(args.page);
  const trivial = await serve(dir);
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'block' });
  const times = { olt: [], trivial: [] };
  const load = os.loadavg()[0];
  try {
    for (let round = 0; round < args.rounds; ++round) {
      for (const [name, url, read] of [
        ['olt', olt.url, () => window.olt && window.olt.firstPaintMs],
        ['trivial', trivial.url, () => window.firstPaintMs],
      ]) {
        const page = await context.newPage();
        try {
          await page.goto(url);
          const handle = await page.waitForFunction(read, null, { timeout: 20000 });
          times[name].push(await handle.jsonValue());
        } finally {
          await page.close();
        }
      }
    }
  } finally {
    await browser.close();
    olt.server.close();
    trivial.server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(`page first frame: olt ${summary(times.olt)}`);
  console.log(`page first frame: trivial canvas page ${summary(times.trivial)}`);
  console.log(
    `page first frame: olt/trivial ${(median(times.olt) / median(times.trivial)).toFixed(2)} ` +
      `(${args.rounds} alternating rounds, load ${load.toFixed(2)} at the start)`,
  );
}

main().catch((error) => {
  console.error((error && error.stack) || error);
  process.exitCode = 1;
});
