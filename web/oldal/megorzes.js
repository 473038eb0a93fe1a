// Keeping the student's work: the input in the browser's storage as it is
// typed (back on reload, each tab its own: tarolo.js), what the page opens
// with, a question before leaving with unsaved changes, saving the input to
// a file, a short history of runs to go back to, and the page's
// preferences (the tree's signs or words).
import { $, allapot, cim_torol, elem } from './allapot.js';
import { fa_jelekkel } from './fa.js';
import { letolt, linkbol_indit } from './fajlok.js';
import { futtat, megnyitva_futtat, szovegbol_betolt } from './futas.js';
import { munkalap_ment, munkalap_toredekbol } from './munkalap.js';
import { bemenet_bajtjai, bemenet_szovege } from './szerkeszto.js';
import { kozos_olvas, kozos_tarol, munka_nem_fert, munka_tarol, tarolas_mutat, tarolt_munka } from './tarolo.js';

const ELOZMENY_KULCS = 'relalg.elozmenyek';
// The preferences, one record for every tab: { fa_jelek } (the tree's
// boxes show the operators' signs).
const BEALLITAS_KULCS = 'relalg.beallitasok';
// Runs kept in the history, and the longest input kept there (the browser's
// storage holds a few megabytes in all).
const ELOZMENY_DARAB = 10;
const ELOZMENY_HOSSZ = 200 * 1024;

// The input, now: a worksheet keeps it with its task, otherwise it is the
// tab's work.
export function bemenet_tarol() {
  clearTimeout(allapot.tarolas_idozito);
  allapot.tarolas_idozito = null;
  const szoveg = bemenet_szovege();
  if (allapot.munkalap) {
    munkalap_ment(szoveg);
    return;
  }
  const eredmeny = munka_tarol({ bemenet: szoveg });
  // A reload then says why it did not bring the input back.
  if (eredmeny === 'tele') munka_nem_fert(szoveg.length);
  tarolas_mutat(eredmeny);
}

// Every change is stored a moment later (not at every key), and at once
// when the page is left.
export function valtozott() {
  if (allapot.tarolas_idozito === null) allapot.tarolas_idozito = setTimeout(bemenet_tarol, 300);
}

// What the page opens with: a link in the address, unless this tab was on
// that link before the reload and keeps its work since; else this tab's
// work (an input or a worksheet); else what a new tab starts from, the last
// work kept in any tab. False when there is none of these (the example
// then).
export async function munka_visszaallit() {
  const { sajat, kozos } = tarolt_munka();
  if (/^#(be|lap)=/.test(location.hash) && sajat?.cim !== location.hash) return linkbol_indit();
  let munka = sajat ?? kozos;
  if (sajat?.nem_fert !== undefined) {
    $('megorzes-uzenet').textContent =
      `Az újratöltés előtti bemenet (${sajat.nem_fert.toLocaleString('hu-HU')} karakter) túl nagy volt a ` +
      'böngésző tárolójához, ezért nem jött vissza.';
    munka = kozos;
  }
  if (!munka) return false;
  if (typeof munka.munkalap === 'string') return munkalap_toredekbol(munka.munkalap);
  if (typeof munka.bemenet !== 'string') return false;
  // The address keeps its link only while the input on show is the link's.
  if (munka.cim !== location.hash) cim_torol();
  szovegbol_betolt(munka.bemenet);
  megnyitva_futtat();
  return true;
}

function bemenet_ment() {
  const nev = allapot.munkalap ? `feladat_${allapot.munkalap.aktualis + 1}.txt` : 'bemenet.txt';
  letolt(bemenet_bajtjai(), nev);
  allapot.mentetlen = false;
}

// ---- The history of runs ---------------------------------------------------

// The history kept (by any tab), read.
function tarolt_elozmenyek() {
  try {
    const lista = JSON.parse(kozos_olvas(ELOZMENY_KULCS) ?? '[]');
    return Array.isArray(lista) ? lista.filter((e) => e && typeof e.szoveg === 'string') : [];
  } catch {
    return [];
  }
}

// A run into the history; what another tab put there since is kept too.
export function elozmenybe(szoveg, kod) {
  if (szoveg === undefined || szoveg.length > ELOZMENY_HOSSZ) return;
  const lista = tarolt_elozmenyek().filter((e) => e.szoveg !== szoveg);
  lista.unshift({ szoveg, ido: Date.now(), kod });
  allapot.elozmenyek = lista.slice(0, ELOZMENY_DARAB);
  kozos_tarol(ELOZMENY_KULCS, JSON.stringify(allapot.elozmenyek));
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
  cim_torol();
  szovegbol_betolt(e.szoveg);
  // Coming back to an earlier input is an edit of the present one.
  allapot.mentetlen = true;
  bemenet_tarol();
  futtat();
}

// ---- Preferences -----------------------------------------------------------

function beallitasok() {
  try {
    const b = JSON.parse(kozos_olvas(BEALLITAS_KULCS) ?? '{}');
    return b && typeof b === 'object' ? b : {};
  } catch {
    return {};
  }
}

function beallitas_tarol(kulcs, ertek) {
  kozos_tarol(BEALLITAS_KULCS, JSON.stringify({ ...beallitasok(), [kulcs]: ertek }));
}

export function megorzes_figyel() {
  fa_jelekkel(beallitasok().fa_jelek === true);
  $('fa-jelek').addEventListener('click', () => {
    fa_jelekkel(!allapot.fa_jelekkel);
    beallitas_tarol('fa_jelek', allapot.fa_jelekkel);
  });
  allapot.elozmenyek = tarolt_elozmenyek();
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
