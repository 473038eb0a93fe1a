// Worksheets: a teacher's tables, given once, and several tasks (each a
// title and a text), shared as one link (#lap=...) or opened from a .json
// file. The student moves between the tasks; each task keeps its own input,
// in memory and in the browser's storage, so a reload loses none of them.
//
// The file (and the link's content) is JSON:
//   { "cim": "...", "tablak": "A(x int)\n1\n...",
//     "feladatok": [{ "cim": "...", "szoveg": "...", "ellenorzes": ... }] }
// "ellenorzes" is optional: the check of the task's answer, in the format
// of the grading (see ELLENORZO below).
import { linkbe, linkbol } from '../bajtok.js';
import { $, allapot, elem } from './allapot.js';
import { eredmeny_torol, futas_hiba, megnyitva_futtat } from './futas.js';
import { szovegbol_betolt } from './megorzes.js';
import { bemenet_szovege, kifejezeshez } from './szerkeszto.js';

// The grading hook. When the page can grade, ELLENORZO becomes a function
// (ellenorzes, eredmeny, bemenet) => { jo: boolean, szoveg: string } that
// judges a finished run of a task against the task's "ellenorzes":
// `eredmeny` is { kod, kimenet, nyom, uzenet } of futas.js, `bemenet` the
// input's bytes. Until then it is null and no task shows a check; nothing
// else on the page needs to change when it is filled in.
const ELLENORZO = null;

const TAROLO_ELOTAG = 'relalg.munkalap.';

// A worksheet read from its JSON, or null when it is not one.
function ervenyes(adat) {
  if (!adat || typeof adat !== 'object' || typeof adat.tablak !== 'string') return null;
  if (!Array.isArray(adat.feladatok) || adat.feladatok.length === 0) return null;
  const feladatok = [];
  for (const f of adat.feladatok) {
    if (!f || typeof f !== 'object') return null;
    feladatok.push({
      cim: typeof f.cim === 'string' ? f.cim : '',
      szoveg: typeof f.szoveg === 'string' ? f.szoveg : '',
      ellenorzes: f.ellenorzes ?? null,
    });
  }
  return { cim: typeof adat.cim === 'string' ? adat.cim : 'Munkalap', tablak: adat.tablak, feladatok };
}

function olvas(bajtok) {
  try {
    return ervenyes(JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bajtok)));
  } catch {
    return null;
  }
}

