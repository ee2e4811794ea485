import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { STEP_TIMEOUT_MS, headlessRun, median, serve, settle, typeScript } from './driver.mjs';

// --- The yardstick: a trivial page that puts one 640 x 480 picture, a PNG of olt's first frame -
export const TRIVIAL_PAGE = `<!DOCTYPE html>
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
export const YARDSTICK_LOADS = 11;

// The first frame of olt's page and of the trivial one, loaded in turn: medians and their ratio.
export async function measureFirstFrames(context, url, out) {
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

// How much of a core the page's renderer burns while the program waits for a key,
// next to the opening picture's animation. Printed, not judged: these machines are noisy.
export async function measureIdle(context, url) {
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
