import fs from 'node:fs';
import path from 'node:path';
import { devices } from 'playwright-core';
import { encodePng } from '../png.mjs';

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

// --- Phones: the picture fits, the key pad is there, taps alone walk the whole program -------
export const PHONES = [
  { name: 'phone-portrait', viewport: { width: 390, height: 844 } },
  { name: 'phone-landscape', viewport: { width: 844, height: 390 } },
];
// The road, a stretch at a time; after each the canvas is compared with the headless frame of
// the road so far. 'tap' is a tap on the picture; the rest are the key pad's keys.
export const ROAD = [
  { taps: ['tap'], script: '{Space}' },
  { taps: ['Enter'], script: '{Enter}' },
  {
    taps: ['Enter', 'Enter', 'Enter', '1', '7', 'Enter'],
    script: '{Enter}{Enter}{Enter}17{Enter}',
  },
  { taps: ['Esc', 'Up', 'Enter', 'Up', 'Enter'], script: '{Esc}{Up}{Enter}{Up}{Enter}' },
  {
    taps: ['Down', 'Enter', 'Enter', 'Enter', '1', '0', '1', 'Enter', '1', '1', 'Enter'],
    script: '{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}',
  },
  { taps: ['Esc', 'Up', 'Enter', 'Up', 'Enter'], script: '{Esc}{Up}{Enter}{Up}{Enter}' },
  { taps: ['Down', 'Down', 'Enter'], script: '{Down}{Down}{Enter}' },
  { taps: ['Space', 'Up', 'Up', 'Enter'], script: '{Space}{Up}{Up}{Enter}' },
  { taps: ['Space', 'Up', 'Enter'], script: '{Space}{Up}{Enter}' },
];
export const THUMB = 44;

// Where the picture and the pad's keys are, and whether the page scrolls sideways.
export function layoutProblems(layout) {
  const problems = [];
  const { canvas, keys, viewport, scrollWidth } = layout;
  if (scrollWidth > viewport.width)
    problems.push(`the page is ${scrollWidth} px wide in a ${viewport.width} px window`);
  if (canvas.width < 0.8 * viewport.width && canvas.height < 0.8 * viewport.height) {
    problems.push(
      `the picture is ${canvas.width} x ${canvas.height} in a ${viewport.width} x ${viewport.height} window`,
    );
  }
  if (
    canvas.left < -0.01 ||
    canvas.top < -0.01 ||
    canvas.right > viewport.width + 0.01 ||
    canvas.bottom > viewport.height + 0.01
  ) {
    problems.push('the picture leaves the window: ' + JSON.stringify(canvas));
  }
  if (!keys.length) problems.push('no key pad is shown');
  for (const key of keys) {
    if (key.width < THUMB || key.height < THUMB)
      problems.push(`key ${key.name} is ${key.width} x ${key.height}`);
    const overlaps =
      key.left < canvas.right &&
      key.right > canvas.left &&
      key.top < canvas.bottom &&
      key.bottom > canvas.top;
    if (overlaps) problems.push(`key ${key.name} covers the picture`);
    if (key.right > viewport.width + 0.01 || key.bottom > viewport.height + 0.01)
      problems.push(`key ${key.name} is off the screen`);
  }
  return problems;
}

export async function pageLayout(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const keys = [...document.querySelectorAll('#pad button')]
      .filter((key) => key.offsetParent)
      .map((key) => ({ name: key.dataset.key, ...box(key) }));
    return {
      canvas: box(window.olt.canvas),
      keys,
      scrollWidth: document.documentElement.scrollWidth,
      viewport: { width: window.innerWidth, height: window.innerHeight },
    };
  });
}

export async function runPhoneCase(browser, url, phone, out) {
  const context = await instrumentedContext(browser, {
    viewport: phone.viewport,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'block',
  });
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const problems = layoutProblems(await pageLayout(page));
    let road = '';
    for (const [i, stretch] of ROAD.entries()) {
      for (const tap of stretch.taps) {
        if (tap === 'tap') await page.locator('#screen').tap();
        else await page.locator(`#pad button[data-key="${tap}"]`).tap();
      }
      road += stretch.script;
      const expected = headlessRun(globalThis.oltPath, road, out, `${phone.name}-${i + 1}`);
      const end = await settle(page);
      const last = i === ROAD.length - 1;
      if (last && (end.state !== 'ended' || end.status !== 0))
        problems.push('the road did not end the program: ' + JSON.stringify(end));
      const actual = await canvasFrame(page);
      const diff = difference(actual, expected.rgb);
      if (diff) {
        problems.push(`after ${road}: ${diff}`);
        fs.writeFileSync(
          path.join(out, `${phone.name}-${i + 1}.browser.png`),
          encodePng(WIDTH, HEIGHT, actual),
        );
        break;
      }
    }
    // On a new visit a key pressed on a keyboard takes the pad away again.
    const visit = await context.newPage();
    await visit.goto(url);
    await visit.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    if (!(await visit.locator('#pad').isVisible()))
      problems.push('the pad is not shown on a new visit');
    await visit.keyboard.press('Enter');
    if (await visit.locator('#pad').isVisible())
      problems.push('the pad stays after a key on a keyboard');
    return { problems };
  } finally {
    await context.close();
  }
}

