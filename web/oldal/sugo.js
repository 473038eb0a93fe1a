// The help panel (in Hungarian): every operator and condition word with its
// form and a small example, the textbook signs and what to write for them,
// and the common mistakes; and the hints a failed run gets when its
// expression is written in textbook notation or SQL.
//
// SZAVAK is the one place of the help's content about words: an entry is
// shown only when the program knows its word (the keyword list read from
// the module when the page is built), so an entry may be written before its
// operator exists. A word the program knows but SZAVAK lacks is still
// listed, marked as not described yet. Its textbook signs (jelek) make the
// hints: a sign of a word the program knows points to that word's form.
import pelda from 'relalg-pelda';
import kulcsszavak from 'relalg-kulcsszavak';

import { $, elem } from './allapot.js';

// The examples run on the bundled example's tables (Hallgato, Kurzus,
// Felvetel, Visszavont, Demonstrator).
const SZAVAK = {
  // ---- Operators --------------------------------------------------------
  select: {
    nev: 'kiválasztás (szelekció)',
    jelek: ['σ', 'sigma'],
    alak: 'select(R, feltétel)',
    leiras: 'R azon sorai, amelyekre a feltétel teljesül. A fejléc és a név R-é.',
    pelda: 'select(Hallgato, GTE(evfolyam, 3))',
  },
  project: {
    nev: 'vetítés (projekció)',
    jelek: ['π', 'pi'],
    alak: 'project(R, oszlop1, oszlop2, …)',
    leiras: 'R felsorolt oszlopai, R oszlopainak sorrendjében; az ismétlődő sorok egyszer maradnak meg.',
    pelda: 'project(Hallgato, nev, evfolyam)',
  },
  rename: {
    nev: 'átnevezés',
    jelek: ['ρ', 'rho'],
    alak: 'rename(R, ÚjNév(o1, o2, …))',
    leiras: 'Új táblanév és új oszlopnevek, sorrend szerint; a típusok és a sorok maradnak. rename(R, ÚjNév) csak a táblát nevezi át.',
    pelda: 'rename(Kurzus, Targy(tkod, targynev, kredit))',
  },
  product: {
    nev: 'Descartes-szorzat',
    jelek: ['×'],
    alak: 'product(R, S)',
    leiras: 'R minden sora S minden sorával; mindkét tábla oszlopai, a nevek megmaradnak.',
    pelda: 'select(product(Hallgato, Felvetel), EQ(neptun, hkod))',
  },
  union: {
    nev: 'unió',
    jelek: ['∪'],
    alak: 'union(R, S)',
    leiras: 'Mindkét tábla sorai, az első neve és fejléce alatt; az ismétlődő sorok egyszer.',
    pelda: 'union(project(Felvetel, hkod), project(Visszavont, hkod))',
  },
  minus: {
    nev: 'különbség',
    jelek: ['−', '∖'],
    alak: 'minus(R, S)',
    leiras: 'R azon sorai, amelyek nincsenek S-ben.',
    pelda: 'minus(Felvetel, Visszavont)',
  },
  // The short forms: each is an expression in the six above (the reference
  // writes each out). Their signs claim ⋈, ∩ and ÷ from POTLOK below.
  join: {
    nev: 'összekapcsolás',
    jelek: ['⋈'],
    alak: 'join(R, S) vagy join(R, S, feltétel)',
    leiras:
      'Természetes: a közös nevű oszlopokon egyező sorpárok, R oszlopai után S többi oszlopa. Feltétellel: select(product(R, S), feltétel).',
    pelda: 'join(Hallgato, rename(Felvetel, F(neptun, kkod, jegy)))',
  },
  intersect: {
    nev: 'metszet',
    jelek: ['∩'],
    alak: 'intersect(R, S)',
    leiras: 'Ami R-ben és S-ben is megvan; ugyanaz, mint minus(R, minus(R, S)).',
    pelda: 'intersect(project(Felvetel, hkod), project(Visszavont, hkod))',
  },
  divide: {
    nev: 'osztás',
    jelek: ['÷'],
    alak: 'divide(R, S)',
    leiras:
      'R többi oszlopának azon értékei, amelyek S minden sorával együtt szerepelnek R-ben; S minden oszlopa R-é is.',
    pelda: 'divide(project(Felvetel, hkod, kkod), rename(project(Kurzus, kod), K(kkod)))',
  },
  semijoin: {
    nev: 'félig-összekapcsolás',
    jelek: ['⋉'],
    alak: 'semijoin(R, S)',
    leiras: 'R azon sorai, amelyekhez van a közös oszlopokon egyező S-sor; R fejléce.',
    pelda: 'semijoin(Hallgato, rename(Felvetel, F(neptun, kkod, jegy)))',
  },
  antijoin: {
    nev: 'anti-összekapcsolás',
    jelek: ['▷'],
    alak: 'antijoin(R, S)',
    leiras: 'R azon sorai, amelyekhez nincs a közös oszlopokon egyező S-sor; R fejléce.',
    pelda: 'antijoin(Hallgato, rename(Felvetel, F(neptun, kkod, jegy)))',
  },

  // ---- Comparisons ------------------------------------------------------
  EQ: {
    nev: 'egyenlő',
    jelek: ['='],
    alak: 'EQ(oszlop, érték)',
    leiras: 'Az oszlop értéke ugyanaz a szöveg, mint az érték (vagy a második oszlopé, ha ilyen nevű oszlop van).',
    pelda: 'select(Felvetel, EQ(jegy, 5))',
  },
  NEQ: {
    nev: 'nem egyenlő',
    jelek: ['≠', '<>', '!='],
    alak: 'NEQ(oszlop, érték)',
    leiras: 'Az oszlop értéke más, mint az érték.',
    pelda: 'select(Hallgato, NEQ(evfolyam, 1))',
  },
  LT: {
    nev: 'kisebb',
    jelek: ['<'],
    alak: 'LT(oszlop, érték)',
    leiras: 'Szövegként, bájtról bájtra előbb áll (a 10 a 9 előtt!).',
    pelda: 'select(Kurzus, LT(kredit, 5))',
  },
  LTE: {
    nev: 'kisebb vagy egyenlő',
    jelek: ['≤', '<='],
    alak: 'LTE(oszlop, érték)',
    leiras: 'Előbb áll, vagy egyenlő.',
    pelda: 'select(Felvetel, LTE(jegy, 2))',
  },
  GT: {
    nev: 'nagyobb',
    jelek: ['>'],
    alak: 'GT(oszlop, érték)',
    leiras: 'Szövegként később áll.',
    pelda: 'select(Kurzus, GT(kredit, 4))',
  },
  GTE: {
    nev: 'nagyobb vagy egyenlő',
    jelek: ['≥', '>='],
    alak: 'GTE(oszlop, érték)',
    leiras: 'Később áll, vagy egyenlő.',
    pelda: 'select(Felvetel, GTE(jegy, 4))',
  },
  // ---- Connectives ------------------------------------------------------
  AND: {
    nev: 'és',
    jelek: ['∧'],
    alak: 'AND(feltétel1, feltétel2)',
    leiras: 'Mindkét feltétel teljesül. Pontosan két részfeltételt olvas: hármat így: AND(F1, AND(F2, F3)).',
    pelda: 'select(Felvetel, AND(EQ(kkod, ADB001), GTE(jegy, 4)))',
  },
  OR: {
    nev: 'vagy',
    jelek: ['∨'],
    alak: 'OR(feltétel1, feltétel2)',
    leiras: 'Legalább az egyik teljesül.',
    pelda: 'select(Hallgato, OR(EQ(evfolyam, 1), EQ(evfolyam, 4)))',
  },
  NOT: {
    nev: 'nem (tagadás)',
    jelek: ['¬'],
    alak: 'NOT(feltétel)',
    leiras: 'A részfeltétel nem teljesül.',
    pelda: 'select(Felvetel, NOT(EQ(jegy, 5)))',
  },
};

