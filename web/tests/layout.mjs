import {
  HEIGHT,
  STEP_TIMEOUT_MS,
  WIDTH,
  canvasFrame,
  difference,
  headlessRun,
  instrumentedContext,
  settle,
} from './driver.mjs';

// --- Layout: the picture's size, its pixels, the pad and the Text panel on every screen ------
// Desktops from 800 x 600 to 2560 x 1440, phones held upright down to 280 px across, phones
// held sideways from 568 x 320, at device pixel ratios 1, 1.5, 2, 2.625 and 3.
const desktop = (width, height, ratio = 1) => ({
  name: `desktop ${width} x ${height} at ${ratio}`,
  options: { viewport: { width, height }, deviceScaleFactor: ratio },
});
const phone = (width, height, ratio) => ({
  name: `phone ${width} x ${height} at ${ratio}`,
  touch: true,
  options: {
    viewport: { width, height },
    deviceScaleFactor: ratio,
    isMobile: true,
    hasTouch: true,
  },
});
export const SCREENS = [
  desktop(800, 600),
  desktop(1024, 768),
  desktop(1280, 800),
  desktop(1366, 768),
  desktop(1440, 900),
  desktop(1920, 1080),
  desktop(2560, 1440),
  desktop(1280, 800, 1.5),
  desktop(1280, 800, 2),
  desktop(320, 568),
  phone(280, 653, 2.625),
  phone(320, 568, 2),
  phone(320, 568, 1),
  phone(360, 740, 1.5),
  phone(390, 844, 3),
  phone(568, 320, 2),
  phone(640, 360, 3),
  phone(844, 390, 3),
];
// Screens that show a number prompt's hint, a menu's and a message: the picture stays put.
const MENU = '{Enter}';
const PROMPT = '{Enter}{Enter}{Enter}';
const RESULT = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
const THUMB = 44;
const LEAST_SIDEWAYS_SHARE = 0.9;

async function openAt(context, url, script) {
  const page = await context.newPage();
  await page.goto(url + '#keys=' + encodeURIComponent(script));
  await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
    timeout: STEP_TIMEOUT_MS,
  });
  await settle(page);
  return page;
}

const pictureBox = (page) =>
  page.evaluate(() => {
    const box = window.olt.canvas.getBoundingClientRect();
    return {
      left: box.left,
      top: box.top,
      width: box.width,
      height: box.height,
      smoothed: getComputedStyle(window.olt.canvas).imageRendering !== 'pixelated',
      offered: !document.getElementById('text-offer').hidden,
    };
  });
const sameBox = (a, b) =>
  ['left', 'top', 'width', 'height'].every((edge) => Math.abs(a[edge] - b[edge]) < 0.01);
const shownBox = (box) =>
  `${box.width.toFixed(1)} x ${box.height.toFixed(1)} at (${box.left.toFixed(1)}, ${box.top.toFixed(1)})`;

// The pad's keys that are not wholly on the screen, or smaller than a thumb.
const padKeysOutOfReach = (page) =>
  page.evaluate(
    (thumb) =>
      [...document.querySelectorAll('#pad button')]
        .map((key) => ({ name: key.dataset.key, ...key.getBoundingClientRect().toJSON() }))
        .filter(
          (box) =>
            box.width < thumb - 0.01 ||
            box.height < thumb - 0.01 ||
            box.left < -0.01 ||
            box.top < -0.01 ||
            box.right > innerWidth + 0.01 ||
            box.bottom > innerHeight + 0.01,
        )
        .map(
          (box) =>
            `${box.name} ${box.width.toFixed(1)} x ${box.height.toFixed(1)} at (${box.left.toFixed(0)}, ${box.top.toFixed(0)})`,
        ),
    THUMB,
  );

// Whether a click at the element's centre reaches it.
const reachable = (page, selector) =>
  page.evaluate((selector) => {
    const element = document.querySelector(selector);
    const box = element.getBoundingClientRect();
    if (!box.width || box.bottom > innerHeight || box.right > innerWidth) return false;
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return hit === element || element.contains(hit);
  }, selector);

