// The screen's texts as text, to read at ease and to select: the Text panel.
import { fitCanvas } from './layout.js';
import { olt } from './state.js';

const textButton = document.getElementById('text-button');
const textPanel = document.getElementById('text-panel');

export function showTextPanel() {
  if (textPanel.hidden) return;
  const lines = olt.texts.filter((text) => text.text.trim() !== '');
  textPanel.replaceChildren(
    ...lines.map((text) => {
      const line = document.createElement('p');
      if (text.selected) {
        const mark = document.createElement('mark');
        mark.textContent = '\u25b6 ' + text.text.trim();
        line.appendChild(mark);
      } else {
        line.textContent = text.text;
      }
      return line;
    }),
  );
}

export function setUpTextPanel() {
  document.getElementById('text-offer-button').addEventListener('click', () => textButton.click());
  textButton.addEventListener('click', () => {
    const open = textPanel.hidden;
    textPanel.hidden = !open;
    document.body.classList.toggle('text-open', open);
    textButton.setAttribute('aria-pressed', String(open));
    showTextPanel();
    fitCanvas();
  });
}
