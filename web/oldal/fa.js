// The expression tree drawn from the JSON trace: a box per step with its
// header and row count, the condition parts under their select, and the
// table of the step clicked. An operator's and a connective's box shows its
// keyword (select, AND) or its textbook sign (σ, ∧), as chosen (fa_jelekkel). The worker hands over the top of the tree
// only (nyom.js): a subtree left out comes as one node with its number of
// nodes, drawn as a box of that number.
import { NYOM_LEGFELJEBB } from '../modul.js';
import { DOBOZ_LEGFELJEBB, reszfa_merete, SZINT_LEGFELJEBB } from '../nyom.js';
import { $, allapot, elem, szam } from './allapot.js';
import { jele, kulcsszava } from './jelek.js';
import { lathato, rovid } from './lathato.js';
import { kijelol } from './szerkeszto.js';
// Characters of a box's text put into the page at all; how much of it shows
// is the style's and the panel's width's business (szelesseg_igazit).
const SZOVEG_LEGFELJEBB = 200;

const doboz_csomopont = new WeakMap();

// Empties the tree and the step table, with `szoveg` in the tree's place:
// what was drawn belongs to a run that no longer stands.
export function fa_torol(szoveg) {
  jeloles_rajzol(null);
  $('fa').replaceChildren(elem('p', 'ures', szoveg));
  $('lepes').replaceChildren();
  allapot.van_fa = false;
}

const MATHML = 'http://www.w3.org/1998/Math/MathML';
// The attributes a MathML element of the expression may keep.
const MATHML_JELLEMZOK = new Set(['display', 'mathvariant', 'stretchy', 'form', 'fence', 'separator', 'lspace', 'rspace']);

// The expression in the textbook notation above the tree: `mathml` the
// program's MathML text of it, or null for none. It is parsed inert; only
// MathML elements and their layout attributes are put into the page (the
// names in it come from the input, which a link may bring).
export function jeloles_rajzol(mathml) {
  const hely = $('jeloles');
  hely.replaceChildren();
  hely.hidden = true;
  if (!mathml) return;
  const sablon = document.createElement('template');
  sablon.innerHTML = mathml;
  const gyoker = sablon.content.firstElementChild;
  if (!gyoker || gyoker.namespaceURI !== MATHML || gyoker.localName !== 'math') return;
  for (const e of [gyoker, ...gyoker.querySelectorAll('*')]) {
    if (e.namespaceURI !== MATHML) return;
    for (const a of [...e.attributes]) if (!MATHML_JELLEMZOK.has(a.name)) e.removeAttribute(a.name);
  }
  gyoker.setAttribute('display', 'block');
  hely.append(document.importNode(gyoker, true));
  hely.hidden = false;
}

export function fa_rajzol(nyom, volt_nyom) {
  const fa = $('fa');
  fa.replaceChildren();
  allapot.van_fa = false;
  $('lepes').replaceChildren(elem('p', 'ures', 'Kattints a fa egy dobozára: itt látszik a lépés táblája.'));
  if (!volt_nyom) {
    fa.append(
      elem(
        'p',
        'ures',
        `A kifejezésben több mint ${szam(NYOM_LEGFELJEBB)} művelet és feltétel áll: ez a futás fa nélkül ` +
          'készült (a rajz úgyis csak az elejét mutatná). A kimenet és az üzenet a teljes futásé.',
      ),
    );
    return;
  }
  if (!nyom.fa) {
    fa.append(elem('p', 'ures', 'Nincs kifejezésfa: a futás a kifejezés beolvasása előtt megállt.'));
    return;
  }
  if (nyom.rejtett > 0) {
    const osszes = reszfa_merete(nyom.fa);
    fa.append(
      elem(
        'p',
        'ures fa-vagva',
        `A fa ${szam(osszes)} csomópontjából ${szam(osszes - nyom.rejtett)} látszik (legfeljebb ` +
          `${szam(SZINT_LEGFELJEBB)} szint és ${szam(DOBOZ_LEGFELJEBB)} doboz); a kimaradt részek helyén ` +
          'a pontozott dobozok mondják meg, hány csomópont maradt ki. A kimenet és az üzenet a teljes futásé.',
      ),
    );
  }
  const gyoker = elem('ul');
  gyoker.append(csomopont_rajz(nyom.fa));
  fa.append(gyoker);
  allapot.van_fa = true;
  nagyitas_alkalmaz();
  const elso = fa.querySelector('.doboz');
  if (elso) {
    kivalaszt(elso, false);
    gyokerhez_gorget();
  }
}

// Box texts are cut (with "…", the whole text in the title) only when the
// tree is wider than its panel; when the whole texts fit, they are shown.
function szelesseg_igazit() {
  const fa = $('fa');
  if (!allapot.van_fa) return;
  fa.classList.add('szeles');
  if (fa.scrollWidth > fa.clientWidth + 1) fa.classList.remove('szeles');
}

