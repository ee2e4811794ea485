import {
  STEP_TIMEOUT_MS,
  canvasFrame,
  difference,
  headlessRun,
  settle,
  typeScript,
} from './driver.mjs';

// --- Starting again, and a module that does not load ---------------------------------

// After EXIT the page offers a new start, and the new run is the program from its title screen:
// the keys of the address that led to EXIT are not typed again.
export async function runRestartCase(context, url, out) {
  const expected = headlessRun(globalThis.oltPath, '{Enter}', out, 'restart');
  const page = await context.newPage();
  try {
    await page.goto(url + '#keys={Enter}{Up}{Enter}');
    await settle(page);
    const problems = [];
    const again = page.locator('#again');
    if (!(await again.isVisible())) return { problems: ['no button to start again after EXIT'] };
    const said = await page.locator('#message').innerText();
    if (!/ended/.test(said))
      problems.push('the page does not say the program ended: ' + JSON.stringify(said));
    // As a reader or a copy takes it, the sentence and the button are apart.
    const text = await page.locator('#message').textContent();
    if (text !== 'The program has ended. Start again')
      problems.push('the message reads ' + JSON.stringify(text));
    // A screen reader hears it too: the message is a live region.
    if ((await page.getByRole('status').filter({ hasText: 'ended' }).count()) === 0) {
      problems.push('the end of the program is not said in a live region');
    }
    // Keys typed while the program is over go nowhere; the button takes Enter.
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.olt.state === 'running', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await typeScript(page, '{Enter}');
    await settle(page);
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('after starting again: ' + diff);
    const typed = await page.evaluate(() => window.olt.typed);
    if (typed !== '{Enter}')
      problems.push('after starting again the program got ' + JSON.stringify(typed));
    return { problems };
  } finally {
    await page.close();
  }
}

// A page whose module cannot be had says so and offers to try again; once the file is there
// again, trying again starts the program.
export async function runLoadFailureCase(context, url) {
  const page = await context.newPage();
  try {
    await page.route('**/olt.wasm', (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.state === 'failed', null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = [];
    const said = await page.locator('#message').innerText();
    if (!/could not start/.test(said))
      problems.push('no clear message when olt.wasm is missing: ' + JSON.stringify(said));
    await page.unroute('**/olt.wasm');
    await page.locator('#again').click();
    await page.waitForFunction(
      () => window.olt.state === 'running' && window.olt.frames > 0,
      null,
      { timeout: STEP_TIMEOUT_MS },
    );
    return { problems };
  } finally {
    await page.close();
  }
}
