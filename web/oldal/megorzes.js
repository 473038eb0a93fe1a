// Keeping the student's work: the input in the browser's storage as it is
// typed (back on reload), a question before leaving with unsaved changes,
// saving the input to a file, and a short history of runs to go back to.
import { $, allapot, elem } from './allapot.js';
import { letolt } from './fajlok.js';
import { futtat, szovegbol_betolt } from './futas.js';
import { munkalap_ment } from './munkalap.js';
import { bemenet_bajtjai, bemenet_szovege } from './szerkeszto.js';

const BEMENET_KULCS = 'relalg.bemenet';
const ELOZMENY_KULCS = 'relalg.elozmenyek';
// Runs kept in the history, and the longest input kept there (the browser's
// storage holds a few megabytes in all).
const ELOZMENY_DARAB = 10;
const ELOZMENY_HOSSZ = 200 * 1024;
// Inputs longer than this are not kept as typed (a file opened is still on
// disk; a warning says so).
const TAROLT_HOSSZ = 2 * 1024 * 1024;

// The storage may be off (private windows, file:// in some browsers) or
// full: the page works on without it.
function tarol(kulcs, ertek) {
  try {
    localStorage.setItem(kulcs, ertek);
    return true;
  } catch {
    return false;
  }
}

function olvas(kulcs) {
  try {
    return localStorage.getItem(kulcs);
  } catch {
    return null;
  }
}

// The input, now: a worksheet keeps it with its task, otherwise it is the
// page's one kept input.
export function bemenet_tarol() {
  clearTimeout(allapot.tarolas_idozito);
  allapot.tarolas_idozito = null;
  const szoveg = bemenet_szovege();
  if (allapot.munkalap) {
    munkalap_ment(szoveg);
    return;
  }
  if (szoveg.length > TAROLT_HOSSZ || !tarol(BEMENET_KULCS, szoveg)) {
    $('megorzes-uzenet').textContent = 'A bemenet túl nagy a böngésző tárolójához: mentsd fájlba.';
  } else {
    $('megorzes-uzenet').textContent = '';
  }
}

// Every change is stored a moment later (not at every key), and at once
// when the page is left.
export function valtozott() {
  if (allapot.tarolas_idozito === null) allapot.tarolas_idozito = setTimeout(bemenet_tarol, 300);
}

// The input kept before a reload, or null.
export function tarolt_bemenet() {
  return olvas(BEMENET_KULCS);
}

function bemenet_ment() {
  const nev = allapot.munkalap ? `feladat_${allapot.munkalap.aktualis + 1}.txt` : 'bemenet.txt';
  letolt(bemenet_bajtjai(), nev);
  allapot.mentetlen = false;
}

// ---- The history of runs ---------------------------------------------------

export function elozmenybe(szoveg, kod) {
  if (szoveg === undefined || szoveg.length > ELOZMENY_HOSSZ) return;
  const lista = allapot.elozmenyek.filter((e) => e.szoveg !== szoveg);
  lista.unshift({ szoveg, ido: Date.now(), kod });
  allapot.elozmenyek = lista.slice(0, ELOZMENY_DARAB);
  tarol(ELOZMENY_KULCS, JSON.stringify(allapot.elozmenyek));
  elozmenyek_mutat();
}

function elozmenyek_mutat() {
  const valaszto = $('elozmenyek');
  const elso = elem('option', '', `Előzmények (${allapot.elozmenyek.length})`);
  elso.value = '';
  valaszto.replaceChildren(elso);
  allapot.elozmenyek.forEach((e, i) => {
    const ido = new Date(e.ido).toLocaleTimeString('hu-HU', { hour: '2-digit', minute: '2-digit' });
    const kifejezes = e.szoveg.split('\n', 1)[0];
    const o = elem(
      'option',
      '',
      `${ido} ${e.kod === 0 ? '✓' : '✗'} ${kifejezes.length > 60 ? `${kifejezes.slice(0, 60)}…` : kifejezes}`,
    );
    o.value = String(i);
    valaszto.append(o);
  });
  valaszto.disabled = allapot.elozmenyek.length === 0;
}

function elozmeny_valaszt() {
  const valaszto = $('elozmenyek');
  const e = allapot.elozmenyek[Number(valaszto.value)];
  valaszto.value = '';
  if (!e) return;
  szovegbol_betolt(e.szoveg);
  // Coming back to an earlier input is an edit of the present one.
  allapot.mentetlen = true;
  bemenet_tarol();
  futtat();
}

export function megorzes_figyel() {
  try {
    const lista = JSON.parse(olvas(ELOZMENY_KULCS) ?? '[]');
    if (Array.isArray(lista)) allapot.elozmenyek = lista.filter((e) => typeof e.szoveg === 'string');
  } catch {
    allapot.elozmenyek = [];
  }
  elozmenyek_mutat();
  $('elozmenyek').addEventListener('change', elozmeny_valaszt);
  $('bemenet-mentes').addEventListener('click', bemenet_ment);
  window.addEventListener('beforeunload', (e) => {
    if (allapot.tarolas_idozito !== null) bemenet_tarol();
    if (!allapot.mentetlen) return;
    e.preventDefault();
    // Older browsers ask only when this is set.
    e.returnValue = '';
  });
  window.addEventListener('pagehide', () => {
    if (allapot.tarolas_idozito !== null) bemenet_tarol();
  });
}
