import { STEP_TIMEOUT_MS, difference, headlessRun, rgbaToRgb } from './driver.mjs';

// --- The opening picture: frames of the headless run, at most one a display frame -----------
// With the seed in the address the picture grows as in a headless run with that seed: a frame
// put when the program had let T ms pass is the headless frame after {Wait:T}.
export async function runOpeningCase(context, url, out) {
  const page = await context.newPage();
  try {
    await page.goto(url + '#seed=1');
    await page.waitForFunction(() => window.testLaterFrame, null, { timeout: STEP_TIMEOUT_MS });
    const problems = [];
    const later = await page.evaluate(() => ({
      presents: window.testLaterFrame.presents,
      programMs: window.testLaterFrame.programMs,
      data: window.testBase64(window.testLaterFrame.data),
    }));
    const waited = later.programMs;
    const expected = headlessRun(globalThis.oltPath, `{Wait:${waited}}`, out, 'opening-picture', 1);
    const diff = difference(rgbaToRgb(Buffer.from(later.data, 'base64')), expected.rgb);
    if (diff)
      problems.push(
        `the frame after ${later.presents} presents is not the headless one at ${waited} ms: ${diff}`,
      );
    // Two seconds of the picture growing: puts, timed by their own clock, against presents.
    const counts = () =>
      page.evaluate(() => ({
        puts: window.testPutTimes.length,
        presents: window.olt.presents,
        now: performance.now(),
      }));
    const before = await counts();
    await page.waitForTimeout(2000);
    const after = await counts();
    const times = await page.evaluate((from) => window.testPutTimes.slice(from), before.puts);
    const putsPerSecond =
      times.length > 1 ? ((times.length - 1) * 1000) / (times[times.length - 1] - times[0]) : 0;
    const presentsPerSecond =
      ((after.presents - before.presents) * 1000) / (after.now - before.now);
    if (putsPerSecond > 61)
      problems.push(`the opening picture was put ${putsPerSecond.toFixed(1)} times a second`);
    // The program itself draws at most once a display frame (headless Chromium draws 60).
    if (presentsPerSecond > 61)
      problems.push(`the program presented ${presentsPerSecond.toFixed(1)} frames a second`);
    if (after.puts === before.puts) problems.push('the opening picture did not grow on the canvas');
    // Hidden, the program draws nothing at all; shown again, it goes on.
    const hide = (hidden) =>
      page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        Object.defineProperty(document, 'visibilityState', {
          value: value ? 'hidden' : 'visible',
          configurable: true,
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await hide(true);
    const hidden = await counts();
    await page.waitForTimeout(500);
    const stillHidden = await counts();
    if (stillHidden.puts !== hidden.puts)
      problems.push(`${stillHidden.puts - hidden.puts} frames were put while the page was hidden`);
    if (stillHidden.presents !== hidden.presents) {
      problems.push(
        `the program presented ${stillHidden.presents - hidden.presents} frames while the page was hidden`,
      );
    }
    await hide(false);
    await page
      .waitForFunction((puts) => window.testPutTimes.length > puts, stillHidden.puts, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('no frame was put once the page was shown again'));
    return { problems, putsPerSecond, presentsPerSecond };
  } finally {
    await page.close();
  }
}
