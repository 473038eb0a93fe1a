// A task's check on the page: the grading's report (the console's JSON
// report, doc/javitas.md) shown in Hungarian, and the task's text with its
// inline code. The program's own messages (an error, a warning, a rule
// broken) and its text trace stay as the console prints them; everything
// around them is the page's. Every text goes in as text, never as markup.
import { elem, szam } from './allapot.js';
import { lathato } from './lathato.js';

const ITELET = {
  helyes: 'helyes',
  hibas: 'hibás',
  hiba: 'hiba: a kifejezés nem futott le',
  idotullepes: 'időtúllépés: a kifejezés nem futott le az időkorláton belül',
  olvashatatlan: 'olvashatatlan: a válasz fájlja nem olvasható',
};

// The generated line (`fajta` "generalt") is the search of small made-up
// databases for one on which the answer and the reference differ.
const generalt = (a) => a.fajta === 'generalt';

function adathalmaz_neve(a) {
  if (generalt(a)) return 'A generált adatbázisokon';
  return a.nev === 'nyilvanos' ? 'A nyilvános adatokon' : `A(z) ${a.nev} adatokon`;
}

// The counterexample's heading says where its rows come from: the task's
// data, or a database the search made up.
// A made-up one is the smallest that shows the kind of difference the task's
// data showed, so taking a row away may change the difference, not only
// end it.
function ellenpelda_cime(a) {
  const lejart = ' (a keresés ideje lejárt: lehet, hogy kisebb is van):';
  const minimalis = ' (bármelyik sorát elhagyva az eltérés eltűnne, más fajta lenne, vagy egy sor hivatkozása célt vesztene):';
  if (a.ellenpelda_forras === 'generalt' || generalt(a)) {
    return (
      `Ellenpélda egy generált adatbázison (kitalált adatok, nem a feladat adatai): ${szam(a.ellenpelda_sorok)} sor, ` +
      'amelyeken a válasz és a megoldás eredménye eltér' +
      (a.ellenpelda_minimalis ? minimalis : lejart)
    );
  }
  return (
    `Ellenpélda: ${szam(a.ellenpelda_sorok)} sor az adatokból, amelyeken a válasz és a megoldás eredménye eltér` +
    (a.ellenpelda_minimalis ? minimalis : lejart)
  );
}

// A block of the program's text (rows, a counterexample, a result).
function blokk(cim, szoveg, osztaly = '') {
  const d = elem('div', `jelentes-blokk ${osztaly}`.trim());
  d.append(elem('p', 'jelentes-cim', cim), elem('pre', '', lathato(szoveg)));
  return d;
}

// Rows of a result the answer lacks or has in excess: the first ones, and
// how many in all.
function sorok(cim, lista, db) {
  const tobb = db > lista.length ? `, az első ${szam(lista.length)} látszik` : '';
  return blokk(`${cim} (${szam(db)}${tobb}):`, lista.join('\n'));
}

// One data set of an answer.
function adathalmaz(a) {
  const d = elem('div', 'jelentes-adathalmaz');
  d.dataset.itelet = a.itelet;
  d.append(
    elem(
      'h4',
      '',
      `${adathalmaz_neve(a)}: ${ITELET[a.itelet] ?? a.itelet}, ${szam(a.pont)}/${szam(a.maximum)} pont`,
    ),
  );
  if (generalt(a)) d.dataset.fajta = 'generalt';
  if (a.rejtett) d.append(elem('p', '', 'A rejtett adatok tartalma nem látszik.'));
  if (typeof a.uzenet === 'string') d.append(elem('p', 'jelentes-uzenet', lathato(a.uzenet)));
  // What the search went through when it found no difference, as the
  // program states it.
  if (typeof a.lefedes_szoveg === 'string' && typeof a.ellenpelda !== 'string') {
    d.append(elem('p', 'jelentes-lefedes', lathato(a.lefedes_szoveg)));
  }
  if (Array.isArray(a.vart_oszlopok)) {
    const o = elem('p');
    o.append(
      'Várt oszlopok: ',
      elem('code', '', lathato(a.vart_oszlopok.join(', '))),
      '; kapott oszlopok: ',
      elem('code', '', lathato(a.kapott_oszlopok.join(', '))),
      a.oszlopok_egyeznek ? '.' : ' – az oszlopok nem egyeznek.',
    );
    d.append(o);
  }
  if (a.hianyzo_db > 0) d.append(sorok('Hiányzó sorok', a.hianyzo_sorok, a.hianyzo_db));
  if (a.folosleges_db > 0) d.append(sorok('Fölösleges sorok', a.folosleges_sorok, a.folosleges_db));
  if (typeof a.ellenpelda === 'string') {
    d.append(blokk(ellenpelda_cime(a), a.ellenpelda, 'ellenpelda'));
    const eredmenyek = elem('div', 'jelentes-eredmenyek');
    eredmenyek.append(
      blokk('A megoldás eredménye rajta:', a.ellenpelda_vart),
      blokk('A válasz eredménye rajta:', a.ellenpelda_kapott),
    );
    d.append(eredmenyek);
    if (a.ellenpelda_nyomkovetes) {
      const r = elem('details');
      r.append(
        elem('summary', '', 'A válasz lépései rajta (a program nyomkövetése)'),
        elem('pre', '', lathato(a.ellenpelda_nyomkovetes)),
      );
      d.append(r);
    }
  }
  return d;
}

// The report of one answer (an element of the JSON report's `valaszok`).
export function jelentes_elemei(v) {
  const ki = [];
  const lista = (cim, sorai) => {
    if (!sorai || sorai.length === 0) return;
    const d = elem('div', 'jelentes-lista');
    const ul = elem('ul');
    for (const s of sorai) ul.append(elem('li', '', lathato(s)));
    d.append(elem('p', 'jelentes-cim', cim), ul);
    ki.push(d);
  };
  lista('A feladat szabályai, amelyeket a válasz megszeg (mindegyik az összes pontba kerül):', v.szabalysertesek);
  lista('Figyelmeztetések:', v.figyelmeztetesek);
  for (const a of v.adathalmazok || []) ki.push(adathalmaz(a));
  return ki;
}

// A task's text with its inline code (`code`, or ``code`` around a
// backtick) set as code, as Markdown writes it; the rest is text as it
// stands. A backtick without its closing pair is a backtick.
export function feladat_szovege(szoveg) {
  const ki = [];
  let szoveg_eleje = 0;
  let i = 0;
  while (i < szoveg.length) {
    if (szoveg[i] !== '`') {
      i += 1;
      continue;
    }
    let n = 1;
    while (szoveg[i + n] === '`') n += 1;
    const jelek = '`'.repeat(n);
    // The closing run: exactly as many backticks.
    let vege = szoveg.indexOf(jelek, i + n);
    while (vege >= 0 && (szoveg[vege + n] === '`' || szoveg[vege - 1] === '`')) {
      let k = vege;
      while (szoveg[k] === '`') k += 1;
      vege = szoveg.indexOf(jelek, k);
    }
    if (vege < 0) {
      i += n;
      continue;
    }
    if (i > szoveg_eleje) ki.push(szoveg.slice(szoveg_eleje, i));
    let kod = szoveg.slice(i + n, vege).replace(/\n/g, ' ');
    if (kod.startsWith(' ') && kod.endsWith(' ') && kod.trim() !== '') kod = kod.slice(1, -1);
    ki.push(elem('code', '', kod));
    i = vege + n;
    szoveg_eleje = i;
  }
  if (szoveg_eleje < szoveg.length) ki.push(szoveg.slice(szoveg_eleje));
  return ki;
}
