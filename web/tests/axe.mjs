import fs from 'node:fs';

import { STEP_TIMEOUT_MS, settle } from './driver.mjs';

// --- axe-core on every kind of screen: no violation of any impact --------------------------
export const AXE = fs.readFileSync(
  new URL('../node_modules/axe-core/axe.min.js', import.meta.url),
  'utf8',
);
export const AXE_SCREENS = [
  { name: 'title', script: '' },
  { name: 'language choice', script: '{Space}' },
  { name: 'main menu', script: '{Enter}' },
  { name: 'prompt', script: '{Enter}{Enter}{Enter}{Enter}' },
  { name: 'result', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}' },
  { name: 'help', script: '{Enter}{Down}{Down}{Enter}' },
  { name: 'about', script: '{Enter}{Up}{Up}{Enter}' },
  { name: 'ended', script: '{Enter}{Up}{Enter}' },
];

export async function runAxeCase(browser, url, options, label) {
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