// Signs of operators the program does not have (yet), and the composed
// form that does their work. A sign here yields to an entry of SZAVAK that
// claims it once that entry's word exists.
const POTLOK = [
  { jel: '⋈', helyette: 'select(product(R, S), EQ(r_oszlop, s_oszlop))', megjegyzes: 'illesztés szorzattal és kiválasztással' },
  { jel: '∩', helyette: 'minus(R, minus(R, S))', megjegyzes: 'metszet két különbséggel' },
  {
    jel: '÷',
    helyette: 'minus(project(R, a), project(minus(product(project(R, a), S), R), a))',
    megjegyzes: 'osztás: R(a, b) ÷ S(b)',
  },
];

// SQL words: the relational algebra form of each.
const SQL = [
  { szo: 'SELECT', helyette: 'project(…) az oszlopokra, select(…, feltétel) a sorokra' },
  { szo: 'FROM', helyette: 'a tábla neve operandusként, több tábla: product(R, S)' },
  { szo: 'WHERE', helyette: 'select(R, feltétel), pl. select(R, EQ(oszlop, érték))' },
  { szo: 'JOIN', helyette: 'select(product(R, S), EQ(r_oszlop, s_oszlop))' },
];

const ismert = new Set(kulcsszavak.map((k) => k.szo));
const fajtaja = new Map(kulcsszavak.map((k) => [k.szo, k.fajta]));

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Hints for the expression line `kifejezes`: [{ mi, helyette, megjegyzes }].
// A sign of one character counts anywhere; a word (sigma, pi, rho, the SQL
// words) only standing alone. SQL's SELECT is told from the operator select
// by its case (the program's words are case-sensitive).
export function tanacsok(kifejezes) {
  const ki = [];
  const volt = new Set();
  const hozzaad = (mi, helyette, megjegyzes) => {
    if (volt.has(mi)) return;
    volt.add(mi);
    ki.push({ mi, helyette, megjegyzes });
  };
  const talal = (jel) =>
    [...jel].length === 1 || !/^[A-Za-z]+$/.test(jel)
      ? kifejezes.includes(jel)
      : new RegExp(`(^|[^A-Za-z0-9_])${escape(jel)}(?![A-Za-z0-9_])`, 'i').test(kifejezes);
  const foglalt = new Set();
  for (const [szo, b] of Object.entries(SZAVAK)) {
    if (!ismert.has(szo)) continue;
    for (const jel of b.jelek) {
      foglalt.add(jel);
      // Comparison signs like "<" or "=" are hints only where no keyword
      // would be: a condition in textbook form, as in σ evfolyam=2 (R).
      if (fajtaja.get(szo) !== 'muvelet' && !/[σ]|sigma|WHERE/i.test(kifejezes)) continue;
      if (talal(jel)) hozzaad(`„${jel}”`, b.alak, `pl. ${b.pelda}`);
    }
  }
  for (const p of POTLOK) {
    if (!foglalt.has(p.jel) && kifejezes.includes(p.jel)) hozzaad(`„${p.jel}”`, p.helyette, p.megjegyzes);
  }
  for (const s of SQL) {
    if (new RegExp(`(^|[^A-Za-z0-9_])${s.szo}(?![A-Za-z0-9_(])`).test(kifejezes)) {
      hozzaad(`Az SQL ${s.szo}`, s.helyette, 'a relációs algebra függvényalakja');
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
  cim.append(elem('code', '', b ? b.alak : `${szo}(…)`));
  if (b) cim.append(` – ${b.nev}${b.jelek.length ? ` (${b.jelek.join(', ')})` : ''}`);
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
  const jelek = $('sugo-jelek');
  for (const [szo, b] of Object.entries(SZAVAK)) {
    if (!ismert.has(szo) || fajtaja.get(szo) !== 'muvelet') continue;
    const li = elem('li');
    li.append(`${b.jelek.join(', ')} → `, elem('code', '', b.alak));
    jelek.append(li);
  }
  for (const p of POTLOK) {
    if ([...Object.entries(SZAVAK)].some(([szo, b]) => ismert.has(szo) && b.jelek.includes(p.jel))) continue;
    const li = elem('li');
    li.append(`${p.jel} → `, elem('code', '', p.helyette), ` (${p.megjegyzes})`);
    jelek.append(li);
  }
  for (const s of SQL) {
    const li = elem('li');
    li.append(`SQL ${s.szo} → ${s.helyette}`);
    jelek.append(li);
  }
}

export function sugo_valt(nyitva) {
  const panel = $('sugo');
  const gomb = $('sugo-gomb');
  const nyit = nyitva ?? panel.hidden;
  panel.hidden = !nyit;
  gomb.setAttribute('aria-expanded', String(nyit));
  if (nyit) panel.focus();
}
