// Texts as the player holds them: single bytes of code page 1252, at most
// 259 of them. A "byte string" here is a JavaScript string whose every
// character code is one byte (0 to 255).

const MaxTextLength = 259;

// The characters of bytes 0x80 to 0x9F; every other byte is its own character.
const HighCharacters = [
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
];
// Five bytes have no character of their own: typing U+0081 gives no 0x81.
const UnassignedBytes = [0x81, 0x8D, 0x8F, 0x90, 0x9D];

const highBytes = new Map(HighCharacters
  .map((codePoint, i) => [codePoint, 0x80 + i])
  .filter(([, byte]) => !UnassignedBytes.includes(byte)));

// The byte of a code point, or -1 when code page 1252 has none (NUL has no
// stored form either: the player drops zero bytes).
function cp1252Byte(codePoint) {
  if (codePoint === 0) return -1;
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return codePoint;
  const byte = highBytes.get(codePoint);
  return byte === undefined ? -1 : byte;
}

// What the player would hold of a typed text: each character as its byte,
// '?' for one without, cut at 259 bytes.
function toCp1252(text) {
  let bytes = '';
  for (const character of text) {
    if (bytes.length === MaxTextLength) break;
    const byte = cp1252Byte(character.codePointAt(0));
    bytes += String.fromCharCode(byte < 0 ? 0x3F : byte);
  }
  return bytes;
}

// A byte string as the characters it shows.
function fromCp1252(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i++) {
    const byte = bytes.charCodeAt(i) & 0xFF;
    text += String.fromCharCode(byte >= 0x80 && byte <= 0x9F ? HighCharacters[byte - 0x80] : byte);
  }
  return text;
}

// Base64 as the page carries its judge and media, to bytes.
function base64Bytes(base64) {
  const binary = atob(base64.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
