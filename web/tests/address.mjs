import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { decodePng } from '../png.mjs';

import {
  STEP_TIMEOUT_MS,
  canvasFrame,
  difference,
  headlessRun,
  settle,
  typeScript,
} from './driver.mjs';

// --- Addresses: #keys= opens on its screen, a copied link replays it, a bad one is told -----
export const LINKED_SCRIPT = '{Enter}{Enter}{Enter}{Enter}17{Enter}';

// As a person would type it, braces and all; URL-encoded, with a wait and a seed; a key file's
// lines.
export const ADDRESSES = [
  { hash: '#keys=' + LINKED_SCRIPT, script: LINKED_SCRIPT },
  {
    hash: '#seed=7&keys=' + encodeURIComponent('{Wait:100}{Right}{Enter}{Down}{Enter}'),
    script: '{Wait:100}{Right}{Enter}{Down}{Enter}',
  },
  {
    hash: '#keys=%7BEnter%7D%0A%7BDown%7D%7BDown%7D%0A%7BEnter%7D',
    script: '{Enter}{Down}{Down}{Enter}',
  },
  // The address's waits pass on the program's own clock, as in a headless run: ten minutes of
  // the opening picture at once, and a key of the visitor's comes after the address's keys.
  {
    hash: '#keys={Wait:600000}{Right}',
    typeAfter: '{Enter}',
    script: '{Wait:600000}{Right}{Enter}',
  },
];

export async function runAddressCase(context, url, out) {
  const problems = [];
  for (const [i, address] of ADDRESSES.entries()) {
    const expected = headlessRun(globalThis.oltPath, address.script, out, `address-${i + 1}`);
    const page = await context.newPage();
    try {
      await page.goto(url + address.hash);
      if (address.typeAfter) {
        await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
          timeout: STEP_TIMEOUT_MS,
        });
        await typeScript(page, address.typeAfter);
      }
      await settle(page);
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${address.hash} did not open on its screen: ${diff}`);
      const typed = await page.evaluate(() => window.olt.typed);
      if (typed !== address.script) problems.push(`${address.hash} typed ${JSON.stringify(typed)}`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}

// Keys typed by hand, a link copied, the link opened: the same frame, and the seed is in it.
export async function runLinkCase(context, url, out) {
  const script = '{Right}{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}';
  const expected = headlessRun(globalThis.oltPath, script, out, 'copied-link');
  const first = await context.newPage();
  const second = await context.newPage();
  try {
    await first.goto(url);
    await first.waitForFunction(() => window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
    await typeScript(first, script);
    await settle(first);
    await first.locator('#link-button').click();
    await first.waitForFunction(() => window.olt.copiedLink, null, { timeout: STEP_TIMEOUT_MS });
    const link = await first.evaluate(() => window.olt.copiedLink);
    const problems = [];
    if (!/[#&]seed=\d+/.test(link)) problems.push('the link carries no seed: ' + link);
    const shown = await first.locator('#message a').getAttribute('href');
    if (shown !== link) problems.push(`the page shows ${shown}, not the link ${link}`);
    const said = await first.locator('#message').innerText();
    if (/long/.test(said))
      problems.push('a short link is said to be long: ' + JSON.stringify(said));
    await second.goto(link);
    await settle(second);
    const replayed = await canvasFrame(second);
    const diff = difference(replayed, await canvasFrame(first));
    if (diff) problems.push('the link does not replay the screen: ' + diff);
    const headlessDiff = difference(replayed, expected.rgb);
    if (headlessDiff) problems.push('the replayed screen is not the headless one: ' + headlessDiff);
    return { problems };
  } finally {
    await first.close();
    await second.close();
  }
}

// A script or seed the program cannot take is told under the picture, and the program starts.
export const BAD_ADDRESSES = [
  {
    hash: '#keys={Bogus}12',
    said: /key script in the address: unknown key token '\{Bogus\}' at position 1/,
  },
  { hash: '#keys=%E0%A4', said: /keys in the address is not URL-encoded text/ },
  {
    hash: '#keys={Enter}&seed=twelve',
    said: /seed in the address is not a whole number .*'twelve'/,
  },
  // What a part of the address means is never guessed: it is named, and left out.
  { hash: '#keys', said: /keys in the address has no “=”/ },
  { hash: '#keys={Enter}&keys={Down}', said: /second keys in the address \(the first is taken\)/ },
  { hash: '#KEYS={Down}', said: /part “KEYS” of the address, which the page does not know/ },
  { hash: '#keys={Enter}&colour=red', said: /part “colour” of the address/ },
];

export async function runBadAddressCase(context, url, out) {
  const expected = headlessRun(globalThis.oltPath, '{Enter}', out, 'bad-address');
  const problems = [];
  for (const { hash, said } of BAD_ADDRESSES) {
    const page = await context.newPage();
    try {
      await page.goto(url + hash);
      await page.waitForFunction(() => window.olt.frames > 0, null, { timeout: STEP_TIMEOUT_MS });
      const notice = await page.locator('#notice').innerText();
      if (!said.test(notice)) problems.push(`${hash}: the page says ${JSON.stringify(notice)}`);
      if (!(await page.locator('#notice').isVisible()))
        problems.push(`${hash}: the notice is not shown`);
      // A bad seed leaves the script; a bad script leaves nothing: type on to the main menu.
      if (!hash.includes('{Enter}')) await typeScript(page, '{Enter}');
      await settle(page);
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${hash}: the program did not start as usual: ${diff}`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}

// --- Long links: what a key file takes, typed at once; longer is named --------------------
export const LONGEST_SCRIPT = 1 << 20;

