import { decodePng } from '../png.mjs';

import { HEIGHT, WIDTH, headlessRun, instrumentedContext, settle } from './driver.mjs';

// --- Zoom: at 100 %, 125 %, 150 % and 175 % every pixel is whole device pixels, edges too ----
export const ZOOMS = [1, 1.25, 1.5, 1.75];

export async function runZoomCase(browser, url, out) {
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
