// The address: #keys=SCRIPT&seed=N opens the program on the screen the keys lead to, and the
// link to this screen is such an address.
import { LONGEST_SCRIPT } from './program_codes.js';
import { addressRejected } from './messages.js';

// A link stays well inside what a browser opens (about 2 MB).
const LONGEST_LINK = 2000000;
// Many mail and chat programs cut a link much longer than this.
export const LONG_LINK = 32 * 1024;

// Each part URL-decoded; a part that does not decode is told and left out.
export function readAddress(hash) {
  const parts = {};
  for (const field of hash.replace(/^#/, '').split('&')) {
    if (!field) continue;
    const equals = field.indexOf('=');
    const name = equals < 0 ? field : field.slice(0, equals);
    try {
      parts[name] = decodeURIComponent(field.slice(equals + 1));
    } catch {
      addressRejected(`the ${name} in the address is not URL-encoded text`);
    }
  }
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