// A headless run of a script too long for a command line, from a key file.
export function headlessFileRun(olt, script, out, name) {
  const keys = path.join(out, name + '.keys');
  fs.writeFileSync(keys, script);
  const file = path.join(out, name + '.headless.png');
  const run = spawnSync(olt, ['--headless', '--keys-file', keys, '--screenshot', file], {
    encoding: 'utf8',
  });
  if (run.error) throw run.error;
  if (!fs.existsSync(file))
    throw new Error(`headless run of ${name} wrote no screenshot: ${run.stderr}`);
  return { status: run.status, rgb: decodePng(fs.readFileSync(file)).rgb };
}

// Keys that change nothing in the main menu, many of them, then one that does.
export function longScript(length) {
  return '{Enter}' + 'x'.repeat(length - '{Enter}'.length - '{Down}'.length) + '{Down}';
}

export const LONG_LINKS = [
  { name: '300000-keys', script: longScript(300000) },
  { name: 'exactly-1-MiB', script: longScript(LONGEST_SCRIPT) },
];

export async function runLongLinkCase(context, url, out) {
  const problems = [];
  const times = {};
  for (const link of LONG_LINKS) {
    const expected = headlessFileRun(
      globalThis.oltPath,
      link.script,
      out,
      'long-link-' + link.name,
    );
    const page = await context.newPage();
    try {
      const started = Date.now();
      await page.goto(url + '#keys=' + link.script);
      await settle(page);
      times[link.name] = Date.now() - started;
      const diff = difference(await canvasFrame(page), expected.rgb);
      if (diff) problems.push(`${link.name}: the link did not reach its screen: ${diff}`);
      const notice = await page.locator('#notice').innerText();
      if (notice) problems.push(`${link.name}: the page says ${JSON.stringify(notice)}`);
      const typed = await page.evaluate(() => window.olt.typed.length);
      if (typed !== link.script.length)
        problems.push(`${link.name}: the page keeps ${typed} characters of the script`);
    } finally {
      await page.close();
    }
  }
  // One byte more than a key file may hold: named under the picture, and the program starts.
  const page = await context.newPage();
  try {
    await page.goto(url + '#keys=' + longScript(LONGEST_SCRIPT + 1));
    await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
      timeout: STEP_TIMEOUT_MS,
    });
    const notice = await page.locator('#notice').innerText();
    if (!/key script in the address: it is larger than 1 MiB/.test(notice))
      problems.push(`too long: the page says ${JSON.stringify(notice)}`);
    await typeScript(page, '{Enter}');
    await settle(page);
    const diff = difference(
      await canvasFrame(page),
      headlessRun(globalThis.oltPath, '{Enter}', out, 'long-link-refused').rgb,
    );
    if (diff) problems.push('too long: the program did not start as usual: ' + diff);
  } finally {
    await page.close();
  }
  return { problems, times };
}

// "Link to this screen" after keys enough for a long link, or for more than a link takes: the
// address types them, one key more follows.
export const COPIED_LINKS = [
  {
    name: 'long',
    keys: 40000,
    said: /^Link copied \(a long one, 40 KB: some programs cut links past 32 KB\): http/,
    link: true,
  },
  {
    name: 'too long',
    keys: LONGEST_SCRIPT,
    said: /^No link: the keys since the start are more than a link takes/,
    link: false,
  },
];

export async function runCopiedLinkLengthsCase(browser, url) {
  const problems = [];
  const context = await browser.newContext({
    serviceWorkers: 'block',
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  try {
    for (const copied of COPIED_LINKS) {
      const page = await context.newPage();
      await page.goto(url + '#keys=' + longScript(copied.keys));
      await settle(page);
      await typeScript(page, 'x');
      await settle(page);
      await page.locator('#link-button').click();
      await page.waitForFunction(
        () => document.getElementById('message').textContent !== '',
        null,
        { timeout: STEP_TIMEOUT_MS },
      );
      const said = await page.locator('#message').innerText();
      if (!copied.said.test(said))
        problems.push(`${copied.name}: the page says ${JSON.stringify(said.slice(0, 200))}`);
      const link = await page.evaluate(() => window.olt.copiedLink || null);
      if (copied.link && !(link && link.includes('x'.repeat(1000))))
        problems.push(`${copied.name}: no link was made`);
      if (!copied.link && link)
        problems.push(`${copied.name}: a link of ${link.length} characters was made`);
      await page.close();
    }
  } finally {
    await context.close();
  }
  return { problems };
}

// --- The same link opened again in the tab replays it --------------------------------------
export async function runSameLinkTwiceCase(context, url, out) {
  const script = '{Enter}{Enter}{Enter}{Enter}17{Enter}';
  const expected = headlessRun(globalThis.oltPath, script, out, 'same-link-twice');
  const page = await context.newPage();
  try {
    const link = url + '#keys=' + script;
    await page.goto(link);
    await settle(page);
    await typeScript(page, '{Esc}{Down}');
    await settle(page);
    const problems = [];
    // What a click on the link, or the link pasted into the address bar, does.
    await Promise.all([
      page.waitForEvent('load'),
      page.evaluate((address) => {
        location.href = address;
      }, link),
    ]);
    await settle(page);
    const diff = difference(await canvasFrame(page), expected.rgb);
    if (diff) problems.push('the link opened again did not replay: ' + diff);
    const typed = await page.evaluate(() => window.olt.typed);
    if (typed !== script) problems.push('the link opened again typed ' + JSON.stringify(typed));
    return { problems };
  } finally {
    await page.close();
  }
}
