// The browser test: serves the built page on 127.0.0.1, opens it in Debian's Chromium, types
// key scripts and compares the canvas, pixel for pixel, with the headless run of the same script.
// The cases are one file per feature in tests/, over the shared driver (tests/driver.mjs);
// this file runs them in turn and prints the measurements.
//   node browser_test.mjs --page DIR --olt PATH_TO_NATIVE_OLT [--out DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium, devices } from 'playwright-core';

import {
  runAddressCase,
  runBadAddressCase,
  runCopiedLinkLengthsCase,
  runLinkCase,
  runLongLinkCase,
  runSameLinkTwiceCase,
} from './tests/address.mjs';
import { runAxeCase } from './tests/axe.mjs';
import { runClipboardCase } from './tests/clipboard.mjs';
import { runCtrlLettersCase, runDesktopControlsCase } from './tests/desktop.mjs';
import {
  CHROMIUM,
  CHROMIUM_FLAGS,
  LATER_FRAME_PRESENTS,
  PAGE_FILES,
  instrumentPage,
  median,
  parseArgs,
  serve,
} from './tests/driver.mjs';
import { YARDSTICK_LOADS, measureFirstFrames, measureIdle } from './tests/first_frame.mjs';
import { FRAME_CASES, runBrowserKeysCase, runCase, runLoadCase } from './tests/frames.mjs';
import { runOpeningCase } from './tests/opening.mjs';
import { PHONES, runDevicesCase, runPhoneCase } from './tests/phones.mjs';
import { runPointerCase } from './tests/pointer.mjs';
import { runLanguageCase } from './tests/language.mjs';
import { runLayoutCase } from './tests/layout.mjs';
import { runMenuCase } from './tests/menu.mjs';
import { runPadLabelsCase } from './tests/pad_labels.mjs';
import { runLoadFailureCase, runRestartCase } from './tests/restart.mjs';
import { runScreenReaderCases } from './tests/screen_reader.mjs';
import {
  runCompressedTransferCase,
  runFilePageCase,
  runNewBuildCase,
  runOfflineCase,
} from './tests/serving.mjs';
import { runZoomCase } from './tests/zoom.mjs';

