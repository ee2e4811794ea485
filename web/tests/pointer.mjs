import { openTyped } from './clipboard.mjs';
import {
  HEIGHT,
  WIDTH,
  canvasFrame,
  difference,
  headlessRun,
  instrumentedContext,
  settle,
} from './driver.mjs';

// --- The pointer: a click on a menu item or a prompt, and the wheel over a menu ----------
export const MENU_ITEMS = ['TRANSLATION', 'CALCULATION', 'HELP', 'ABOUT', 'EXIT'];
export const CLICKS = [
  ...MENU_ITEMS.map((item, i) => ({
    name: item,
    before: '{Enter}',
    x: 200 + 4 * item.length,
    y: 150 + 20 * i + 4,
    keys: '{Down}'.repeat(i) + '{Enter}',
  })),
  { name: 'Русский', before: '{Space}', x: 95, y: 100, keys: '{Left}{Enter}' },
  { name: 'English', before: '{Space}', x: 295, y: 100, keys: '{Enter}' },
  { name: 'Lietuvių', before: '{Space}', x: 495, y: 100, keys: '{Right}{Enter}' },
  { name: 'the opening picture', before: '', x: 10, y: 10, keys: '{Space}' },
  { name: 'beside the menu', before: '{Enter}', x: 600, y: 160, keys: '' },
];
export const CLICK_VIEWPORTS = [
  { width: 1024, height: 768 },
  { width: 1500, height: 1200 },
];

// The wheel counts distance, not events: a notch is 100 px, 3 lines or a page, whatever the
// number of events that bring it (a touchpad sends many small ones).
const LINE = 1;
const PAGE = 2;
export const WHEEL_TURNS = [
  {
    name: 'a touchpad notch in four events of 30 px',
    events: [[30], [30], [30], [30]],
    keys: '{Down}',
  },
  { name: 'three events of 30 px', events: [[30], [30], [30]], keys: '' },
  { name: '150 px, then 50 px', events: [[150], [50]], keys: '{Down}{Down}' },
  { name: 'back and forth by 60 px', events: [[60], [-60], [60], [-60]], keys: '' },
  { name: 'three lines', events: [[3, LINE]], keys: '{Down}' },
  {
    name: 'a line at a time',
    events: [
      [1, LINE],
      [1, LINE],
      [1, LINE],
      [1, LINE],
    ],
    keys: '{Down}',
  },
  { name: 'a page', events: [[1, PAGE]], keys: '{Down}' },
  {
    name: 'lines down, then up',
    events: [
      [3, LINE],
      [3, LINE],
      [-2, LINE],
      [-1, LINE],
    ],
    keys: '{Down}{Down}{Up}',
  },
];

async function wheelDistanceProblems(context, url) {
  const problems = [];
  for (const turn of WHEEL_TURNS) {
    const page = await openTyped(context, url, '{Enter}');
    // An event at a time, as a hand turns the wheel: the program takes a step only on the
    // screen it shows, so each waits for the one before it.
    for (const [deltaY, deltaMode = 0] of turn.events) {
      await page.evaluate(
        ([deltaY, deltaMode]) => {
          const canvas = document.getElementById('screen');
          const box = canvas.getBoundingClientRect();
          const init = { deltaY, deltaMode, bubbles: true, cancelable: true };
          Object.assign(init, {
            clientX: box.left + box.width / 2,
            clientY: box.top + box.height / 2,
          });
          canvas.dispatchEvent(new WheelEvent('wheel', init));
        },
        [deltaY, deltaMode],
      );
      await settle(page);
    }
    const typed = await page.evaluate(() => window.olt.typed);
    if (typed !== '{Enter}' + turn.keys) problems.push(`${turn.name} typed ${typed}`);
    await page.close();
  }
  return problems;
}

export async function runPointerCase(browser, url, out) {
  const problems = [];
  for (const viewport of CLICK_VIEWPORTS) {
    const context = await instrumentedContext(browser, { viewport, serviceWorkers: 'block' });
    try {
      for (const click of CLICKS) {
        const page = await openTyped(context, url, click.before);
        const box = await page.locator('#screen').boundingBox();
        await page.mouse.click(
          box.x + ((click.x + 0.5) * box.width) / WIDTH,
          box.y + ((click.y + 0.5) * box.height) / HEIGHT,
        );
        await settle(page);
        const expected = headlessRun(
          globalThis.oltPath,
          click.before + click.keys,
          out,
          `click-${viewport.width}-${click.x}-${click.y}`,
        );
        const actual = await canvasFrame(page);
        const diff = difference(actual, expected.rgb);
        const where = `a click on ${click.name} in ${viewport.width} x ${viewport.height} (picture ${box.width} x ${box.height} at ${box.x}, ${box.y})`;
        if (diff) problems.push(`${where}: ${diff}`);
        const typed = await page.evaluate(() => window.olt.typed);
        if (typed !== click.before + click.keys) problems.push(`${where} typed ${typed}`);
        await page.close();
      }
      // The wheel moves the highlight a step a notch.
      const page = await openTyped(context, url, '{Enter}');
      const box = await page.locator('#screen').boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      for (const delta of [100, 100, -100]) {
        await page.mouse.wheel(0, delta);
        await settle(page);
      }
      const typed = await page.evaluate(() => window.olt.typed);
      if (typed !== '{Enter}{Down}{Down}{Up}') problems.push(`the wheel typed ${typed}`);
      await page.close();
      problems.push(...(await wheelDistanceProblems(context, url)));
    } finally {
      await context.close();
    }
  }
  return { problems };
}
