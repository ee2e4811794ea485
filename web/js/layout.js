// The picture's size and place: whole device pixels where the room allows, centred in the
// stage; and the pad's columns beside a picture held sideways.
const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const pad = document.getElementById('pad');
const textOffer = document.getElementById('text-offer');

export const WIDTH = 640;
export const HEIGHT = 480;
// Below this share of the room a whole number of device pixels per pixel looks lost, and the
// picture takes the largest size that fits instead.
const MOST_OF_THE_ROOM = 0.8;
// At most this many CSS pixels per pixel, so that browser zoom sizes the picture where the
// room would allow more.
const LARGEST_CSS_SCALE = 3;

// On a touch screen, small as a rule, the room counts more than whole device pixels: a whole
// number is taken only when it leaves almost nothing of the room.
const MOST_OF_A_SMALL_ROOM = 0.97;
const touchScreen = matchMedia('(pointer: coarse)');

// The device pixels per pixel for a room of width x height device pixels.
function pictureScale(width, height, ratio) {
  const fit = Math.min(width / WIDTH, height / HEIGHT, LARGEST_CSS_SCALE * ratio);
  const whole = Math.floor(fit);
  if (touchScreen.matches) return whole >= 1 && whole / fit >= MOST_OF_A_SMALL_ROOM ? whole : fit;
  return whole >= 2 || (whole >= 1 && whole / fit >= MOST_OF_THE_ROOM) ? whole : fit;
}

// A phone or a tablet held sideways: the pad takes as few columns as its keys and the menu
// button need in the height there is, so that the picture keeps the rest of the width. Below
// the picture it takes as many columns of thumb-sized keys as the width holds, at most 7.
const phoneSideways = matchMedia(
  '(orientation: landscape) and (max-height: 500px), ' +
    '(orientation: landscape) and (pointer: coarse)',
);
const padBeside = matchMedia('(orientation: landscape)');
const PAD_KEY = 44;
const MOST_PAD_COLUMNS = 7;
function fitPad() {
  const style = getComputedStyle(pad);
  if (phoneSideways.matches) {
    const gap = parseFloat(style.rowGap) || 0;
    const padding = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    const rows = Math.max(1, Math.floor((window.innerHeight - padding + gap) / (PAD_KEY + gap)));
    const columns = Math.ceil((pad.children.length + 1) / rows);
    pad.style.gridTemplateColumns = `repeat(${columns}, ${PAD_KEY}px)`;
  } else if (!padBeside.matches) {
    const gap = parseFloat(style.columnGap) || 0;
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const fit = Math.floor(
      (document.documentElement.clientWidth - padding + gap) / (PAD_KEY + gap),
    );
    const columns = Math.max(1, Math.min(MOST_PAD_COLUMNS, fit));
    pad.style.gridTemplateColumns = `repeat(${columns}, minmax(${PAD_KEY}px, 1fr))`;
  } else {
    pad.style.removeProperty('grid-template-columns');
  }
}

// A word on a key keeps all its letters where the browser's type is larger than the key (a
// large minimum font size): it is scaled down to the key's width.
const LABEL_MARGIN = 4;
function fitPadLabels() {
  for (const word of pad.querySelectorAll('button.word > span')) {
    word.style.removeProperty('transform');
    const room = word.parentElement.clientWidth - LABEL_MARGIN;
    const width = word.offsetWidth;
    if (room > 0 && width > room) word.style.transform = `scale(${room / width})`;
  }
}

// Where the screen has the picture's pixels in device pixels, the picture keeps at least one
// device pixel a pixel: the stage is that tall at the least, and the footer scrolls instead.
// With the Text panel open the picture shrinks to make room for it.
function keepWholePixels(ratio) {
  const room =
    window.innerWidth * ratio >= WIDTH && window.innerHeight * ratio >= HEIGHT
      ? HEIGHT / ratio + 'px'
      : '0px';
  document.documentElement.style.setProperty('--stage-least', room);
}

// Layout keeps lengths in 1/64 CSS px: the step, in device pixels, at which a CSS length
// lands exactly on a device pixel (5 at 125 %, 3 at 150 %, 7 at 175 %).
function exactStep(ratio) {
  for (let step = 1; step <= 64; ++step) {
    const units = (step / ratio) * 64;
    if (Math.abs(units - Math.round(units)) < 1e-6) return step;
  }
  return 1;
}

// Sizes and places the canvas in whole device pixels, centred in the stage.
export function fitCanvas() {
  fitPad();
  if (document.body.classList.contains('pad-open')) fitPadLabels();
  const ratio = window.devicePixelRatio || 1;
  keepWholePixels(ratio);
  const room = stage.getBoundingClientRect();
  const scale = pictureScale(room.width * ratio, room.height * ratio, ratio);
  const width = Math.max(1, Math.floor(WIDTH * scale));
  const height = Math.max(1, Math.floor(HEIGHT * scale));
  const step = exactStep(ratio);
  const snap = (edge) => (Math.round((edge * ratio) / step) * step) / ratio;
  const left = snap(room.left + Math.max(0, room.width - width / ratio) / 2) - room.left;
  const top = snap(room.top + Math.max(0, room.height - height / ratio) / 2) - room.top;
  // Fewer device pixels than pixels would drop whole rows and columns of the glyphs: the
  // picture is smoothed instead.
  canvas.classList.toggle('smoothed', width < WIDTH);
  // There the Text panel is offered, while it is closed.
  textOffer.hidden = width >= WIDTH || document.body.classList.contains('text-open');
  Object.assign(canvas.style, {
    width: width / ratio + 'px',
    height: height / ratio + 'px',
    left: left + 'px',
    top: top + 'px',
  });
}

// Keeps the picture fitted as the room, the window and the device pixel ratio change.
export function watchLayout() {
  new ResizeObserver(fitCanvas).observe(stage);
  window.addEventListener('resize', fitCanvas);
  // A zoom changes the device pixel ratio, sometimes without a resize.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      'change',
      () => {
        fitCanvas();
        watchRatio();
      },
      { once: true },
    );
  })();
}