const relacio_e = (cs) => cs.fajta === 'muvelet' || cs.fajta === 'tabla';

// The name on an operator's or a connective's box: its keyword, or its sign
// when the boxes show signs, whichever notation the line was written in; a
// name that is neither (a word the program does not know) as written.
function muvelet_neve(cs) {
  const szo = kulcsszava(cs.szo);
  if (szo === undefined) return cs.szo;
  return (allapot.fa_jelekkel && jele(szo)) || szo;
}

// What a box's first line says.
function doboz_szoveg(cs) {
  if (relacio_e(cs)) {
    const nev = cs.fajta === 'tabla' ? `tábla ${cs.szo}` : muvelet_neve(cs);
    return lathato(`[${cs.azonosito}] ${rovid(nev, SZOVEG_LEGFELJEBB)}`);
  }
  return lathato(rovid(cs.fajta === 'osszekoto' ? muvelet_neve(cs) : cs.szoveg, SZOVEG_LEGFELJEBB));
}

// The boxes show the operators' signs (true) or their keywords (false);
// a tree on show is written anew.
export function fa_jelekkel(jelekkel) {
  allapot.fa_jelekkel = jelekkel;
  const gomb = $('fa-jelek');
  gomb.setAttribute('aria-pressed', String(jelekkel));
  for (const doboz of $('fa').querySelectorAll('.doboz')) {
    const cs = doboz_csomopont.get(doboz);
    const szo = doboz.querySelector('.szo');
    if (cs && szo) szo.textContent = doboz_szoveg(cs);
  }
  szelesseg_igazit();
}

// A subtree left out: one box with its number of nodes.
function tobbi_doboz(cs) {
  return elem('div', 'doboz tobbi', `… még ${szam(cs.rejtett)} csomópont`);
}

function doboz_keszit(cs) {
  const doboz = elem('button', `doboz ${cs.fajta} ${cs.allapot}`);
  doboz.type = 'button';
  doboz.title = lathato(rovid(cs.szoveg, 300));
  // Screen readers hear which box is selected, and what its step is.
  doboz.setAttribute('aria-pressed', 'false');
  doboz_csomopont.set(doboz, cs);
  return doboz;
}

// The root box in the middle of the panel's width.
function gyokerhez_gorget() {
  const fa = $('fa');
  const elso = fa.querySelector('.doboz');
  if (!elso) return;
  const d = elso.getBoundingClientRect();
  const f = fa.getBoundingClientRect();
  fa.scrollLeft += d.left + d.width / 2 - (f.left + fa.clientWidth / 2);
}

// Operators and tables top down; a select's condition hangs under it as
// an indented tree of its parts.
function csomopont_rajz(cs) {
  const li = elem('li');
  if (cs.rejtett !== undefined) {
    li.append(tobbi_doboz(cs));
    return li;
  }
  const doboz = doboz_keszit(cs);
  doboz.append(elem('span', 'szo', doboz_szoveg(cs)));
  if (cs.eredmeny) {
    doboz.append(elem('span', 'fejlec', lathato(rovid(cs.eredmeny.fejlec, SZOVEG_LEGFELJEBB))));
    doboz.append(elem('span', 'sorszam', `${szam(cs.eredmeny.sorszam)} sor`));
  } else {
    doboz.append(elem('span', 'sorszam', allapot_szoveg(cs)));
  }
  li.append(doboz);
  if (cs.gyerekek && cs.gyerekek.length > 0) {
    const ul = elem('ul');
    for (const gy of cs.gyerekek) {
      if (relacio_e(gy)) {
        ul.append(csomopont_rajz(gy));
      } else {
        const ag = elem('li', 'feltetel-ag');
        const panel = elem('div', 'feltetel-panel');
        const lista = elem('ul', 'feltetelfa');
        lista.append(feltetel_rajz(gy));
        panel.append(elem('span', 'panel-cim', 'feltétel (teljesül / sorból)'), lista);
        ag.append(panel);
        ul.append(ag);
      }
    }
    li.append(ul);
  }
  return li;
}

function feltetel_rajz(cs) {
  const li = elem('li');
  if (cs.rejtett !== undefined) {
    li.append(tobbi_doboz(cs));
    return li;
  }
  const doboz = doboz_keszit(cs);
  doboz.append(elem('span', 'szo', doboz_szoveg(cs)));
  if (cs.ismert === false) doboz.append(elem('span', 'megjegyzes', 'ismeretlen szó'));
  doboz.append(
    elem('span', 'sorszam', cs.allapot === 'kesz' ? `${szam(cs.teljesul)} / ${szam(cs.osszes)}` : allapot_szoveg(cs)),
  );
  li.append(doboz);
  if (cs.gyerekek && cs.gyerekek.length > 0) {
    const ul = elem('ul');
    for (const gy of cs.gyerekek) ul.append(feltetel_rajz(gy));
    li.append(ul);
  }
  return li;
}

