// The textbook notation as the page uses it: each keyword's usual sign, the
// keyword a sign or a textbook word stands for, and the words the editor
// offers to turn into their sign. All of it comes from the program's own
// tables (src/nyelv/kulcsszavak.h: jelolesek and tankonyvi_szavak), read
// from the module when the page is built; nothing here lists a sign.
import jelolesek from 'relalg-jelolesek';
import kulcsszavak from 'relalg-kulcsszavak';

// A word of letters only (sigma, times, and): it counts standing alone; any
// other sign (σ, <=, -) counts anywhere.
export const betuszo = (jel) => /^[A-Za-z]+$/.test(jel);

const fajtaja = new Map(kulcsszavak.map((k) => [k.szo, k.fajta]));

// Every sign and textbook word with its keyword: the signs of the keywords
// first, then the further words of the textbook notation.
export const minden_jel = [...jelolesek.jelek, ...(jelolesek.szavak ?? [])].filter((j) => fajtaja.has(j.szo));

// The sign of a keyword, as the program's notation writers write it (the
// view above the tree, --notation=textbook), or undefined for a keyword
// without one.
export function jele(szo) {
  return (jelolesek.kiirt ?? []).find((j) => j.szo === szo)?.jel;
}

// The kind of a keyword: 'muvelet', 'hasonlitas' or 'osszekoto'.
export const kulcsszo_fajtaja = (szo) => fajtaja.get(szo);

// The keyword a node's name in the trace stands for: the keyword itself
// (the function form), or the sign or textbook word its name ends with
// (the textbook notation names an infix node from its left operand to its
// sign). Undefined when it is none of these.
export function kulcsszava(nev) {
  const n = nev.trimEnd();
  if (fajtaja.has(n)) return n;
  let legjobb;
  for (const j of minden_jel) {
    if (!n.endsWith(j.jel)) continue;
    if (betuszo(j.jel) && /[A-Za-z0-9_]$/.test(n.slice(0, n.length - j.jel.length))) continue;
    if (!legjobb || j.jel.length > legjobb.jel.length) legjobb = j;
  }
  return legjobb?.szo;
}

// What typing a word offers in the editor: every word of the two tables
// (sigma, pi, join, times, and, ...) whose keyword has a sign, with that
// sign, in the order of the tables: [{ szo, jel, kulcsszo }].
export const kiegeszitesek = (() => {
  const lista = [];
  const volt = new Set();
  for (const j of minden_jel) {
    const jel = jele(j.szo);
    if (!betuszo(j.jel) || jel === undefined || volt.has(j.jel)) continue;
    volt.add(j.jel);
    lista.push({ szo: j.jel, jel, kulcsszo: j.szo });
  }
  return lista;
})();
