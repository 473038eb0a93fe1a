// Running: the module compiled once on the page, the worker that runs the
// input with it, what a finished run shows (the status line through
// futas_mutat, the output file, the warnings, the marks and the tree), and
// opening an input, which empties what the previous one's run shows.
//
// Running knows nothing of the modules above it (keeping the work,
// worksheets, files): what else a finished run does (the history keeps it,
// a worksheet's check grades it) is handed in by app.js at start-up.
import gyar from 'relalg-betolto';
import munkas_kod from 'relalg-munkas';
import wasm from 'relalg-wasm';

import { bajtokbol, elso_sor, szovegbol } from '../bajtok.js';
import { peldany, szovegge } from '../modul.js';
import { $, allapot, elem, futas_beallit, szam } from './allapot.js';
import { fa_rajzol, fa_torol, jeloles_rajzol } from './fa.js';
import { lathato } from './lathato.js';
import { tanacsok } from './sugo.js';
import {
  bemenet_bajtjai,
  bemenet_szovege,
  betolt,
  dokumentum,
  jeloles,
  jelek_torol,
  kimenet_beallit,
} from './szerkeszto.js';

// Rows of each step's table kept in the trace.
const LEPES_SOROK = 100;
// Bytes of the output file shown on the page (saving writes all of them).
const MUTATOTT_KIMENET = 16 << 20;

const leforditott = WebAssembly.compile(wasm);

// Bytes as the editor's text; bytes the browser does not take as UTF-8 as
// they stand go through a fresh instance of the module, dropped afterwards.
const szovegge_alakit = (bajtok) =>
  bajtokbol(bajtok, async (b) => szovegge(await peldany(gyar, await leforditott), b));

// What a finished run does besides showing itself: lefutott(szoveg, kod),
// with the input's text and the exit status. Set once, by futas_indit.
let lefutott = () => {};

// Starts the worker; `utana` is what a finished run does besides showing
// itself (see lefutott).
export function futas_indit(utana) {
  lefutott = utana;
  munkas_indit();
}

// Grades answers against a task in the worker (see modul.js javit), the
// report in the form `forma`: a promise of { kod, jelentes, uzenet }. A
// worker dropped (a cancel) takes its gradings with it: they fail.
export function javitast_ker(feladat, valaszok, forma) {
  allapot.javitas_szama += 1;
  const azonosito = allapot.javitas_szama;
  return new Promise((kesz, hibas) => {
    allapot.javitasok.set(azonosito, { kesz, hibas });
    allapot.munkas.postMessage({ tipus: 'javitas', azonosito, feladat, valaszok, forma });
  });
}

function javitas_kesz(v) {
  const var_ra = allapot.javitasok.get(v.azonosito);
  if (!var_ra) return;
  allapot.javitasok.delete(v.azonosito);
  if (v.kod < 0) var_ra.hibas(new Error(v.uzenet));
  else var_ra.kesz(v);
}

function munkas_indit() {
  for (const { hibas } of allapot.javitasok.values()) hibas(new Error('A javítás megszakadt.'));
  allapot.javitasok.clear();
  const url = URL.createObjectURL(new Blob([munkas_kod], { type: 'text/javascript' }));
  const munkas = new Worker(url);
  URL.revokeObjectURL(url);
  allapot.munkas = munkas;
  munkas.onmessage = ({ data }) => {
    if (data.tipus === 'betoltve') document.body.dataset.modul = 'kesz';
    else if (data.tipus === 'javitas_kesz') javitas_kesz(data);
    else if (data.azonosito === allapot.futas_szama) kesz(data);
  };
  munkas.onerror = (e) => futas_hiba(`A futtató szál hibája: ${e.message}`);
  leforditott.then(
    (modul) => munkas.postMessage({ tipus: 'modul', modul }),
    (hiba) => {
      if (allapot.munkas === munkas) futas_hiba(`A modul nem töltődött be: ${hiba}`);
    },
  );
}

// A run still going is dropped with its worker, not waited for.
function futo_eldob() {
  if (allapot.futas.fazis === 'fut') {
    allapot.munkas.terminate();
    munkas_indit();
  }
}

export function futtat() {
  const bajtok = bemenet_bajtjai();
  futo_eldob();
  allapot.futas_szama += 1;
  jelek_torol();
  futas_beallit({ fazis: 'fut', uzenet: 'Fut…', kod: '', ido: '', megszakithato: true, mentheto: false });
  const masolat = bajtok.slice();
  allapot.utolso = {
    bajtok,
    szoveg: bemenet_szovege(),
    dokumentum: dokumentum(),
    kezdes: performance.now(),
    eredmeny: null,
  };
  allapot.munkas.postMessage({ azonosito: allapot.futas_szama, bajtok: masolat.buffer, sorok: LEPES_SOROK }, [
    masolat.buffer,
  ]);
}

export function megszakit() {
  allapot.munkas.terminate();
  munkas_indit();
  allapot.futas_szama += 1;
  // Nothing of the previous run stays on show as if it were this one's.
  eredmeny_torol('A futás megszakadt: nincs eredmény. Futtatás: Ctrl+Enter.');
  futas_beallit({ fazis: 'megszakitva', uzenet: 'Megszakítva.', megszakithato: false, mentheto: false });
}

