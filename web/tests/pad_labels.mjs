import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { CHROMIUM, CHROMIUM_FLAGS, STEP_TIMEOUT_MS } from './driver.mjs';

// --- The pad's words whole where the browser's type is large ----------------------------
// A visitor's minimum font size of 24 px (as a large text setting gives) makes "Enter", "Space"
// and "Paste" wider than their keys: each keeps all its letters inside its key.
const LARGE_TYPE = { minimum_font_size: 24, minimum_logical_font_size: 24, default_font_size: 32 };
export const LABEL_SCREENS = [
  { width: 390, height: 844, ratio: 3 },
  { width: 320, height: 568, ratio: 2 },
  { width: 568, height: 320, ratio: 2 },
];

export async function runPadLabelsCase(url) {
  const problems = [];
  for (const { width, height, ratio } of LABEL_SCREENS) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-large-type-'));
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(
      path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ webkit: { webprefs: LARGE_TYPE } }),
    );
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_FLAGS,
      viewport: { width, height },
      deviceScaleFactor: ratio,
      isMobile: true,
      hasTouch: true,
      serviceWorkers: 'block',
    });
    try {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
        timeout: STEP_TIMEOUT_MS,
      });
      const keys = await page.evaluate(() =>
        [...document.querySelectorAll('#pad button.word')].map((key) => {
          const box = key.getBoundingClientRect();
          const word = key.firstElementChild.getBoundingClientRect();
          return {
            name: key.dataset.key,
            text: key.textContent,
            size: parseFloat(getComputedStyle(key).fontSize),
            inside:
              word.left >= box.left - 0.5 &&
              word.right <= box.right + 0.5 &&
              word.top >= box.top - 0.5 &&
              word.bottom <= box.bottom + 0.5,
          };
        }),
      );
      const where = `${width} x ${height}`;
      if (!keys.some((key) => key.size >= 24))
        problems.push(`${where}: the large type did not reach the pad (${JSON.stringify(keys)})`);
      for (const key of ['Enter', 'Space', 'Paste']) {
        const found = keys.find((shown) => shown.name === key);
        if (!found) problems.push(`${where}: no ${key} key`);
        else if (found.text !== key) problems.push(`${where}: the ${key} key reads ${found.text}`);
        else if (!found.inside) problems.push(`${where}: the ${key} key's word is cut`);
      }
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  return { problems };
}
