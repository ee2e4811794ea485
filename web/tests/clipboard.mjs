import fs from 'node:fs';
import path from 'node:path';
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
  typeScript,
} from './driver.mjs';

// --- The clipboard: copy and paste ----------------------------------------------------------------------
export const OCTAL_17_TO_BINARY = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
export const HEX_PROMPT = '{Enter}{Enter}{Enter}{Down}{Enter}';

export async function openTyped(context, url, script) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
    timeout: STEP_TIMEOUT_MS,
  });
  // The opening picture grows without waiting for a key: there is nothing to settle.
  if (!script) return page;
  await typeScript(page, script);
  await settle(page);
  return page;
}

export const readClipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
export const writeClipboard = (page, text) =>
  page.evaluate((text) => navigator.clipboard.writeText(text), text);

// Copy gives the result as drawn, through Ctrl+C, Ctrl+Insert and the Copy button; a paste
// through Ctrl+V, Shift+Insert and the pad's Paste key types the number as typing it would.
export async function runClipboardCase(browser, url, out) {
  const context = await instrumentedContext(browser, {
    viewport: { width: 1024, height: 768 },
    permissions: ['clipboard-read', 'clipboard-write'],
    serviceWorkers: 'block',
  });
  const problems = [];
  try {
    const page = await openTyped(context, url, OCTAL_17_TO_BINARY);
    for (const keys of ['Control+C', 'Control+Insert']) {
      await writeClipboard(page, 'before');
      await page.keyboard.press(keys);
      const copied = await readClipboard(page);
      if (copied !== '1111') problems.push(`${keys} copied ${JSON.stringify(copied)}, not 1111`);
    }
    // The copy event itself, as the browser hands it to the page.
    const given = await page.evaluate(() => {
      const event = new ClipboardEvent('copy', {
        clipboardData: new DataTransfer(),
        bubbles: true,
        cancelable: true,
      });
      document.dispatchEvent(event);
      return event.clipboardData.getData('text/plain');
    });
    if (given !== '1111') problems.push(`the copy event was given ${JSON.stringify(given)}`);
    await writeClipboard(page, 'before');
    await page.locator('#copy-button').click();
    await page
      .waitForFunction(
        () => document.getElementById('copy-button').textContent === 'Copied',
        null,
        { timeout: STEP_TIMEOUT_MS },
      )
      .catch(() => problems.push('the Copy button does not say Copied'));
    const byButton = await readClipboard(page);
    if (byButton !== '1111') problems.push(`the Copy button copied ${JSON.stringify(byButton)}`);
    await page.close();

    const pastes = [
      { how: 'Control+V', text: ' 0x1f ', typed: '1F' },
      { how: 'Shift+Insert', text: '0xdead_beef', typed: 'DEADBEEF' },
      { how: 'event', text: '7f\nsecond line', typed: '7F' },
      { how: 'pad', text: '0X2a', typed: '2A' },
    ];
    for (const paste of pastes) {
      const pasting = await openTyped(context, url, HEX_PROMPT);
      await writeClipboard(pasting, paste.text);
      if (paste.how === 'event') {
        await pasting.evaluate((text) => {
          const data = new DataTransfer();
          data.setData('text/plain', text);
          window.olt.canvas.dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
          );
        }, paste.text);
      } else if (paste.how === 'pad') {
        await pasting.locator('#pad-button').click();
        await pasting.locator('#pad button[data-key="Paste"]').click();
      } else {
        await pasting.keyboard.press(paste.how);
      }
      await settle(pasting);
      // Nothing is pressed for the visitor: the line waits for Enter.
      const line = headlessRun(
        globalThis.oltPath,
        HEX_PROMPT + paste.typed,
        out,
        `paste-${paste.how}-line`,
      );
      const lineDiff = difference(await canvasFrame(pasting), line.rgb);
      if (lineDiff)
        problems.push(`${paste.how} of ${JSON.stringify(paste.text)}, before Enter: ${lineDiff}`);
      await typeScript(pasting, '{Enter}');
      await settle(pasting);
      const expected = headlessRun(
        globalThis.oltPath,
        HEX_PROMPT + paste.typed + '{Enter}',
        out,
        `paste-${paste.how}`,
      );
      const diff = difference(await canvasFrame(pasting), expected.rgb);
      if (diff) {
        problems.push(`${paste.how} of ${JSON.stringify(paste.text)}: ${diff}`);
        fs.writeFileSync(
          path.join(out, `paste-${paste.how}.browser.png`),
          encodePng(WIDTH, HEIGHT, await canvasFrame(pasting)),
        );
      }
      await pasting.close();
    }
    // Outside a number prompt a paste types nothing.
    const menu = await openTyped(context, url, '{Enter}');
    await writeClipboard(menu, '12');
    await menu.keyboard.press('Control+V');
    await typeScript(menu, '{Down}');
    await settle(menu);
    const menuDiff = difference(
      await canvasFrame(menu),
      headlessRun(globalThis.oltPath, '{Enter}{Down}', out, 'paste-in-menu').rgb,
    );
    if (menuDiff) problems.push('a paste in a menu: ' + menuDiff);
    await menu.close();
  } finally {
    await context.close();
  }
  return { problems };
}

// A click on each main-menu item and on each flag gives the frame of the keys that do the same,
// at the page's own scale and at a larger one, centred: the click is mapped through both.