// Empties everything a run shows (the tree, the step table, the output, the
// warnings, the marks, the hints and the message): a new input was opened,
// or the run was cancelled. A run still going is dropped.
export function eredmeny_torol(fa_szoveg = 'Még nincs futás ehhez a bemenethez. Futtatás: Ctrl+Enter.') {
  if (allapot.futas.fazis === 'fut') {
    futo_eldob();
    allapot.futas_szama += 1;
  }
  allapot.utolso = null;
  jelek_torol();
  fa_torol(fa_szoveg);
  kimenet_beallit('');
  $('kimenet-meret').textContent = '';
  figyelmeztetesek('');
  tanacs_mutat([]);
  futas_beallit({ fazis: '', kod: '', ido: '', uzenet: '', megszakithato: false, mentheto: false });
}

// `bajtok` into the editor, as its text. What the previous input's run
// shows goes at once: it does not belong to this input.
export async function megnyit(bajtok) {
  eredmeny_torol();
  betolt(bajtok, await szovegge_alakit(bajtok));
}

// A text into the editor as an input just opened.
export function szovegbol_betolt(szoveg) {
  eredmeny_torol();
  betolt(szovegbol(szoveg), szoveg);
}

// Runs the input just opened, unless its expression line is empty: then the
// page waits for the first expression (a teacher's tables, a worksheet's
// task), with no error.
export function megnyitva_futtat(uzenet) {
  const kifejezes = new TextDecoder().decode(elso_sor(bemenet_bajtjai())).replace(/^\uFEFF/, '');
  if (kifejezes.trim() === '') {
    futas_beallit({ uzenet: uzenet ?? 'Írd az első sorba a kifejezést, majd Futtatás (Ctrl+Enter).' });
    return false;
  }
  futtat();
  return true;
}

export function futas_hiba(szoveg) {
  futas_beallit({
    fazis: 'hiba',
    kod: '',
    uzenet: szoveg,
    megszakithato: false,
    kiirt_futas: allapot.futas_szama,
  });
}

async function kesz(v) {
  if (v.tipus === 'hiba') {
    futas_hiba(`A modul leállt: ${v.szoveg}`);
    return;
  }
  const szama = allapot.futas_szama;
  const eltelt = performance.now() - allapot.utolso.kezdes;
  const nyom = v.nyomkovetes;
  const uzenet = nyom
    ? nyom.uzenet
    : v.kod === 0
      ? null
      : new TextDecoder().decode(v.konzol).replace(/\n$/, '');
  allapot.utolso.eredmeny = { kod: v.kod, kimenet: v.kimenet, nyom, uzenet };
  const kimenet_szoveg = await kimenet_alakit(v.kimenet);
  // A run started while the output was made into text replaces this one.
  if (szama !== allapot.futas_szama) return;

  futas_beallit({
    megszakithato: false,
    kod: `Kilépési kód: ${v.kod}`,
    uzenet: uzenet === null ? 'Sikeres futás.' : lathato(uzenet),
    ido: `${szam(Math.round(eltelt))} ms (a modulban ${szam(Math.round(v.ido))} ms)`,
    fazis: v.kod === 0 ? 'siker' : 'hibas',
    mentheto: true,
  });
  kimenet_mutat(v.kimenet, kimenet_szoveg);
  figyelmeztetesek(new TextDecoder().decode(v.hibakonzol));
  jeloles(v.hiba_pozicio, uzenet, nyom);
  fa_rajzol(nyom, v.nyom);
  jeloles_rajzol(v.jeloles);
  tanacs_mutat(v.kod === 0 ? [] : tanacsok(new TextDecoder().decode(elso_sor(allapot.utolso.bajtok))));
  lefutott(allapot.utolso.szoveg, v.kod);
  futas_beallit({ kiirt_futas: szama });
}

// Hints for an expression written in textbook notation or SQL: each names
// what was written and the function form to write instead.
function tanacs_mutat(lista) {
  const hely = $('tanacs');
  hely.replaceChildren();
  for (const t of lista) {
    const li = elem('li');
    li.append(elem('span', '', `${t.mi} helyett: `), elem('code', '', t.helyette));
    if (t.megjegyzes) li.append(elem('span', '', ` – ${t.megjegyzes}`));
    hely.append(li);
  }
  hely.hidden = lista.length === 0;
}

async function kimenet_alakit(bajtok) {
  return szovegge_alakit(bajtok.length > MUTATOTT_KIMENET ? bajtok.subarray(0, MUTATOTT_KIMENET) : bajtok);
}

function kimenet_mutat(bajtok, szoveg) {
  kimenet_beallit(szoveg);
  $('kimenet-meret').textContent =
    bajtok.length > MUTATOTT_KIMENET
      ? `${szam(bajtok.length)} bájt; az első ${szam(MUTATOTT_KIMENET)} látszik, a Mentés az egészet menti`
      : `${szam(bajtok.length)} bájt`;
}

// The warnings, one line each, as the console program prints them on its
// error stream.
function figyelmeztetesek(szoveg) {
  const lista = $('figyelmeztetesek');
  lista.replaceChildren();
  for (const sor of szoveg.split('\n')) if (sor) lista.append(elem('li', '', lathato(sor)));
  lista.hidden = lista.childElementCount === 0;
}
