// The browser's storage, in two places. This tab's own (sessionStorage):
// what a reload of the tab brings back, which no other tab of the page
// sees or overwrites. The common one (localStorage): the last work kept in
// any tab, which a new tab starts from, and the history of runs.
//
// Each place holds about five million characters in the browsers of today.
// A value longer than KOZOS_HOSSZ is kept in this tab only, so that one
// large input leaves the common place room for the history and the
// worksheets' inputs.
//
// The storage may be off (private windows, file:// in some browsers) or
// full: the page works on without it, and says so.
import { $ } from './allapot.js';

const KOZOS_HOSSZ = 2 * 1024 * 1024;

// How a write went: 'kesz' kept, 'tele' the place is full (or the value too
// large for it), 'nincs' the browser keeps nothing.
function ir(hely, kulcs, ertek) {
  try {
    hely().setItem(kulcs, ertek);
    return 'kesz';
  } catch (hiba) {
    return hiba && hiba.name === 'QuotaExceededError' ? 'tele' : 'nincs';
  }
}

function olvas(hely, kulcs) {
  try {
    return hely().getItem(kulcs);
  } catch {
    return null;
  }
}

const sajat = () => sessionStorage;
const kozos = () => localStorage;

export const sajat_tarol = (kulcs, ertek) => ir(sajat, kulcs, ertek);
export const kozos_tarol = (kulcs, ertek) => ir(kozos, kulcs, ertek);
export const sajat_olvas = (kulcs) => olvas(sajat, kulcs);
export const kozos_olvas = (kulcs) => olvas(kozos, kulcs);

// Keeps `ertek` for this tab and, when it is not too long, for a new tab;
// tells how this tab's copy went (see ir).
export function tarol(kulcs, ertek) {
  const eredmeny = sajat_tarol(kulcs, ertek);
  if (ertek.length <= KOZOS_HOSSZ) kozos_tarol(kulcs, ertek);
  return eredmeny;
}

// What a write of the input (see ir) means for the student, said under
// the status line; a write that went well takes back only what an earlier
// one said (the note of a reload stays).
export function tarolas_mutat(eredmeny) {
  const hely = $('megorzes-uzenet');
  if (eredmeny === 'kesz') {
    if (hely.dataset.tarolas !== undefined) hely.textContent = '';
  } else {
    hely.textContent =
      eredmeny === 'tele'
        ? 'A bemenet túl nagy a böngésző tárolójához: mentsd fájlba.'
        : 'A böngésző nem tárol: a bemenet újratöltés után nem jön vissza, mentsd fájlba.';
  }
  if (eredmeny === 'kesz') delete hely.dataset.tarolas;
  else hely.dataset.tarolas = '';
}

// This tab's value, or else the common one.
export const tarolt = (kulcs) => sajat_olvas(kulcs) ?? kozos_olvas(kulcs);

// ---- The work on the page -------------------------------------------------

// One record: { cim, bemenet } an input, or { cim, munkalap, nev } a
// worksheet (its content as in its link; the inputs of its tasks are kept
// by munkalap.js), or { cim, nem_fert } an input this tab could not keep
// (its length). cim is the address's fragment when it was kept: a link in
// the address gives way to the record only when the tab was on that link.
const MUNKA_KULCS = 'relalg.munka';
// The input as kept before the tabs kept theirs apart.
const REGI_KULCS = 'relalg.bemenet';

export function munka_tarol(munka) {
  return tarol(MUNKA_KULCS, JSON.stringify({ cim: location.hash, ...munka }));
}

// A record this tab could not keep: a reload then says so.
export function munka_nem_fert(hossz) {
  sajat_tarol(MUNKA_KULCS, JSON.stringify({ cim: location.hash, nem_fert: hossz }));
}

function munka_olvas(szoveg) {
  try {
    const m = JSON.parse(szoveg ?? 'null');
    return m && typeof m === 'object' ? m : null;
  } catch {
    return null;
  }
}

// { sajat, kozos }: this tab's record and the common one, each null when
// there is none.
export function tarolt_munka() {
  const regi = kozos_olvas(REGI_KULCS);
  return {
    sajat: munka_olvas(sajat_olvas(MUNKA_KULCS)),
    kozos: munka_olvas(kozos_olvas(MUNKA_KULCS)) ?? (regi === null ? null : { cim: '', bemenet: regi }),
  };
}
