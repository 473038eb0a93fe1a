// Bytes and text on the page. The program reads and writes bytes, while the
// editor holds text: a byte that is not part of valid UTF-8 is carried in the
// text as the character U+F700 + byte (the trace's own convention), and so is
// each byte of a valid UTF-8 encoding of U+F780..U+F7FF, so that turning text
// back into bytes gives exactly the bytes read. Line ends are not touched.

const IDEGEN_ELEJE = 0xf780;
const IDEGEN_VEGE = 0xf7ff;
const IDEGEN_MINTA = /[\uf780-\uf7ff]/;

// A byte order mark is kept: it is part of the first line's bytes.
const szigoru = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const kodolo = new TextEncoder();

// Text of `bajtok` (a Uint8Array) that szovegbol() turns back into the same
// bytes. Which bytes are valid UTF-8 is the program's own judgement: unless
// the browser's strict decoder takes all of them (and none is in the carrier
// range), they go through `szovegge`, the module's conversion (modul.js).
export async function bajtokbol(bajtok, szovegge) {
  try {
    const szoveg = szigoru.decode(bajtok);
    if (!IDEGEN_MINTA.test(szoveg)) return szoveg;
  } catch {
    // Not valid UTF-8: the module decides byte by byte.
  }
  return szigoru.decode(await szovegge(bajtok));
}

// The bytes of a text made by bajtokbol() (or typed in the editor).
export function szovegbol(szoveg) {
  if (!IDEGEN_MINTA.test(szoveg)) return kodolo.encode(szoveg);
  const reszek = [];
  let eleje = 0;
  const minta = /[\uf780-\uf7ff]+/g;
  for (let m; (m = minta.exec(szoveg)); ) {
    reszek.push(kodolo.encode(szoveg.slice(eleje, m.index)));
    const nyers = new Uint8Array(m[0].length);
    for (let i = 0; i < m[0].length; i++) nyers[i] = m[0].charCodeAt(i) - 0xf700;
    reszek.push(nyers);
    eleje = m.index + m[0].length;
  }
  reszek.push(kodolo.encode(szoveg.slice(eleje)));
  return osszefuz(reszek);
}

export function osszefuz(reszek) {
  let hossz = 0;
  for (const r of reszek) hossz += r.length;
  const ki = new Uint8Array(hossz);
  let hol = 0;
  for (const r of reszek) {
    ki.set(r, hol);
    hol += r.length;
  }
  return ki;
}

// The first line of the input (the expression), without its line end.
export function elso_sor(bajtok) {
  let vege = bajtok.indexOf(0x0a);
  if (vege < 0) vege = bajtok.length;
  if (vege > 0 && bajtok[vege - 1] === 0x0d) vege -= 1;
  return bajtok.subarray(0, vege);
}

// The character offset in `sor`, the editor's text of a line, that belongs
// to the 1-based byte position `pozicio` of the line's bytes (a position
// past the end gives the line's length plus what lies beyond it). Each
// carrier character stands for one byte, any other for its UTF-8 encoding.
export function karakter_hely(sor, pozicio) {
  const bajt = Math.max(0, pozicio - 1);
  let n = 0;
  let i = 0;
  while (i < sor.length && n < bajt) {
    const k = sor.charCodeAt(i);
    if (k < 0x80 || (k >= IDEGEN_ELEJE && k <= IDEGEN_VEGE)) n += 1;
    else if (k < 0x800) n += 2;
    else if (k >= 0xd800 && k <= 0xdbff && i + 1 < sor.length) {
      n += 4;
      i += 1;
    } else n += 3;
    i += 1;
  }
  return i + Math.max(0, bajt - n);
}

// A character of the private range as the byte it stands for, for display.
export function idegen_bajt(kod) {
  return kod >= IDEGEN_ELEJE && kod <= IDEGEN_VEGE ? kod - 0xf700 : -1;
}

// ---- The input in a link's fragment ---------------------------------------

// base64url of deflate-compressed bytes: the browser's own compression, so
// the link stays short and nothing leaves the page.
export async function linkbe(bajtok) {
  const tomor = await atfolyat(bajtok, new CompressionStream('deflate-raw'));
  return base64url(tomor);
}

export async function linkbol(szoveg) {
  const tomor = base64url_vissza(szoveg);
  return atfolyat(tomor, new DecompressionStream('deflate-raw'));
}

async function atfolyat(bajtok, atalakito) {
  const folyam = new Blob([bajtok]).stream().pipeThrough(atalakito);
  return new Uint8Array(await new Response(folyam).arrayBuffer());
}

function base64url(bajtok) {
  const reszek = [];
  for (let i = 0; i < bajtok.length; i += 0x8000) {
    reszek.push(String.fromCharCode.apply(null, bajtok.subarray(i, i + 0x8000)));
  }
  return btoa(reszek.join('')).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function base64url_vissza(szoveg) {
  const b64 = szoveg.replace(/-/g, '+').replace(/_/g, '/');
  const nyers = atob(b64 + '='.repeat((4 - (b64.length % 4)) % 4));
  const ki = new Uint8Array(nyers.length);
  for (let i = 0; i < nyers.length; i++) ki[i] = nyers.charCodeAt(i);
  return ki;
}