// A short name of the worksheet's content, for its storage key: the same
// worksheet opened again finds its student's inputs.
function azonosito(szoveg) {
  let h = 0x811c9dc5;
  for (let i = 0; i < szoveg.length; i++) {
    h ^= szoveg.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h.toString(16);
}

const kezdo_bemenet = (lap) => `\n\n${lap.tablak}`;

function tarolt(lap) {
  try {
    const t = JSON.parse(localStorage.getItem(TAROLO_ELOTAG + lap.azonosito) ?? 'null');
    if (t && Array.isArray(t.bemenetek)) return t;
  } catch {
    // No storage, or nothing usable in it: the worksheet starts afresh.
  }
  return null;
}

async function megnyit(lap, toredek) {
  lap.toredek = toredek;
  lap.azonosito = azonosito(toredek);
  const t = tarolt(lap);
  lap.bemenetek = lap.feladatok.map((_, i) => (t && typeof t.bemenetek[i] === 'string' ? t.bemenetek[i] : null));
  lap.aktualis = t && Number.isInteger(t.aktualis) && t.aktualis < lap.feladatok.length ? t.aktualis : 0;
  allapot.munkalap = lap;
  $('munkalap').hidden = false;
  $('munkalap-cim').textContent = lap.cim;
  const valaszto = $('feladat-valaszto');
  valaszto.replaceChildren(
    ...lap.feladatok.map((f, i) => {
      const o = elem('option', '', `${i + 1}. ${f.cim}`);
      o.value = String(i);
      return o;
    }),
  );
  feladat_mutat();
}

// The worksheet of a .json file; false when the file is not one.
export async function munkalap_fajlbol(bajtok, nev) {
  const lap = olvas(bajtok);
  if (!lap) return false;
  await megnyit(lap, await linkbe(bajtok));
  $('link-uzenet').textContent = `Munkalap megnyitva: ${nev}. A Link másolása a munkalap linkjét adja.`;
  return true;
}

// The worksheet of the page's address (#lap=...); false when it has none.
export async function munkalapbol_indit(hash) {
  const m = /^#lap=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!m) return false;
  let lap = null;
  try {
    lap = olvas(await linkbol(m[1]));
  } catch {
    lap = null;
  }
  if (!lap) {
    futas_hiba('A link munkalapja nem olvasható (csonka vagy sérült link).');
    return true;
  }
  await megnyit(lap, m[1]);
  return true;
}

export const munkalap_linkje = () => `#lap=${allapot.munkalap.toredek}`;

export function munkalap_bezar() {
  if (!allapot.munkalap) return;
  allapot.munkalap = null;
  $('munkalap').hidden = true;
  if (location.hash.startsWith('#lap=')) window.history.replaceState(null, '', location.href.split('#')[0]);
}

// The input of the task in hand, kept.
export function munkalap_ment(szoveg) {
  const lap = allapot.munkalap;
  lap.bemenetek[lap.aktualis] = szoveg;
  try {
    localStorage.setItem(
      TAROLO_ELOTAG + lap.azonosito,
      JSON.stringify({ aktualis: lap.aktualis, bemenetek: lap.bemenetek }),
    );
  } catch {
    // Kept in memory only: the page works on without storage.
  }
}

function feladat_mutat() {
  const lap = allapot.munkalap;
  const f = lap.feladatok[lap.aktualis];
  $('feladat-valaszto').value = String(lap.aktualis);
  $('feladat-cim').textContent = `${lap.aktualis + 1}. feladat: ${f.cim}`;
  $('feladat-szoveg').textContent = f.szoveg;
  $('feladat-elozo').disabled = lap.aktualis === 0;
  $('feladat-kovetkezo').disabled = lap.aktualis === lap.feladatok.length - 1;
  $('ellenorzes-eredmeny').textContent = '';
  szovegbol_betolt(lap.bemenetek[lap.aktualis] ?? kezdo_bemenet(lap));
  munkalap_ment(bemenet_szovege());
  if (!megnyitva_futtat(`${lap.aktualis + 1}. feladat: írd az első sorba a kifejezést, majd Futtatás (Ctrl+Enter).`)) {
    kifejezeshez();
  }
}

function feladatra(i) {
  const lap = allapot.munkalap;
  if (!lap || i < 0 || i >= lap.feladatok.length || i === lap.aktualis) return;
  munkalap_ment(bemenet_szovege());
  lap.aktualis = i;
  eredmeny_torol();
  feladat_mutat();
}

// After a run of a task: its check, when the task has one and the page can
// grade.
export function feladat_ellenoriz(eredmeny) {
  const lap = allapot.munkalap;
  if (!lap) return;
  const f = lap.feladatok[lap.aktualis];
  if (f.ellenorzes === null || ELLENORZO === null) return;
  const v = ELLENORZO(f.ellenorzes, eredmeny, allapot.utolso.bajtok);
  $('ellenorzes-eredmeny').textContent = v.szoveg;
  $('ellenorzes-eredmeny').dataset.jo = String(v.jo);
}

export function munkalap_figyel() {
  $('feladat-elozo').addEventListener('click', () => feladatra(allapot.munkalap.aktualis - 1));
  $('feladat-kovetkezo').addEventListener('click', () => feladatra(allapot.munkalap.aktualis + 1));
  $('feladat-valaszto').addEventListener('change', (e) => feladatra(Number(e.target.value)));
  $('munkalap-bezar').addEventListener('click', munkalap_bezar);
}
