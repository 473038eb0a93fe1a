// Worksheets: a teacher's tables, given once, and several tasks (each a
// title and a text), shared as one link (#lap=...) or opened from a .json
// file. The student moves between the tasks; each task keeps its own input,
// in memory and in the browser's storage (each tab its own, tarolo.js), so
// a reload loses none of them; the worksheet itself is kept as the tab's
// work, so a reload brings back one opened from a file too.
//
// The file (and the link's content) is JSON:
//   { "cim": "...", "tablak": "A(x int)\n1\n...",
//     "feladatok": [{ "cim": "...", "szoveg": "...", "tablak": "...",
//                     "ellenorzes": { "megoldas": "...", "beallitasok": "..." } }] }
// A task's "tablak" (optional) replaces the worksheet's for that task.
// "ellenorzes" (optional) is the check of the task's answer, a grading task
// (doc/javitas.md) whose public data set is the task's tables: "megoldas"
// the reference expression, "beallitasok" the text of its feladat.txt
// (optional). scripts/feladat_lap.py makes such a worksheet from task
// folders. Everything in it can be read by whoever has the link or the
// file: a page task holds only public data.
import { linkbe, linkbol } from '../bajtok.js';
import { $, allapot, cim_torol, elem } from './allapot.js';
import { eredmeny_torol, futas_hiba, futtat, javitast_ker, megnyitva_futtat, szovegbol_betolt } from './futas.js';
import { feladat_szovege, jelentes_elemei } from './jelentes.js';
import { bemenet_szovege, kifejezeshez } from './szerkeszto.js';
import { munka_tarol, tarol, tarolas_mutat, tarolt } from './tarolo.js';

// The grading hook: judges the answer in `bemenet` (the input's bytes; its
// line 1 is the expression, the rest is not used) against the task's
// "ellenorzes", on `tablak` (the task's public tables), through the
// console's own grading in the worker (relalg --grade, its JSON report).
// Resolves to { jo, szoveg, valasz }: whether it got every point, the
// verdict in a sentence and the answer's part of the report.
async function ELLENORZO(ellenorzes, tablak, bemenet) {
  const e = await javitast_ker(
    { beallitasok: ellenorzes.beallitasok, megoldas: `${ellenorzes.megoldas}\n\n${tablak}` },
    [{ ut: 'valasz', szoveg: bemenet }],
    'json',
  );
  if (e.kod !== 0) return { jo: false, szoveg: `A feladat ellenőrzése nem használható: ${e.uzenet}`, valasz: null };
  const valasz = JSON.parse(new TextDecoder().decode(e.jelentes)).valaszok[0];
  const { pont, maximum } = valasz;
  const jo = pont === maximum;
  return {
    jo,
    szoveg: jo ? `Helyes: ${pont}/${maximum} pont.` : `Nem helyes: ${pont}/${maximum} pont. Az indoklás lent.`,
    valasz,
  };
}

const TAROLO_ELOTAG = 'relalg.munkalap.';

