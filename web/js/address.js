// The address: #keys=SCRIPT&seed=N opens the program on the screen the keys lead to, and the
// link to this screen is such an address.
import { LONGEST_SCRIPT } from './program_codes.js';
import { addressRejected } from './messages.js';

// A link stays well inside what a browser opens (about 2 MB).
const LONGEST_LINK = 2000000;
// Many mail and chat programs cut a link much longer than this.
export const LONG_LINK = 32 * 1024;

// The parts an address may carry: the keys to type, and the seed of the opening picture.
const ADDRESS_PARTS = ['keys', 'seed'];
// A name is quoted back at most this long.
const LONGEST_NAME_SHOWN = 40;
const shown = (name) =>
  name.length > LONGEST_NAME_SHOWN ? name.slice(0, LONGEST_NAME_SHOWN) + '\u2026' : name;

// Each part URL-decoded. A part that does not decode, a part without '=', a part given twice
// (the first is taken) and a part the page does not know are told and left out.
export function readAddress(hash) {
  const parts = {};
  for (const field of hash.replace(/^#/, '').split('&')) {
    if (!field) continue;
    const equals = field.indexOf('=');
    const name = equals < 0 ? field : field.slice(0, equals);
    if (!ADDRESS_PARTS.includes(name)) {
      addressRejected(
        `the part \u201c${shown(name)}\u201d of the address, which the page does not know` +
          ` (it takes ${ADDRESS_PARTS.join(' and ')}, as in #keys={Enter}&seed=1)`,
      );
    } else if (equals < 0) {
      addressRejected(`the ${name} in the address has no \u201c=\u201d (write #${name}=\u2026)`);
    } else if (name in parts) {
      addressRejected(`the second ${name} in the address (the first is taken)`);
    } else {
      try {
        parts[name] = decodeURIComponent(field.slice(equals + 1));
      } catch {
        addressRejected(`the ${name} in the address is not URL-encoded text`);
        // A bad first value is not replaced by a later one.
        parts[name] = null;
      }
    }
  }
  for (const name of Object.keys(parts)) if (parts[name] === null) delete parts[name];
  return parts;
}

// Only what an address cannot carry as it is gets escaped: braces and letters stay readable.
function linkEncoded(script) {
  return script
    .replace(/[^A-Za-z0-9{}:\-_.!~*'()/?@,;$+=[\]]/gu, (c) => encodeURIComponent(c))
    .replace(/[&=+]/g, (c) => encodeURIComponent(c));
}

// The address that replays the keys typed, from the opening picture of the seed; null when it
// would be longer than a link may be. A link takes at most what a key file takes.
export function linkTo(typed, seed) {
  if (new TextEncoder().encode(typed).length > LONGEST_SCRIPT) return null;
  const seedPart = seed === null ? '' : '&seed=' + seed;
  const address = location.href.replace(/#.*$/, '') + '#keys=' + linkEncoded(typed) + seedPart;
  return address.length > LONGEST_LINK ? null : address;
}
