// The browser test's frame cases in Debian's Firefox ESR, driven by puppeteer-core over WebDriver
// BiDi: the page typed as in Chromium, its canvas compared pixel for pixel with the headless runs.
//   node firefox_test.mjs --page DIR --olt PATH_TO_NATIVE_OLT [--out DIR] [--only REGEX]
import puppeteer from 'puppeteer-core';

import { runAddressCase } from './tests/address.mjs';
import { LATER_FRAME_PRESENTS, instrumentPage, parseArgs, serve } from './tests/driver.mjs';
import { FRAME_CASES, runCase } from './tests/frames.mjs';

const FIREFOX = process.env.OLT_FIREFOX || '/usr/bin/firefox-esr';

// Playwright's names that WebDriver BiDi's keyboard spells otherwise.
const KEY_NAMES = { Space: ' ' };

// The driver's cases are written against Playwright's page; this gives a Firefox page the
// few calls they make.
function playwrightPage(page) {
  return {
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForFunction: (fn, arg, options = {}) =>
      page.waitForFunction(
        fn,
        { timeout: options.timeout, polling: options.polling || 'raf' },
        arg,
      ),
    // A script's {Wait:MS} is a wait of the key script itself.
    waitForTimeout: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    keyboard: {
      // Playwright's 'Control+KeyA': the modifiers held round the key.
      async press(combination) {
        const keys = combination === '+' ? ['+'] : combination.split('+');
        const key = KEY_NAMES[keys.at(-1)] || keys.at(-1);
        keys.pop();
        for (const modifier of keys) await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
      },
    },
    close: () => page.close(),
  };
}

function playwrightContext(browser) {
  return {
    async newPage() {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(instrumentPage, LATER_FRAME_PRESENTS);
      return playwrightPage(page);
    },
  };
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  globalThis.oltPath = args.olt;
  const { server, url } = await serve(args.page);
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: FIREFOX,
    headless: true,
    defaultViewport: { width: 1024, height: 768 },
  });
  const context = playwrightContext(browser);
  let passed = 0;
  let failed = 0;
  const attempt = async (name, run) => {
    if (args.only && !args.only.test(name)) return;
    let problems;
    try {
      problems = (await run()).problems;
    } catch (error) {
      problems = [String((error && error.stack) || error)];
    }
    if (problems.length === 0) {
      ++passed;
      console.log(`ok   firefox ${name}`);
    } else {
      ++failed;
      console.log(`FAIL firefox ${name}\n     ${problems.join('\n     ')}`);
    }
  };
  try {
    console.log(`firefox: ${await browser.version()}`);
    for (const testCase of FRAME_CASES)
      await attempt(testCase.name, () => runCase(context, url, testCase, args.out));
    await attempt('address-keys', () => runAddressCase(context, url, args.out));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error((error && error.stack) || error);
  process.exitCode = 1;
});