async function main() {
  const args = parseArgs(process.argv.slice(2));
  globalThis.oltPath = args.olt;
  // Measurements are printed and kept in measurements.txt beside the frames; none is judged.
  const measurements = [];
  const measured = (line) => {
    measurements.push(line);
    console.log(line);
  };
  // The copies make web ships beside each file; a missing one is a fault of the build.
  const sizes = { raw: 0, gz: 0 };
  const shippedProblems = [];
  for (const file of PAGE_FILES) {
    const size = (name) => (fs.existsSync(name) ? fs.statSync(name).size : null);
    const raw = size(path.join(args.page, file));
    const gz = size(path.join(args.page, file + '.gz'));
    const br = size(path.join(args.page, file + '.br'));
    if (gz === null) shippedProblems.push(`${file}.gz is missing`);
    else if (
      !zlib
        .gunzipSync(fs.readFileSync(path.join(args.page, file + '.gz')))
        .equals(fs.readFileSync(path.join(args.page, file)))
    ) {
      shippedProblems.push(`${file}.gz is not ${file}`);
    }
    sizes.raw += raw;
    sizes.gz += gz || 0;
    measured(
      `size: ${file} ${raw} bytes, ${file}.gz ${gz}` + (br === null ? '' : `, ${file}.br ${br}`),
    );
  }
  measured(`size: the page ${sizes.raw} bytes, gzipped ${sizes.gz}`);

  const { server, served, url } = await serve(args.page);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'olt-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width: 1024, height: 768 },
    // Every case loads the page afresh from the server; the offline case has a worker of its own.
    serviceWorkers: 'block',
  });
  // A browser beside the persistent context, for contexts of their own: phones, zoom, offline.
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  const foreign = [];
  context.on('request', (request) => {
    if (!request.url().startsWith(url)) foreign.push(request.url());
  });
  context.addInitScript(instrumentPage, LATER_FRAME_PRESENTS);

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
    if (args.only && !args.only.test(name)) return;
    try {
      report(name, await run());
    } catch (error) {
      report(name, { problems: [String((error && error.stack) || error)] });
    }
  };

  try {
    await attempt('compressed-copies', async () => ({ problems: shippedProblems }));
    await attempt('first-frame-focus-and-keys', () => runLoadCase(context, url, args.out));
    for (const testCase of FRAME_CASES)
      await attempt(testCase.name, () => runCase(context, url, testCase, args.out));
    await attempt('keys-given-back', () => runBrowserKeysCase(context, url));
    await attempt('opening-picture-paced', async () => {
      const result = await runOpeningCase(context, url, args.out);
      if (result.putsPerSecond !== undefined) {
        measured(
          `paints: the opening picture put ${result.putsPerSecond.toFixed(1)} times a second ` +
            `for ${result.presentsPerSecond.toFixed(1)} frames the program presented`,
        );
      }
      return result;
    });
    await attempt('desktop-controls', () => runDesktopControlsCase(context, url, args.out));
    await attempt('address-keys', () => runAddressCase(context, url, args.out));
    await attempt('copied-link', () => runLinkCase(context, url, args.out));
    await attempt('bad-address', () => runBadAddressCase(context, url, args.out));
    for (const phone of PHONES)
      await attempt(phone.name, () => runPhoneCase(browser, url, phone, args.out));
    await attempt('zoom-whole-device-pixels', () => runZoomCase(browser, url, args.out));
    await attempt('offline-after-first-visit', () => runOfflineCase(browser, args.page, args.out));
    await attempt('start-again', () => runRestartCase(context, url, args.out));
    await attempt('clipboard', () => runClipboardCase(browser, url, args.out));
    await attempt('pointer', () => runPointerCase(browser, url, args.out));
    await runScreenReaderCases(context, url, attempt);
    await attempt('module-missing', () => runLoadFailureCase(context, url));
    await attempt('long-links', async () => {
      const result = await runLongLinkCase(context, url, args.out);
      for (const [name, ms] of Object.entries(result.times))
        measured(`long link: ${name} reached its screen ${ms} ms after the navigation began`);
      return result;
    });
    await attempt('copied-link-lengths', () => runCopiedLinkLengthsCase(browser, url));
    await attempt('ctrl-letters-left-to-the-browser', () =>
      runCtrlLettersCase(context, url, args.out),
    );
    await attempt('same-link-twice', () => runSameLinkTwiceCase(context, url, args.out));
    await attempt('compressed-transfer', () => runCompressedTransferCase(args.page));
    await attempt('page-from-the-disk', () => runFilePageCase(browser, args.page));
    await attempt('new-build-on-first-revisit', () => runNewBuildCase(browser, args.page));
    await attempt('axe-desktop', () =>
      runAxeCase(browser, url, { viewport: { width: 1024, height: 768 } }, 'desktop'),
    );
    await attempt('axe-phone', () => runAxeCase(browser, url, devices['iPhone 13'], 'phone'));
    await attempt('phones-and-tablet', () => runDevicesCase(browser, url, measured));
    await attempt('layout', () => runLayoutCase(browser, url, args.out));
    await attempt('menu', () => runMenuCase(browser, url));
    await attempt('pad-words-in-large-type', () => runPadLabelsCase(url));
    await attempt('page-words-in-english', () => runLanguageCase(context, url));
    await attempt('only-its-own-files', async () => {
      const others = served.filter((name) => !PAGE_FILES.includes(name.slice(1)));
      const problems = [];
      if (others.length) problems.push('the page asked for ' + [...new Set(others)].join(', '));
      if (foreign.length)
        problems.push('the page reached out to ' + [...new Set(foreign)].join(', '));
      return { problems };
    });
    // The measurements come only with the whole run.
    if (!args.only) {
      const yardstick = await measureFirstFrames(context, url, args.out);
      measured(
        `first frame, at its display frame: olt ${yardstick.olt.toFixed(1)} ms, a page that puts one picture ` +
          `${yardstick.trivial.toFixed(1)} ms (medians of ${YARDSTICK_LOADS} loads in turn), ` +
          `olt/trivial ${(yardstick.olt / yardstick.trivial).toFixed(2)}`,
      );
      const cpu = await measureIdle(context, url);
      measured(
        `cpu: renderer busy ${(cpu.idle * 100).toFixed(1)} % of a core while waiting for a key, ` +
          `${(cpu.animating * 100).toFixed(1)} % while the opening picture grows, ${(cpu.complete * 100).toFixed(1)} % once it is ` +
          `complete (${cpu.presentsWhileComplete} presents in that second)`,
      );
    }
  } finally {
    await context.close();
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (firstFrames.length) {
    measured(
      `load: navigation to first frame, median ${median(firstFrames).toFixed(1)} ms over ` +
        `${firstFrames.length} loads (min ${Math.min(...firstFrames).toFixed(1)}, max ${Math.max(...firstFrames).toFixed(1)})`,
    );
  }
  fs.writeFileSync(path.join(args.out, 'measurements.txt'), measurements.join('\n') + '\n');
  console.log(`frames and measurements.txt in ${args.out}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error((error && error.stack) || error);
  process.exitCode = 1;
});
