import { STEP_TIMEOUT_MS, settle } from './driver.mjs';

// --- The page's own words are English whatever language the program speaks; the hint is in
// the accessibility tree once, as the picture's description ------------------------------------
const PAGE_WORDS = [
  'h1',
  '#menu-button',
  '#pad-button',
  '#text-button',
  '#fullscreen-button',
  '#link-button',
  '#copy-button',
  '#hint',
  '#message',
  '#notice',
  '#licence',
  '#pad button[data-key="Enter"]',
  '#text-panel-name',
];
// Russian, Lithuanian and English chosen; the main menu, a prompt.
export const LANGUAGE_CASES = [
  { script: '{Left}{Enter}', lang: 'ru' },
  { script: '{Right}{Enter}{Enter}{Enter}{Enter}', lang: 'lt' },
  { script: '{Enter}', lang: 'en' },
];

export async function runLanguageCase(context, url) {
  const problems = [];
  for (const { script, lang } of LANGUAGE_CASES) {
    const page = await context.newPage();
    try {
      await page.goto(url + '#keys=' + encodeURIComponent(script));
      await page.waitForFunction(() => window.olt && window.olt.frames > 0, null, {
        timeout: STEP_TIMEOUT_MS,
      });
      await settle(page);
      await page.locator('#text-button').click();
      const seen = await page.evaluate((selectors) => {
        const langOf = (element) => element.closest('[lang]').lang;
        return {
          page: document.documentElement.lang,
          words: selectors.map((selector) => [selector, langOf(document.querySelector(selector))]),
          panel: langOf(document.getElementById('text-panel')),
        };
      }, PAGE_WORDS);
      if (seen.page !== lang) problems.push(`${script}: <html lang> is ${seen.page}`);
      for (const [selector, wordsLang] of seen.words) {
        if (wordsLang !== 'en') problems.push(`${script}: ${selector} is marked ${wordsLang}`);
      }
      if (seen.panel !== lang)
        problems.push(`${script}: the Text panel, the program's words, is marked ${seen.panel}`);
      // The accessibility tree as a screen reader gets it: the hint once, as a description.
      const hint = await page.locator('#hint').textContent();
      const cdp = await page.context().newCDPSession(page);
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      await cdp.detach();
      const said = (value) => (value && value.value ? String(value.value) : '');
      // What the live region last said is an announcement, not the page; a text's inline
      // boxes are its parts.
      const byId = new Map(nodes.map((node) => [node.nodeId, node]));
      const live = (node) => (node.properties || []).some((p) => p.name === 'live');
      const inLiveRegion = (node) => {
        for (let up = node; up; up = byId.get(up.parentId)) if (live(up)) return true;
        return false;
      };
      const times = nodes.filter(
        (node) =>
          !node.ignored &&
          node.role?.value !== 'InlineTextBox' &&
          !inLiveRegion(node) &&
          (said(node.name).includes(hint) || said(node.description).includes(hint)),
      ).length;
      if (!hint) problems.push(`${script}: no hint`);
      else if (times !== 1)
        problems.push(`${script}: the hint is in the accessibility tree ${times} times`);
    } finally {
      await page.close();
    }
  }
  return { problems };
}