// A worksheet read from its JSON, or null when it is not one.
function ervenyes(adat) {
  if (!adat || typeof adat !== 'object' || typeof adat.tablak !== 'string') return null;
  if (!Array.isArray(adat.feladatok) || adat.feladatok.length === 0) return null;
  const feladatok = [];
  for (const f of adat.feladatok) {
    if (!f || typeof f !== 'object') return null;
    const e = f.ellenorzes;
    feladatok.push({
      cim: typeof f.cim === 'string' ? f.cim : '',
      szoveg: typeof f.szoveg === 'string' ? f.szoveg : '',
      tablak: typeof f.tablak === 'string' ? f.tablak : null,
      ellenorzes:
        e && typeof e === 'object' && typeof e.megoldas === 'string'
          ? { megoldas: e.megoldas, beallitasok: typeof e.beallitasok === 'string' ? e.beallitasok : '' }
          : null,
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

const feladat_tablai = (lap, f) => f.tablak ?? lap.tablak;
const kezdo_bemenet = (lap, f) => `\n\n${feladat_tablai(lap, f)}`;

// The inputs of the worksheet's tasks kept, or null.
function tarolt_bemenetek(lap) {
  try {
    const t = JSON.parse(tarolt(TAROLO_ELOTAG + lap.azonosito) ?? 'null');
    if (t && Array.isArray(t.bemenetek)) return t;
  } catch {
    // Nothing usable kept: the worksheet starts afresh.
  }
  return null;
}

async function megnyit(lap, toredek) {
  lap.toredek = toredek;
  lap.azonosito = azonosito(toredek);
  // The worksheet is the tab's work now (munkalap_ment tells when it does
  // not fit).
  lap.tarolas = munka_tarol({ munkalap: toredek });
  const t = tarolt_bemenetek(lap);
  lap.bemenetek = lap.feladatok.map((_, i) => (t && typeof t.bemenetek[i] === 'string' ? t.bemenetek[i] : null));
  lap.aktualis = t && Number.isInteger(t.aktualis) && t.aktualis < lap.feladatok.length ? t.aktualis : 0;
  allapot.munkalap = lap;
  $('munkalap').hidden = false;
  // A task opened by itself has nothing to move between.
  for (const id of ['feladat-elozo', 'feladat-valaszto', 'feladat-kovetkezo']) {
    $(id).hidden = lap.feladatok.length === 1;
  }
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
  cim_torol();
  await megnyit(lap, await linkbe(bajtok));
  $('link-uzenet').textContent = `Munkalap megnyitva: ${nev}. A Link másolása a munkalap linkjét adja.`;
  return true;
}

// The worksheet of the page's address (#lap=...); false when it has none.
export async function munkalapbol_indit(hash) {
  const m = /^#lap=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!m) return false;
  if (!(await munkalap_toredekbol(m[1]))) futas_hiba('A link munkalapja nem olvasható (csonka vagy sérült link).');
  return true;
}

// The worksheet of `toredek`, its content as in its link (the address's,
// or the one kept as the tab's work); false when it cannot be read.
export async function munkalap_toredekbol(toredek) {
  let lap = null;
  try {
    lap = olvas(await linkbol(toredek));
  } catch {
    lap = null;
  }
  if (!lap) return false;
  await megnyit(lap, toredek);
  return true;
}

export const munkalap_linkje = () => `#lap=${allapot.munkalap.toredek}`;

// Leaves the worksheet: the input on show becomes the tab's work.
export function munkalap_bezar() {
  if (!allapot.munkalap) return;
  allapot.munkalap = null;
  $('munkalap').hidden = true;
  if (location.hash.startsWith('#lap=')) cim_torol();
  munka_tarol({ bemenet: bemenet_szovege() });
}

// The input of the task in hand, kept (in memory at least), and said when
// the storage cannot keep it, or the worksheet itself (which comes back on
// a reload then only from its link).
export function munkalap_ment(szoveg) {
  const lap = allapot.munkalap;
  lap.bemenetek[lap.aktualis] = szoveg;
  const eredmeny = tarol(
    TAROLO_ELOTAG + lap.azonosito,
    JSON.stringify({ aktualis: lap.aktualis, bemenetek: lap.bemenetek }),
  );
  if (lap.tarolas === 'tele' && location.hash !== `#lap=${lap.toredek}`) {
    $('megorzes-uzenet').textContent =
      'A munkalap túl nagy a böngésző tárolójához: újratöltés után nyisd meg újra a fájlt.';
    $('megorzes-uzenet').dataset.tarolas = '';
  } else {
    tarolas_mutat(eredmeny);
  }
}

function feladat_mutat() {
  const lap = allapot.munkalap;
  const f = lap.feladatok[lap.aktualis];
  $('feladat-valaszto').value = String(lap.aktualis);
  $('feladat-cim').textContent = `${lap.aktualis + 1}. feladat: ${f.cim}`;
  $('feladat-szoveg').replaceChildren(...feladat_szovege(f.szoveg));
  $('feladat-elozo').disabled = lap.aktualis === 0;
  $('feladat-kovetkezo').disabled = lap.aktualis === lap.feladatok.length - 1;
  $('ellenorzes-gomb').hidden = f.ellenorzes === null;
  ellenorzes_torol();
  szovegbol_betolt(lap.bemenetek[lap.aktualis] ?? kezdo_bemenet(lap, f));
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

function ellenorzes_torol() {
  allapot.ellenorzes_kert = null;
  $('ellenorzes-eredmeny').textContent = '';
  delete $('ellenorzes-eredmeny').dataset.jo;
  $('ellenorzes-jelentes').replaceChildren();
  $('ellenorzes-jelentes').hidden = true;
}

// The check button: runs the input (so the student sees the result too),
// and the run's end grades it.
function ellenoriz() {
  const lap = allapot.munkalap;
  if (!lap || lap.feladatok[lap.aktualis].ellenorzes === null) return;
  ellenorzes_torol();
  $('ellenorzes-eredmeny').textContent = 'Ellenőrzés…';
  futtat();
  allapot.ellenorzes_kert = allapot.futas_szama;
}

// After a run of a task: its check, when the run was the check button's
// and the task has one. A verdict that comes after the student moved on
// (another task, another run) is dropped.
export async function feladat_ellenoriz() {
  const lap = allapot.munkalap;
  if (!lap || allapot.ellenorzes_kert !== allapot.futas_szama) return;
  allapot.ellenorzes_kert = null;
  const f = lap.feladatok[lap.aktualis];
  if (f.ellenorzes === null) return;
  const futas = allapot.futas_szama;
  const ervenyes_meg = () => allapot.munkalap === lap && lap.feladatok[lap.aktualis] === f && allapot.futas_szama === futas;
  let v;
  try {
    v = await ELLENORZO(f.ellenorzes, feladat_tablai(lap, f), allapot.utolso.bajtok);
  } catch (hiba) {
    v = { jo: false, szoveg: `Az ellenőrzés nem sikerült: ${hiba.message}`, valasz: null };
  }
  if (!ervenyes_meg()) return;
  $('ellenorzes-eredmeny').textContent = v.szoveg;
  $('ellenorzes-eredmeny').dataset.jo = String(v.jo);
  const reszletek = v.valasz ? jelentes_elemei(v.valasz) : [];
  $('ellenorzes-jelentes').replaceChildren(...reszletek);
  $('ellenorzes-jelentes').hidden = reszletek.length === 0;
}

export function munkalap_figyel() {
  $('feladat-elozo').addEventListener('click', () => feladatra(allapot.munkalap.aktualis - 1));
  $('feladat-kovetkezo').addEventListener('click', () => feladatra(allapot.munkalap.aktualis + 1));
  $('feladat-valaszto').addEventListener('change', (e) => feladatra(Number(e.target.value)));
  $('munkalap-bezar').addEventListener('click', munkalap_bezar);
  $('ellenorzes-gomb').addEventListener('click', ellenoriz);
}
