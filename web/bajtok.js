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

// Text of `bajtok` (a Uint8Array) that szovegbol() turns back into the same bytes.
export function bajtokbol(bajtok) {
  try {
    const szoveg = szigoru.decode(bajtok);
    if (!IDEGEN_MINTA.test(szoveg)) return szoveg;
  } catch {
    // Not valid UTF-8: decoded byte by byte below.
  }
  return lassan_bajtokbol(bajtok);
}

function lassan_bajtokbol(b) {
  const reszek = [];
  let darab = [];
  const n = b.length;
  const idegen = (x) => darab.push(0xf700 + x);
  for (let i = 0; i < n; ) {
    const x = b[i];
    if (x < 0x80) {
      darab.push(x);
      i += 1;
    } else {
      let hossz = 0;
      let kod = 0;
      let legkisebb = 0;
      if (x >= 0xc2 && x <= 0xdf) [hossz, kod, legkisebb] = [2, x & 0x1f, 0x80];
      else if (x >= 0xe0 && x <= 0xef) [hossz, kod, legkisebb] = [3, x & 0x0f, 0x800];
      else if (x >= 0xf0 && x <= 0xf4) [hossz, kod, legkisebb] = [4, x & 0x07, 0x10000];
      let jo = hossz !== 0 && i + hossz <= n;
      for (let j = 1; jo && j < hossz; j++) {
        const f = b[i + j];
        jo = (f & 0xc0) === 0x80;
        kod = (kod << 6) | (f & 0x3f);
      }
      jo =
        jo &&
        kod >= legkisebb &&
        kod <= 0x10ffff &&
        !(kod >= 0xd800 && kod <= 0xdfff) &&
        !(kod >= IDEGEN_ELEJE && kod <= IDEGEN_VEGE);
      if (jo) {
        if (kod >= 0x10000) {
          kod -= 0x10000;
          darab.push(0xd800 + (kod >> 10), 0xdc00 + (kod & 0x3ff));
        } else {
          darab.push(kod);
        }
        i += hossz;
      } else {
        idegen(x);
        i += 1;
      }
    }
    if (darab.length >= 8192) {
      reszek.push(String.fromCharCode.apply(null, darab));
      darab = [];
    }
  }
  reszek.push(String.fromCharCode.apply(null, darab));
  return reszek.join('');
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

// The character offset in the editor's text of the line `sor` that belongs
// to the 1-based byte position `pozicio` (a position past the end gives the
// line's length plus what lies beyond it).
export function karakter_hely(sor, pozicio) {
  const bajt = Math.max(0, pozicio - 1);
  if (bajt >= sor.length) return bajtokbol(sor).length + (bajt - sor.length);
  return bajtokbol(sor.subarray(0, bajt)).length;
}

// The 1-based byte position in `sor` of the 1-based character position
// `karakter` that the program's messages give (each byte that does not
// continue a UTF-8 sequence starts a character).
export function bajt_pozicio(sor, karakter) {
  let n = 0;
  for (let i = 0; i < sor.length; i++) {
    if ((sor[i] & 0xc0) !== 0x80) {
      n += 1;
      if (n === karakter) return i + 1;
    }
  }
  return sor.length + 1 + Math.max(0, karakter - n - 1);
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
