import {
  STEP_TIMEOUT_MS,
  canvasFrame,
  difference,
  headlessRun,
  settle,
  typeScript,
} from './driver.mjs';
import { dispatchKey } from './frames.mjs';
import { pageLayout } from './phones.mjs';

// --- On a desktop: the key pad on demand, full screen, hints that fit the screen -------------
// Each script goes on from the one before it.
export const HINTS = [
  { script: '', mode: 'opening', says: /any key or click the picture/ },
  { script: '{Space}', mode: 'keys', says: /^Left and Right move .*Esc ends the program$/ },
  {
    script: '{Enter}',
    mode: 'keys',
    says: /Esc does nothing in menus.*Ctrl\+Pause \(Ctrl\+Break\)/,
  },
  {
    script: '{Enter}{Enter}{Enter}',
    mode: 'line',
    says: /capital A.F.*Esc or Ctrl\+A clears the line/,
  },
  { script: '17{Enter}', mode: 'keys', says: /^Esc leaves .*next number$/ },
  {
    script: '{Esc}{Up}{Enter}{Up}{Enter}{Down}{Down}{Enter}',
    mode: 'keys',
    says: /^Any key goes back/,
  },
  { script: '{Space}{Up}{Up}{Enter}', mode: 'keys', says: /^Any key goes back/ },
  { script: '{Space}', mode: 'keys', says: /Esc does nothing in menus/ },
  { script: '{Enter}{Enter}{Enter}', mode: 'line', says: /Type the number/ },
];

export async function runDesktopControlsCase(context, url, out) {
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = [];
    const padShown = () => page.locator('#pad').isVisible();
    if (await padShown()) problems.push('the key pad is shown on a desktop with a keyboard');
    let typed = '';
    for (const hint of HINTS) {
      await typeScript(page, hint.script);
      typed += hint.script;
      await page.waitForFunction((mode) => window.olt.mode === mode, hint.mode, {
        timeout: STEP_TIMEOUT_MS,
      });
      if (hint.script) await settle(page);
      const said = await page.locator('#hint').textContent();
      if (!hint.says.test(said))
        problems.push(`after ${JSON.stringify(typed)} the hint is ${JSON.stringify(said)}`);
    }
    // The pad's keys type as the keyboard does, and the keyboard still types after a click.
    await page.locator('#pad-button').click();
    if (!(await padShown())) problems.push('the Key pad button does not show the pad');
    for (const key of ['1', 'C', 'Backspace', '7'])
      await page.locator(`#pad button[data-key="${key}"]`).click();
    await typeScript(page, '{Enter}');
    typed += '1C{Backspace}7{Enter}';
    await settle(page);
    const expected = headlessRun(globalThis.oltPath, typed, out, 'desktop-pad');
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('pad keys and typed keys together: ' + diff);
    const layout = await pageLayout(page);
    const covered = layout.keys.filter(
      (key) =>
        key.left < layout.canvas.right &&
        key.right > layout.canvas.left &&
        key.top < layout.canvas.bottom &&
        key.bottom > layout.canvas.top,
    );
    if (covered.length)
      problems.push('the pad covers the picture: ' + covered.map((key) => key.name));
    await page.locator('#pad-button').click();
    if (await padShown()) problems.push('the Key pad button does not hide the pad');
    // Alt+Enter toggles full screen, as in the desktop window, and types nothing.
    const before = await page.evaluate(() => window.olt.typed);
    await page.keyboard.press('Alt+Enter');
    await page
      .waitForFunction(() => document.fullscreenElement !== null, null, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('Alt+Enter does not go full screen'));
    await page.keyboard.press('Alt+Enter');
    await page
      .waitForFunction(() => document.fullscreenElement === null, null, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('Alt+Enter does not leave full screen'));
    if ((await page.evaluate(() => window.olt.typed)) !== before)
      problems.push('Alt+Enter typed a key');
    await page.locator('#fullscreen-button').click();
    await page
      .waitForFunction(() => document.fullscreenElement !== null, null, {
        timeout: STEP_TIMEOUT_MS,
      })
      .catch(() => problems.push('the Full screen button does not go full screen'));
    return { problems };
  } finally {
    await page.close();
  }
}

// --- The browser's Ctrl letters: the program takes them only while a line is typed ----------
export const BROWSER_CTRL_LETTERS = [
  ['a', 'KeyA', 'ctrl'],
  ['s', 'KeyS', 'ctrl'],
  ['d', 'KeyD', 'ctrl'],
  ['f', 'KeyF', 'ctrl'],
];
export const NOT_A_LINE = [
  { name: 'result', script: '{Enter}{Enter}{Enter}{Enter}17{Enter}' },
  { name: 'main menu', script: '{Enter}' },
  { name: 'language choice', script: '{Space}' },
  { name: 'help', script: '{Enter}{Down}{Down}{Enter}' },
];

export async function runCtrlLettersCase(context, url, out) {
  const problems = [];
  for (const screen of NOT_A_LINE) {
    const expected = headlessRun(
      globalThis.oltPath,
      screen.script,
      out,
      'ctrl-letters-' + screen.name.replace(/ /g, '-'),
    );
    const page = await context.newPage();
    try {
      await page.goto(url + '#keys=' + encodeURIComponent(screen.script));
      await settle(page);
      for (const letter of BROWSER_CTRL_LETTERS) {
        if (await dispatchKey(page, letter))
          problems.push(`${screen.name}: Ctrl+${letter[0].toUpperCase()} was cancelled`);
      }
      await settle(page);
      const typed = await page.evaluate(() => window.olt.typed);
      if (typed !== screen.script)
        problems.push(
          `${screen.name}: the program got ${JSON.stringify(typed.slice(screen.script.length))}`,
        );
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${screen.name}: the screen changed: ${diff}`);
      // The link holds only the program's keys.
      const link = await page.evaluate(() => window.olt.link());
      if (/Ctrl/.test(decodeURIComponent(link)))
        problems.push(`${screen.name}: the link holds a Ctrl letter: ${link}`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}