async function screenProblems(browser, url, screen, out) {
  const problems = [];
  const say = (text) => problems.push(`${screen.name}: ${text}`);
  const context = await instrumentedContext(browser, {
    ...screen.options,
    serviceWorkers: 'block',
  });
  try {
    const { width, height } = screen.options.viewport;
    const ratio = screen.options.deviceScaleFactor;
    // The same rectangle on a menu, at a prompt and with a message shown.
    const menu = await openAt(context, url, MENU);
    const onMenu = await pictureBox(menu);
    await menu.evaluate(() => document.getElementById('link-button').click());
    await menu.waitForFunction(() => document.getElementById('message').textContent !== '');
    const withMessage = await pictureBox(menu);
    if (!sameBox(onMenu, withMessage))
      say(`a message moves the picture from ${shownBox(onMenu)} to ${shownBox(withMessage)}`);
    if (screen.touch) {
      for (const key of await padKeysOutOfReach(menu)) say(`the pad's key ${key} is out of reach`);
    }
    // Where the picture is smoothed the Text panel is offered, and the offer opens it.
    if (onMenu.offered !== onMenu.smoothed)
      say(
        `the Text panel is ${onMenu.offered ? '' : 'not '}offered, the picture ${onMenu.smoothed ? '' : 'not '}smoothed`,
      );
    if (onMenu.offered) {
      await menu.locator('#text-offer-button').click();
      if (!(await menu.locator('#text-panel').isVisible()))
        say('the offer does not open the Text panel');
      if (await menu.locator('#text-offer').isVisible()) say('the offer stays with the panel open');
    }
    await menu.close();
    const prompt = await openAt(context, url, PROMPT);
    const atPrompt = await pictureBox(prompt);
    if (!sameBox(onMenu, atPrompt))
      say(`the picture is ${shownBox(onMenu)} on a menu, ${shownBox(atPrompt)} at a prompt`);
    await prompt.close();

    // Whole device pixels where the screen has them; smoothed where it has not.
    const perPixel = (onMenu.width * ratio) / WIDTH;
    const room = width * ratio >= WIDTH && height * ratio >= HEIGHT;
    if (room && perPixel < 1 - 1e-6)
      say(`${perPixel.toFixed(3)} device px a pixel, with room for 1`);
    if (perPixel < 1 - 1e-6 && !onMenu.smoothed)
      say(`${perPixel.toFixed(3)} device px a pixel, not smoothed`);
    if (perPixel >= 1 - 1e-6 && onMenu.smoothed)
      say(`smoothed at ${perPixel.toFixed(3)} device px a pixel`);
    if (screen.touch && width >= 568 && height >= 320 && width > height) {
      const share = onMenu.height / height;
      if (share < LEAST_SIDEWAYS_SHARE)
        say(`sideways the picture takes ${(share * 100).toFixed(1)} % of the height`);
    }

    // The Text panel opens beside the picture held sideways, below it upright, never over it;
    // its button stays where a second click finds it, and neither click reaches the program.
    const result = await openAt(context, url, RESULT);
    const typed = await result.evaluate(() => window.olt.typed);
    const menuButton = result.locator('#menu-button');
    if (await menuButton.isVisible()) await menuButton.click();
    await result.locator('#text-button').click();
    const panel = await result.evaluate(() =>
      document.getElementById('text-panel').getBoundingClientRect().toJSON(),
    );
    const picture = await pictureBox(result);
    const landscape = width > height;
    if (landscape && panel.left < picture.left + picture.width - 0.01)
      say(
        `the Text panel at ${panel.left.toFixed(1)} is not beside the picture (${shownBox(picture)})`,
      );
    if (!landscape && panel.top < picture.top + picture.height - 0.01)
      say(
        `the Text panel at ${panel.top.toFixed(1)} is not below the picture (${shownBox(picture)})`,
      );
    if (panel.height < 150 && !screen.touch)
      say(`the Text panel is ${panel.height.toFixed(1)} px tall`);
    if (panel.bottom > height + 0.01 || panel.right > width + 0.01)
      say('the Text panel leaves the screen');
    // Behind the menu where there is one, as before.
    if (await menuButton.isVisible()) await menuButton.click();
    if (!(await reachable(result, '#text-button')))
      say('the Text button cannot be clicked with the panel open');
    else await result.locator('#text-button').click();
    if (await result.locator('#text-panel').isVisible())
      say('a second click does not close the Text panel');
    await settle(result);
    const after = await result.evaluate(() => window.olt.typed);
    if (after !== typed)
      say(`opening and closing the Text panel typed ${after.slice(typed.length)}`);
    const expected = headlessRun(globalThis.oltPath, RESULT, out, 'layout-result');
    const diff = difference(await canvasFrame(result), expected.rgb);
    if (diff) say('the result is not left as it was: ' + diff);
    await result.close();
  } finally {
    await context.close();
  }
  return problems;
}

export async function runLayoutCase(browser, url, out) {
  const problems = [];
  for (const screen of SCREENS) {
    try {
      problems.push(...(await screenProblems(browser, url, screen, out)));
    } catch (error) {
      problems.push(`${screen.name}: ${String(error).split('\n')[0]}`);
    }
  }
  return { problems };
}
