// The help panel (in Hungarian): every operator and condition word with its
// form and a small example, the two notations side by side (each keyword's
// textbook sign, its ASCII words and its function form), what to write for
// SQL's words, and the common mistakes; and the hints a failed run gets
// where its expression uses a form the program does not read (SQL).
//
// SZAVAK is the one place of the help's content about words: an entry is
// shown only when the program knows its word (the keyword list read from
// the module when the page is built), so an entry may be written before its
// operator exists. A word the program knows but SZAVAK lacks is still
// listed, marked as not described yet. The textbook signs and words and
// the SQL words are the program's own (src/nyelv/kulcsszavak.h and
// jelolesek.h, read from the module when the page is built, as the keywords
// are; jelek.js): a sign points to its word's form here.
import pelda from 'relalg-pelda';
import jelolesek from 'relalg-jelolesek';
import kulcsszavak from 'relalg-kulcsszavak';

import { $, elem } from './allapot.js';
import { betuszo, minden_jel } from './jelek.js';

// The examples run on the bundled example's tables (Hallgato, Kurzus,
// Felvetel, Visszavont, Demonstrator).
const SZAVAK = {
  // ---- Operators --------------------------------------------------------
  select: {
    nev: 'kiválasztás (szelekció)',
    alak: 'select(R, feltétel)',
    leiras: 'R azon sorai, amelyekre a feltétel teljesül. A fejléc és a név R-é.',
    pelda: 'select(Hallgato, GTE(evfolyam, 3))',
  },
  project: {
    nev: 'vetítés (projekció)',
    alak: 'project(R, oszlop1, oszlop2, …)',
    leiras: 'R felsorolt oszlopai, R oszlopainak sorrendjében; az ismétlődő sorok egyszer maradnak meg.',
    pelda: 'project(Hallgato, nev, evfolyam)',
  },
  rename: {
    nev: 'átnevezés',
    alak: 'rename(R, ÚjNév(o1, o2, …))',
    leiras: 'Új táblanév és új oszlopnevek, sorrend szerint; a típusok és a sorok maradnak. rename(R, ÚjNév) csak a táblát nevezi át.',
    pelda: 'rename(Kurzus, Targy(tkod, targynev, kredit))',
  },
  product: {
    nev: 'Descartes-szorzat',
    alak: 'product(R, S)',
    leiras: 'R minden sora S minden sorával; mindkét tábla oszlopai, a nevek megmaradnak.',
    pelda: 'select(product(Hallgato, Felvetel), EQ(neptun, hkod))',
  },
  union: {
    nev: 'unió',
    alak: 'union(R, S)',
    leiras: 'Mindkét tábla sorai, az első neve és fejléce alatt; az ismétlődő sorok egyszer.',
    pelda: 'union(project(Felvetel, hkod), project(Visszavont, hkod))',
  },
  minus: {
    nev: 'különbség',
    alak: 'minus(R, S)',
    leiras: 'R azon sorai, amelyek nincsenek S-ben.',
    pelda: 'minus(Felvetel, Visszavont)',
  },
  // The short forms: each is an expression in the six above (the reference
  // writes each out).
  join: {
    nev: 'összekapcsolás',
    alak: 'join(R, S) vagy join(R, S, feltétel)',
    leiras:
      'Természetes: a közös nevű oszlopokon egyező sorpárok, R oszlopai után S többi oszlopa. Feltétellel: select(product(R, S), feltétel).',
    pelda: 'join(Hallgato, rename(Felvetel, F(neptun, kkod, jegy)))',
  },
  intersect: {
    nev: 'metszet',
    alak: 'intersect(R, S)',
    leiras: 'Ami R-ben és S-ben is megvan; ugyanaz, mint minus(R, minus(R, S)).',
    pelda: 'intersect(project(Felvetel, hkod), project(Visszavont, hkod))',
  },
  divide: {
    nev: 'osztás',
    alak: 'divide(R, S)',
    leiras:
      'R többi oszlopának azon értékei, amelyek S minden sorával együtt szerepelnek R-ben; S minden oszlopa R-é is.',
    pelda: 'divide(project(Felvetel, hkod, kkod), rename(project(Kurzus, kod), K(kkod)))',
  },
  semijoin: {
    nev: 'félig-összekapcsolás',
    alak: 'semijoin(R, S)',
    leiras: 'R azon sorai, amelyekhez van a közös oszlopokon egyező S-sor; R fejléce.',
    pelda: 'semijoin(Hallgato, rename(Felvetel, F(neptun, kkod, jegy)))',
  },
  antijoin: {
    nev: 'anti-összekapcsolás',
    alak: 'antijoin(R, S)',
    leiras: 'R azon sorai, amelyekhez nincs a közös oszlopokon egyező S-sor; R fejléce.',
    pelda: 'antijoin(Hallgato, rename(Felvetel, F(neptun, kkod, jegy)))',
  },

  // ---- Comparisons ------------------------------------------------------
  EQ: {
    nev: 'egyenlő',
    alak: 'EQ(oszlop, érték)',
    leiras: 'Az oszlop értéke ugyanaz a szöveg, mint az érték (vagy a második oszlopé, ha ilyen nevű oszlop van).',
    pelda: 'select(Felvetel, EQ(jegy, 5))',
  },
  NEQ: {
    nev: 'nem egyenlő',
    alak: 'NEQ(oszlop, érték)',
    leiras: 'Az oszlop értéke más, mint az érték.',
    pelda: 'select(Hallgato, NEQ(evfolyam, 1))',
  },
  LT: {
    nev: 'kisebb',
    alak: 'LT(oszlop, érték)',
    leiras: 'Szövegként, bájtról bájtra előbb áll (a 10 a 9 előtt!).',
    pelda: 'select(Kurzus, LT(kredit, 5))',
  },
  LTE: {
    nev: 'kisebb vagy egyenlő',
    alak: 'LTE(oszlop, érték)',
    leiras: 'Előbb áll, vagy egyenlő.',
    pelda: 'select(Felvetel, LTE(jegy, 2))',
  },
  GT: {
    nev: 'nagyobb',
    alak: 'GT(oszlop, érték)',
    leiras: 'Szövegként később áll.',
    pelda: 'select(Kurzus, GT(kredit, 4))',
  },
  GTE: {
    nev: 'nagyobb vagy egyenlő',
    alak: 'GTE(oszlop, érték)',
    leiras: 'Később áll, vagy egyenlő.',
    pelda: 'select(Felvetel, GTE(jegy, 4))',
  },
  // ---- Connectives ------------------------------------------------------
  AND: {
    nev: 'és',
    alak: 'AND(feltétel1, feltétel2)',
    leiras: 'Mindkét feltétel teljesül. Pontosan két részfeltételt olvas: hármat így: AND(F1, AND(F2, F3)).',
    pelda: 'select(Felvetel, AND(EQ(kkod, ADB001), GTE(jegy, 4)))',
  },
  OR: {
    nev: 'vagy',
    alak: 'OR(feltétel1, feltétel2)',
    leiras: 'Legalább az egyik teljesül.',
    pelda: 'select(Hallgato, OR(EQ(evfolyam, 1), EQ(evfolyam, 4)))',
  },
  NOT: {
    nev: 'nem (tagadás)',
    alak: 'NOT(feltétel)',
    leiras: 'A részfeltétel nem teljesül.',
    pelda: 'select(Felvetel, NOT(EQ(jegy, 5)))',
  },
};