function allapot_szoveg(cs) {
  return cs.allapot === 'hibas' ? 'itt állt meg a futás' : 'nem számolódott ki';
}

function kivalaszt(doboz, szerkesztoben = true) {
  for (const d of $('fa').querySelectorAll('.doboz.kijelolt')) {
    d.classList.remove('kijelolt');
    d.setAttribute('aria-pressed', 'false');
  }
  doboz.classList.add('kijelolt');
  doboz.setAttribute('aria-pressed', 'true');
  const cs = doboz_csomopont.get(doboz);
  lepes_mutat(cs);
  if (szerkesztoben) kijelol(cs.eleje, cs.vege);
}

function lepes_mutat(cs) {
  const hely = $('lepes');
  hely.replaceChildren();
  const cim = elem('h3', 'lepes-cim');
  cim.append(
    elem('span', 'lepes-szam', cs.azonosito ? `[${cs.azonosito}] ` : 'feltétel: '),
    elem('code', '', lathato(rovid(cs.szoveg, 200)) + (cs.szoveg_levagva ? '…' : '')),
  );
  hely.append(cim);
  if (cs.allapot !== 'kesz') {
    hely.append(
      elem(
        'p',
        'ures',
        cs.allapot === 'hibas'
          ? `Ennél a lépésnél állt meg a futás: ${lathato(allapot.utolso.eredmeny.uzenet || '')}`
          : 'Ez a lépés nem számolódott ki: a futás előbb megállt.',
      ),
    );
    return;
  }
  if (!cs.eredmeny) {
    hely.append(
      elem(
        'p',
        '',
        `A feltétel ${szam(cs.teljesul)} sorra teljesül a(z) ${szam(cs.osszes)} sorból.` +
          (cs.ismert === false ? ' (Ismeretlen szó: egy sorra sem teljesül.)' : ''),
      ),
    );
    return;
  }
  const e = cs.eredmeny;
  hely.append(elem('p', 'fejlec-sor', lathato(e.fejlec)));
  const tabla = elem('table');
  const fej = elem('tr');
  for (const o of e.oszlopok) {
    const th = elem('th', '', lathato(o.nev));
    th.append(elem('small', '', lathato(o.tipus)));
    fej.append(th);
  }
  tabla.append(elem('thead'), elem('tbody'));
  tabla.tHead.append(fej);
  for (const sor of e.sorok) {
    const tr = elem('tr');
    for (const ertek of sor) tr.append(elem('td', '', lathato(ertek)));
    tabla.tBodies[0].append(tr);
  }
  hely.append(tabla);
  hely.append(
    elem(
      'p',
      'sorszam',
      e.levagva
        ? `${szam(e.sorszam)} sor; az első ${szam(e.sorok.length)} látszik.`
        : `${szam(e.sorszam)} sor.`,
    ),
  );
}

// The tree's scale, in steps, below and beyond 100% (a projector wants it
// large); the step table is scaled with it.
const MERETEK = [0.4, 0.55, 0.7, 0.85, 1, 1.25, 1.5, 1.75, 2, 2.5, 3];
const ALAP_MERET = MERETEK.indexOf(1);

export function nagyitas() {
  return MERETEK[allapot.meret ?? ALAP_MERET];
}

// Sets the scale to the step nearest to `szorzo` (the presentation mode's
// large type), the root box again in the middle: the boxes moved.
export function nagyitas_beallit(szorzo) {
  let legjobb = 0;
  for (let i = 0; i < MERETEK.length; i++) {
    if (Math.abs(MERETEK[i] - szorzo) < Math.abs(MERETEK[legjobb] - szorzo)) legjobb = i;
  }
  allapot.meret = legjobb;
  nagyitas_alkalmaz();
  gyokerhez_gorget();
}

function nagyitas_alkalmaz() {
  const n = nagyitas();
  const ul = $('fa').querySelector(':scope > ul');
  if (ul) ul.style.zoom = String(n);
  $('lepes').style.zoom = String(n);
  $('meret-szazalek').textContent = `${Math.round(n * 100)}%`;
  szelesseg_igazit();
}

function meretez(lepes) {
  allapot.meret = Math.min(MERETEK.length - 1, Math.max(0, (allapot.meret ?? ALAP_MERET) + lepes));
  nagyitas_alkalmaz();
  gyokerhez_gorget();
}

// The panel's buttons and its boxes.
export function fa_figyel() {
  $('kisebb').addEventListener('click', () => meretez(-1));
  $('nagyobb').addEventListener('click', () => meretez(1));
  new ResizeObserver(() => szelesseg_igazit()).observe($('fa'));
  $('fa').addEventListener('click', (e) => {
    const doboz = e.target.closest('button.doboz');
    if (doboz) kivalaszt(doboz);
  });
}