// --- Phones and a tablet: the picture as large as the room lets it, every control in reach ---
export const DEVICES = [
  { name: 'iPhone 13', share: 'width' },
  { name: 'iPhone 13 landscape', share: 'height' },
  { name: 'Pixel 7', share: 'width' },
  { name: 'Pixel 7 landscape', share: 'height' },
  { name: 'Galaxy S5', share: 'width' },
  { name: 'Galaxy S5 landscape', share: 'height' },
  { name: 'iPad (gen 7) landscape', share: 'height' },
];
export const LEAST_SHARE = 0.9;
export const READABLE_PX = 16;

export async function controlsOutOfReach(page) {
  return page.evaluate(
    (thumb) =>
      [...document.querySelectorAll('button, a[href], [tabindex="0"]:not(canvas)')]
        .filter((control) => control.offsetParent !== null && control.getClientRects().length)
        .map((control) => ({
          name: control.dataset.key || control.textContent.trim(),
          ...control.getBoundingClientRect().toJSON(),
        }))
        .filter(
          (box) =>
            box.width < thumb ||
            box.height < thumb ||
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
}

// The controls shown that cover part of the picture, with the tools' menu closed.
export async function controlsOverPicture(page) {
  return page.evaluate(() => {
    const picture = window.olt.canvas.getBoundingClientRect();
    return [...document.querySelectorAll('button, a[href], #licence')]
      .filter((control) => control.offsetParent !== null && control.getClientRects().length)
      .map((control) => ({
        name: control.dataset.key || control.id || control.textContent.trim(),
        ...control.getBoundingClientRect().toJSON(),
      }))
      .filter(
        (box) =>
          box.left < picture.right - 0.01 &&
          box.right > picture.left + 0.01 &&
          box.top < picture.bottom - 0.01 &&
          box.bottom > picture.top + 0.01,
      )
      .map(
        (box) =>
          `${box.name} at (${box.left.toFixed(0)}, ${box.top.toFixed(0)}) lies over the picture`,
      );
  });
}

export async function runDevicesCase(browser, url, measured) {
  const problems = [];
  const result = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
  for (const device of DEVICES) {
    const context = await browser.newContext({ ...devices[device.name], serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.goto(url + '#keys=' + encodeURIComponent(result));
      await settle(page);
      const box = await page.evaluate(() => ({
        ...window.olt.canvas.getBoundingClientRect().toJSON(),
        innerWidth,
        innerHeight,
        ratio: devicePixelRatio,
      }));
      const css = box.width / WIDTH;
      const share = { width: box.width / box.innerWidth, height: box.height / box.innerHeight };
      measured(
        `phone: ${device.name} ${box.innerWidth} x ${box.innerHeight}: ${css.toFixed(3)} CSS px a pixel ` +
          `(${(css * box.ratio).toFixed(2)} device px), glyphs ${(8 * css).toFixed(1)} CSS px tall, ` +
          `${(share.width * 100).toFixed(0)} % of the width, ${(share.height * 100).toFixed(0)} % of the height`,
      );
      if (device.share && share[device.share] < LEAST_SHARE) {
        problems.push(
          `${device.name}: the picture takes ${(share[device.share] * 100).toFixed(0)} % of the ${device.share}`,
        );
      }
      for (const control of await controlsOutOfReach(page))
        problems.push(`${device.name}: ${control}`);
      for (const control of await controlsOverPicture(page))
        problems.push(`${device.name}: ${control}`);
      // The tools, behind the menu button where there is one.
      const menu = page.locator('#menu-button');
      if (await menu.isVisible()) {
        await menu.tap();
        for (const control of await controlsOutOfReach(page))
          problems.push(`${device.name}, menu open: ${control}`);
      }
      await page.locator('#text-button').tap();
      const panel = await page.evaluate(() => {
        const panel = document.getElementById('text-panel');
        return {
          text: panel.innerText,
          size: parseFloat(getComputedStyle(panel).fontSize),
          shown: panel.offsetParent !== null,
        };
      });
      if (!panel.shown || !panel.text.includes('1111') || !panel.text.includes('17')) {
        problems.push(`${device.name}: the Text panel holds ${JSON.stringify(panel.text)}`);
      }
      if (panel.size < READABLE_PX)
        problems.push(`${device.name}: the Text panel's type is ${panel.size} px`);
      for (const control of await controlsOutOfReach(page))
        problems.push(`${device.name}, Text open: ${control}`);
    } finally {
      await context.close();
    }
  }
  return { problems };
}