// What to write for each SQL word the program recognises; a word missing
// here gets the console's form.
const SQL = {
  SELECT: 'project(…) az oszlopokra, select(…, feltétel) a sorokra',
  FROM: 'a tábla neve operandusként, több tábla: product(R, S)',
  WHERE: 'select(R, feltétel), pl. select(R, EQ(oszlop, érték))',
  JOIN: 'select(product(R, S), EQ(r_oszlop, s_oszlop))',
};

const ismert = new Set(kulcsszavak.map((k) => k.szo));
const fajtaja = new Map(kulcsszavak.map((k) => [k.szo, k.fajta]));
// The signs of each word, in the program's order.
const jelei = (szo) => jelolesek.jelek.filter((j) => j.szo === szo).map((j) => j.jel);
// A word's form: its entry's, or the bare call of a word not described yet.
const alakja = (szo) => SZAVAK[szo]?.alak ?? `${szo}(…)`;

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Hints for the expression line `kifejezes` of a failed run: [{ mi,
// helyette, megjegyzes }]. The textbook notation is read, so its signs get
// none; SQL is not: each SQL word standing alone (told from the operator
// select by its case: the program's words are case-sensitive) names the
// function form to write, and a comparison written infix after WHERE too.
export function tanacsok(kifejezes) {
  const ki = [];
  const volt = new Set();
  const hozzaad = (mi, helyette, megjegyzes) => {
    if (volt.has(mi)) return;
    volt.add(mi);
    ki.push({ mi, helyette, megjegyzes });
  };
  const sql = jelolesek.sql.filter(({ szo }) =>
    new RegExp(`(^|[^A-Za-z0-9_])${escape(szo)}(?![A-Za-z0-9_(])`).test(kifejezes),
  );
  for (const { szo, alak } of sql) hozzaad(`Az SQL ${szo}`, SQL[szo] ?? alak, 'a relációs algebra függvényalakja');
  const where = /(^|[^A-Za-z0-9_])WHERE(?![A-Za-z0-9_(])/.exec(kifejezes);
  if (where) {
    const feltetel = kifejezes.slice(where.index + where[0].length);
    for (const { jel, szo } of jelolesek.jelek) {
      if (!ismert.has(szo) || fajtaja.get(szo) !== 'hasonlitas' || betuszo(jel)) continue;
      if (feltetel.includes(jel)) hozzaad(`„${jel}”`, alakja(szo), SZAVAK[szo] && `pl. ${SZAVAK[szo].pelda}`);
    }
  }
  return ki;
}

// ---- The panel ------------------------------------------------------------

const peldatablak = new TextDecoder().decode(pelda).split('\n').slice(1).join('\n');

function szo_resz(szo, kiprobal) {
  const b = SZAVAK[szo];
  const d = elem('div', 'sugo-szo');
  d.dataset.szo = szo;
  const cim = elem('h4');
  cim.append(elem('code', '', alakja(szo)));
  const j = jelei(szo);
  if (b) cim.append(` – ${b.nev}${j.length ? ` (${j.join(', ')})` : ''}`);
  d.append(cim);
  if (!b) {
    d.append(elem('p', '', 'A program ismeri ezt a szót, a súgó még nem írja le.'));
    return d;
  }
  d.append(elem('p', '', b.leiras));
  const p = elem('p', 'sugo-pelda');
  const kod = elem('code', '', b.pelda);
  kod.dataset.pelda = '';
  const gomb = elem('button', 'kicsi', 'Kipróbálom');
  gomb.type = 'button';
  gomb.setAttribute('aria-label', `Kipróbálom: ${b.pelda}`);
  gomb.addEventListener('click', () => kiprobal(`${b.pelda}\n${peldatablak}`));
  p.append('Példa: ', kod, ' ', gomb);
  d.append(p);
  return d;
}

// Fills the panel; `kiprobal(szoveg)` opens an example's input and runs it.
export function sugo_keszit(kiprobal) {
  const hely = $('sugo-szavak');
  const csoportok = [
    ['Műveletek', 'muvelet'],
    ['Összehasonlítások', 'hasonlitas'],
    ['Logikai összekötők', 'osszekoto'],
  ];
  for (const [cim, fajta] of csoportok) {
    hely.append(elem('h3', '', cim));
    for (const k of kulcsszavak) if (k.fajta === fajta) hely.append(szo_resz(k.szo, kiprobal));
  }
  // Each keyword with a sign or a textbook word: its signs, its words and
  // its function form, in the order of the program's table of signs.
  const sorok = $('sugo-jelolesek').tBodies[0];
  const szavai = new Map();
  for (const j of minden_jel) {
    if (!szavai.has(j.szo)) szavai.set(j.szo, []);
    if (!szavai.get(j.szo).includes(j.jel)) szavai.get(j.szo).push(j.jel);
  }
  for (const [szo, jelek] of szavai) {
    const tr = elem('tr');
    tr.dataset.szo = szo;
    const cella = (lista) => {
      const td = elem('td');
      lista.forEach((x, i) => td.append(...(i ? [', '] : []), elem('code', '', x)));
      return td;
    };
    tr.append(
      cella(jelek.filter((j) => !betuszo(j))),
      cella(jelek.filter((j) => betuszo(j))),
      cella([alakja(szo)]),
    );
    sorok.append(tr);
  }
  const sql_lista = $('sugo-jelek');
  for (const { szo, alak } of jelolesek.sql) {
    const li = elem('li');
    li.append(`SQL ${szo} → ${SQL[szo] ?? alak}`);
    sql_lista.append(li);
  }
}

// Opens or closes the help panel (toggles it without `nyitva`). Closed
// with the focus inside, the focus goes back to the help's button.
export function sugo_valt(nyitva) {
  const panel = $('sugo');
  const gomb = $('sugo-gomb');
  const nyit = nyitva ?? panel.hidden;
  const benne = panel.contains(document.activeElement);
  panel.hidden = !nyit;
  gomb.setAttribute('aria-expanded', String(nyit));
  if (nyit) panel.focus();
  else if (benne) gomb.focus();
}
