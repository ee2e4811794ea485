import { STEP_TIMEOUT_MS, instrumentedContext, settle } from './driver.mjs';

// --- The Menu on a phone: it opens beside its button and closes with the button, Esc or a tap
// outside, which goes no further ------------------------------------------------------------
const phone = (width, height, ratio) => ({
  name: `${width} x ${height} at ${ratio}`,
  options: {
    viewport: { width, height },
    deviceScaleFactor: ratio,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'block',
  },
});
export const MENU_SCREENS = [
  phone(280, 653, 2.625),
  phone(320, 568, 2),
  phone(390, 844, 3),
  phone(568, 320, 2),
];
// On the main menu a tap on the picture's middle would choose an item.
const MAIN_MENU = '{Enter}';

const menuState = (page) =>
  page.evaluate(() => {
    const button = document.getElementById('menu-button').getBoundingClientRect();
    const list = document.getElementById('tool-list');
    const box = list.getBoundingClientRect();
    const hit = document.elementFromPoint(
      button.left + button.width / 2,
      button.top + button.height / 2,
    );
    return {
      open: getComputedStyle(list).display !== 'none' && box.height > 0,
      expanded: document.getElementById('menu-button').getAttribute('aria-expanded'),
      covers:
        box.left < button.right &&
        box.right > button.left &&
        box.top < button.bottom &&
        box.bottom > button.top,
      buttonFree: hit === document.getElementById('menu-button'),
      onScreen: box.top >= -0.01 && box.bottom <= innerHeight + 0.01,
      typed: window.olt.typed,
      state: window.olt.state,
    };
  });

async function menuProblems(browser, url, screen) {
  const problems = [];
  const say = (text) => problems.push(`${screen.name}: ${text}`);
  const context = await instrumentedContext(browser, screen.options);
  try {
    const page = await context.newPage();
    await page.goto(url + '#keys=' + encodeURIComponent(MAIN_MENU));
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    await settle(page);
    const button = page.locator('#menu-button');
    const ways = [
      ['a tap on its button', () => button.tap()],
      ['Esc', () => page.keyboard.press('Escape')],
      [
        'a tap on the picture',
        async () => {
          const box = await page.locator('#screen').boundingBox();
          await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        },
      ],
    ];
    for (const [way, close] of ways) {
      await button.tap();
      const open = await menuState(page);
      if (!open.open || open.expanded !== 'true') say(`the menu does not open (${way})`);
      if (open.covers) say('the open menu covers its button');
      if (!open.buttonFree) say("the open menu's button cannot be tapped");
      if (!open.onScreen) say('the open menu leaves the screen');
      await close();
      await settle(page);
      const closed = await menuState(page);
      if (closed.open || closed.expanded !== 'false') say(`${way} does not close the menu`);
      if (closed.typed !== MAIN_MENU || closed.state !== 'running')
        say(`${way} closing the menu reached the program: typed ${closed.typed}, ${closed.state}`);
    }
    await page.close();
  } finally {
    await context.close();
  }
  return problems;
}

export async function runMenuCase(browser, url) {
  const problems = [];
  for (const screen of MENU_SCREENS) {
    try {
      problems.push(...(await menuProblems(browser, url, screen)));
    } catch (error) {
      problems.push(`${screen.name}: ${String(error).split('\n')[0]}`);
    }
  }
  return { problems };
}
