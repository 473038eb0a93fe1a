// The page: the editor of the input, the run in a worker, the output file,
// the message, and the expression tree drawn from the JSON trace.
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { bracketMatching } from '@codemirror/language';
import { highlightSelectionMatches, searchKeymap } from '@codemirror/search';
import { EditorState, Prec, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration,
  drawSelection,
  EditorView,
  highlightActiveLine,
  highlightActiveLineGutter,
  highlightSpecialChars,
  keymap,
  lineNumbers,
  MatchDecorator,
  ViewPlugin,
  WidgetType,
} from '@codemirror/view';
import pelda from 'relalg-pelda';
import munkas_kod from 'relalg-munkas';

import {
  bajt_pozicio,
  bajtokbol,
  elso_sor,
  idegen_bajt,
  karakter_hely,
  linkbe,
  linkbol,
  szovegbol,
} from './bajtok.js';
import { NYOM_LEGFELJEBB } from './modul.js';

// Rows of each step's table kept in the trace.
const LEPES_SOROK = 100;
// Bytes of the output file shown on the page (saving writes all of them).
const MUTATOTT_KIMENET = 16 << 20;
// Boxes drawn at most, and levels below the top.
const DOBOZ_LEGFELJEBB = 1500;
const SZINT_LEGFELJEBB = 80;
// Browsers take links up to about this long.
const LINK_LEGFELJEBB = 2 * 1024 * 1024;

const $ = (id) => document.getElementById(id);
const elem = (tag, osztaly, szoveg) => {
  const e = document.createElement(tag);
  if (osztaly) e.className = osztaly;
  if (szoveg !== undefined) e.textContent = szoveg;
  return e;
};
const szam = (n) => n.toLocaleString('hu-HU');
// A text of the trace for display: carried bytes as \xHH.
const lathato = (s) =>
  s.replace(/[\uf780-\uf7ff]/g, (c) => `\\x${idegen_bajt(c.charCodeAt(0)).toString(16).toUpperCase()}`);
const rovid = (s, n) => (s.length > n ? `${s.slice(0, n)}…` : s);

// ---- Editor ------------------------------------------------------------

// Marks of an error position and of warnings in the expression line.
const jelek_beallit = StateEffect.define();
const jelek = StateField.define({
  create: () => Decoration.none,
  update(d, tr) {
    let uj = d.map(tr.changes);
    for (const e of tr.effects) if (e.is(jelek_beallit)) uj = e.value;
    return uj;
  },
  provide: (f) => EditorView.decorations.from(f),
});

class VegJel extends WidgetType {
  constructor(cim, pozicio) {
    super();
    this.cim = cim;
    this.pozicio = pozicio;
  }
  eq(masik) {
    return masik.cim === this.cim && masik.pozicio === this.pozicio;
  }
  toDOM() {
    const e = elem('span', 'cm-hibahely cm-hibahely-veg', '⟵ itt ért véget');
    e.title = this.cim;
    e.dataset.pozicio = String(this.pozicio);
    return e;
  }
}

// Operator and condition words of the expression line.
const kulcsszo_jelolo = new MatchDecorator({
  regexp: /\b(?:(union|minus|product|project|rename|select)|(EQ|NEQ|LTE|LT|GTE|GT|AND|OR|NOT))(?=\()/g,
  decoration: (m, view, hol) =>
    hol > view.state.doc.line(1).to
      ? null
      : Decoration.mark({ class: m[1] ? 'cm-muveletszo' : 'cm-feltetelszo' }),
});
const kulcsszavak = ViewPlugin.fromClass(
  class {
    constructor(view) {
      this.decorations = kulcsszo_jelolo.createDeco(view);
    }
    update(u) {
      this.decorations = kulcsszo_jelolo.updateDeco(u, this.decorations);
    }
  },
  { decorations: (p) => p.decorations },
);

// Carriage returns, bytes that are not UTF-8 and control bytes, visibly.
const kulonleges = highlightSpecialChars({
  addSpecialChars: /[\r\uf780-\uf7ff]/,
  render(kod, leiras, helyettes) {
    const b = idegen_bajt(kod);
    if (kod === 13) return Object.assign(elem('span', 'cm-cr', '␍'), { title: 'kocsivissza (CR)' });
    if (b >= 0) {
      const e = elem('span', 'cm-idegen', `\\x${b.toString(16).toUpperCase()}`);
      e.title = 'nem UTF-8 bájt';
      return e;
    }
    const e = elem('span', 'cm-specialChar', helyettes);
    e.title = leiras || `\\u${kod.toString(16)}`;
    return e;
  },
});

// The bytes of the input as last opened, while the editor still holds
// exactly them; null once it was edited (then the text is encoded).
let eredeti_bajtok = null;

const szerkeszto = new EditorView({
  parent: $('szerkeszto'),
  state: EditorState.create({
    doc: '',
    extensions: [
      // Only "\n" ends a line: a carriage return stays a byte of the text.
      EditorState.lineSeparator.of('\n'),
      // A long expression line stays in view as a whole.
      EditorView.lineWrapping,
      lineNumbers(),
      highlightActiveLineGutter(),
      kulonleges,
      history(),
      drawSelection(),
      bracketMatching(),
      highlightActiveLine(),
      highlightSelectionMatches(),
      kulcsszavak,
      jelek,
      Prec.highest(keymap.of([{ key: 'Mod-Enter', run: () => (futtat(), true) }])),
      keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap]),
      EditorView.updateListener.of((u) => {
        if (u.docChanged) eredeti_bajtok = null;
      }),
      EditorView.contentAttributes.of({ 'aria-label': 'Bemenet', spellcheck: 'false' }),
    ],
  }),
});

function betolt(bajtok) {
  szerkeszto.dispatch({
    changes: { from: 0, to: szerkeszto.state.doc.length, insert: bajtokbol(bajtok) },
    effects: jelek_beallit.of(Decoration.none),
    selection: { anchor: 0 },
  });
  eredeti_bajtok = bajtok;
}

// The output file, read-only, drawn only where it is scrolled to.
const kimenet_nezet = new EditorView({
  parent: $('kimenet'),
  state: EditorState.create({
    doc: '',
    extensions: [
      EditorState.lineSeparator.of('\n'),
      EditorState.readOnly.of(true),
      EditorView.editable.of(false),
      EditorView.lineWrapping,
      lineNumbers(),
      kulonleges,
      highlightSelectionMatches(),
      keymap.of(searchKeymap),
      EditorView.contentAttributes.of({ 'aria-label': 'Kimeneti fájl' }),
    ],
  }),
});

const bemenet_bajtjai = () => eredeti_bajtok ?? szovegbol(szerkeszto.state.doc.toString());

// ---- Running -----------------------------------------------------------

let munkas = null;
let futas_szama = 0;
// The last finished run: its input bytes and the editor's document then.
let utolso = null;

function munkas_indit() {
  const url = URL.createObjectURL(new Blob([munkas_kod], { type: 'text/javascript' }));
  munkas = new Worker(url);
  URL.revokeObjectURL(url);
  munkas.onmessage = ({ data }) => {
    if (data.tipus === 'betoltve') document.body.dataset.modul = 'kesz';
    else if (data.azonosito === futas_szama) kesz(data);
    else if (data.tipus === 'hiba' && data.azonosito === undefined) allapot_hiba(data.szoveg);
  };
  munkas.onerror = (e) => allapot_hiba(`A futtató szál hibája: ${e.message}`);
}

function futtat() {
  const bajtok = bemenet_bajtjai();
  // A run still going is dropped with its worker, not waited for.
  if ($('allapot').dataset.allapot === 'fut') {
    munkas.terminate();
    munkas_indit();
  }
  futas_szama += 1;
  const dokumentum = szerkeszto.state.doc;
  szerkeszto.dispatch({ effects: jelek_beallit.of(Decoration.none) });
  $('allapot').dataset.allapot = 'fut';
  $('uzenet').textContent = 'Fut…';
  $('kod').textContent = '';
  $('ido').textContent = '';
  $('megszakitas').hidden = false;
  const masolat = bajtok.slice();
  utolso = { bajtok, dokumentum, kezdes: performance.now(), eredmeny: null };
  munkas.postMessage({ azonosito: futas_szama, bajtok: masolat.buffer, sorok: LEPES_SOROK }, [
    masolat.buffer,
  ]);
}

function megszakit() {
  munkas.terminate();
  munkas_indit();
  futas_szama += 1;
  $('megszakitas').hidden = true;
  $('allapot').dataset.allapot = 'megszakitva';
  $('uzenet').textContent = 'Megszakítva.';
}

function allapot_hiba(szoveg) {
  $('megszakitas').hidden = true;
  $('allapot').dataset.allapot = 'hiba';
  $('kod').textContent = '';
  $('uzenet').textContent = szoveg;
  $('allapot').dataset.futas = String(futas_szama);
}

function kesz(v) {
  $('megszakitas').hidden = true;
  if (v.tipus === 'hiba') {
    allapot_hiba(`A modul leállt: ${v.szoveg}`);
    return;
  }
  const eltelt = performance.now() - utolso.kezdes;
  const konzol = new TextDecoder().decode(v.konzol);
  let nyom = null;
  let uzenet;
  if (v.nyom) {
    nyom = JSON.parse(konzol);
    uzenet = nyom.uzenet;
  } else {
    uzenet = v.kod === 0 ? null : konzol.replace(/\n$/, '');
  }
  utolso.eredmeny = { kod: v.kod, kimenet: v.kimenet, nyom, uzenet };
  const hibakonzol = new TextDecoder().decode(v.hibakonzol);

  $('kod').textContent = `Kilépési kód: ${v.kod}`;
  $('uzenet').textContent = uzenet === null ? 'Sikeres futás.' : lathato(uzenet);
  $('ido').textContent = `${szam(Math.round(eltelt))} ms (a modulban ${szam(Math.round(v.ido))} ms)`;
  $('allapot').dataset.allapot = v.kod === 0 ? 'siker' : 'hibas';
  $('mentes').disabled = false;
  kimenet_mutat(v.kimenet);
  figyelmeztetesek(hibakonzol);
  hibahely_jelol(nyom, uzenet);
  fa_rajzol(nyom, v.nyom);
  $('allapot').dataset.futas = String(futas_szama);
}

function kimenet_mutat(bajtok) {
  const resz = bajtok.length > MUTATOTT_KIMENET ? bajtok.subarray(0, MUTATOTT_KIMENET) : bajtok;
  kimenet_nezet.dispatch({
    changes: { from: 0, to: kimenet_nezet.state.doc.length, insert: bajtokbol(resz) },
  });
  $('kimenet-meret').textContent =
    bajtok.length > MUTATOTT_KIMENET
      ? `${szam(bajtok.length)} bájt; az első ${szam(MUTATOTT_KIMENET)} látszik, a Mentés az egészet menti`
      : `${szam(bajtok.length)} bájt`;
}

// The 1-based byte positions of the expression line as editor offsets, while
// the editor still holds the input of the last run.
function kifejezes_hely(pozicio) {
  if (!utolso || szerkeszto.state.doc !== utolso.dokumentum) return null;
  const sor = elso_sor(utolso.bajtok);
  return Math.min(karakter_hely(sor, pozicio), szerkeszto.state.doc.line(1).to);
}

function hibahely_jelol(nyom, uzenet) {
  let pozicio = nyom ? nyom.hiba_pozicio : null;
  if (!nyom && uzenet) {
    // Without the trace, the message's position: characters, not bytes.
    const m = /\(pozicio: (\d+)\)/.exec(uzenet);
    if (m) pozicio = bajt_pozicio(elso_sor(utolso.bajtok), Number(m[1]));
  }
  const jel = [];
  if (pozicio) jel.push(jelolo(pozicio, uzenet, 'cm-hibahely'));
  for (const f of (nyom && nyom.figyelmeztetesek) || []) {
    if (f.pozicio) jel.push(jelolo(f.pozicio, f.uzenet, 'cm-figyelmeztetes'));
    else if (f.sor) jel.push(sor_jelolo(f.sor, f.uzenet));
  }
  const kesz_jelek = jel.filter(Boolean);
  if (kesz_jelek.length === 0) return;
  const effects = [jelek_beallit.of(Decoration.set(kesz_jelek, true))];
  if (pozicio && kesz_jelek[0]) effects.push(EditorView.scrollIntoView(kesz_jelek[0].from, { x: 'center' }));
  szerkeszto.dispatch({ effects });
}

// A warning about an input line: the whole line, while the editor still
// holds the input of the last run.
function sor_jelolo(sor, cim) {
  if (!utolso || szerkeszto.state.doc !== utolso.dokumentum) return null;
  if (sor > szerkeszto.state.doc.lines) return null;
  const l = szerkeszto.state.doc.line(sor);
  return Decoration.line({
    class: 'cm-figyelmeztetes-sor',
    attributes: { title: cim, 'data-sor': String(sor) },
  }).range(l.from);
}

// A mark from the position to the end of the word there (a name up to the
// next "(", "," or ")"), or a sign at the end of the line past it.
function jelolo(pozicio, cim, osztaly) {
  const hol = kifejezes_hely(pozicio);
  if (hol === null) return null;
  const sor = szerkeszto.state.doc.line(1);
  if (hol >= sor.to) {
    return Decoration.widget({ widget: new VegJel(cim, pozicio), side: 1 }).range(sor.to);
  }
  let vege = hol;
  while (vege < sor.to && !'(),'.includes(sor.text[vege - sor.from])) vege += 1;
  if (vege === hol) vege = hol + 1;
  return Decoration.mark({
    class: osztaly,
    attributes: { title: cim, 'data-pozicio': String(pozicio) },
  }).range(hol, vege);
}

// The warnings, one line each, as the console program prints them on its
// error stream.
function figyelmeztetesek(szoveg) {
  const lista = $('figyelmeztetesek');
  lista.replaceChildren();
  for (const sor of szoveg.split('\n')) if (sor) lista.append(elem('li', '', lathato(sor)));
  lista.hidden = lista.childElementCount === 0;
}

// ---- The expression tree -----------------------------------------------

const doboz_csomopont = new WeakMap();

function fa_rajzol(nyom, volt_nyom) {
  const fa = $('fa');
  fa.replaceChildren();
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
  const szamlalo = { dobozok: 0 };
  const gyoker = elem('ul');
  gyoker.style.zoom = String(MERETEK[meret]);
  gyoker.append(csomopont_rajz(nyom.fa, 0, szamlalo));
  fa.append(gyoker);
  const elso = fa.querySelector('.doboz');
  if (elso) {
    kivalaszt(elso, false);
    gyokerhez_gorget();
  }
}

const relacio_e = (cs) => cs.fajta === 'muvelet' || cs.fajta === 'tabla';

// A box too many (or too deep) stands for the rest of its subtree.
function tobbi_e(szint, szamlalo) {
  return szamlalo.dobozok >= DOBOZ_LEGFELJEBB || szint > SZINT_LEGFELJEBB;
}

function tobbi_doboz(cs) {
  return elem('div', 'doboz tobbi', `… még ${szam(reszfa_merete(cs))} csomópont`);
}

function doboz_keszit(cs) {
  const doboz = elem('button', `doboz ${cs.fajta} ${cs.allapot}`);
  doboz.type = 'button';
  doboz.title = lathato(rovid(cs.szoveg, 300));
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
function csomopont_rajz(cs, szint, szamlalo) {
  const li = elem('li');
  szamlalo.dobozok += 1;
  if (tobbi_e(szint, szamlalo)) {
    li.append(tobbi_doboz(cs));
    return li;
  }
  const doboz = doboz_keszit(cs);
  const nev = `[${cs.azonosito}] ${cs.fajta === 'tabla' ? 'tábla ' : ''}${rovid(cs.szo, 30)}`;
  doboz.append(elem('span', 'szo', lathato(nev)));
  if (cs.eredmeny) {
    doboz.append(elem('span', 'fejlec', lathato(rovid(fejlec(cs.eredmeny), 28))));
    doboz.append(elem('span', 'sorszam', `${szam(cs.eredmeny.sorszam)} sor`));
  } else {
    doboz.append(elem('span', 'sorszam', allapot_szoveg(cs)));
  }
  li.append(doboz);
  if (cs.gyerekek && cs.gyerekek.length > 0) {
    const ul = elem('ul');
    for (const gy of cs.gyerekek) {
      if (relacio_e(gy)) {
        ul.append(csomopont_rajz(gy, szint + 1, szamlalo));
      } else {
        const ag = elem('li', 'feltetel-ag');
        const panel = elem('div', 'feltetel-panel');
        const lista = elem('ul', 'feltetelfa');
        lista.append(feltetel_rajz(gy, szint + 1, szamlalo));
        panel.append(elem('span', 'panel-cim', 'feltétel (teljesül / sorból)'), lista);
        ag.append(panel);
        ul.append(ag);
      }
    }
    li.append(ul);
  }
  return li;
}

function feltetel_rajz(cs, szint, szamlalo) {
  const li = elem('li');
  szamlalo.dobozok += 1;
  if (tobbi_e(szint, szamlalo)) {
    li.append(tobbi_doboz(cs));
    return li;
  }
  const doboz = doboz_keszit(cs);
  doboz.append(elem('span', 'szo', lathato(rovid(cs.fajta === 'osszekoto' ? cs.szo : cs.szoveg, 40))));
  if (cs.ismert === false) doboz.append(elem('span', 'megjegyzes', 'ismeretlen szó'));
  doboz.append(
    elem('span', 'sorszam', cs.allapot === 'kesz' ? `${szam(cs.teljesul)} / ${szam(cs.osszes)}` : allapot_szoveg(cs)),
  );
  li.append(doboz);
  if (cs.gyerekek && cs.gyerekek.length > 0) {
    const ul = elem('ul');
    for (const gy of cs.gyerekek) ul.append(feltetel_rajz(gy, szint + 1, szamlalo));
    li.append(ul);
  }
  return li;
}

function reszfa_merete(cs) {
  let n = 0;
  const verem = [cs];
  while (verem.length > 0) {
    const c = verem.pop();
    n += 1;
    for (const gy of c.gyerekek || []) verem.push(gy);
  }
  return n;
}

function allapot_szoveg(cs) {
  return cs.allapot === 'hibas' ? 'itt állt meg a futás' : 'nem számolódott ki';
}

function fejlec(e) {
  return `${e.nev}(${e.oszlopok.map((o) => `${o.nev} ${o.tipus}`).join(', ')})`;
}

function kivalaszt(doboz, szerkesztoben = true) {
  for (const d of $('fa').querySelectorAll('.doboz.kijelolt')) d.classList.remove('kijelolt');
  doboz.classList.add('kijelolt');
  const cs = doboz_csomopont.get(doboz);
  lepes_mutat(cs);
  if (!szerkesztoben) return;
  const eleje = kifejezes_hely(cs.eleje);
  const vege = kifejezes_hely(cs.vege);
  if (eleje !== null && vege !== null) {
    szerkeszto.dispatch({
      selection: { anchor: eleje, head: vege },
      effects: EditorView.scrollIntoView(eleje, { x: 'nearest', y: 'nearest' }),
    });
  }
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
          ? `Ennél a lépésnél állt meg a futás: ${lathato(utolso.eredmeny.uzenet || '')}`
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
  hely.append(elem('p', 'fejlec-sor', lathato(fejlec(e))));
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

// The tree's scale, in steps.
const MERETEK = [1, 0.85, 0.7, 0.55, 0.4];
let meret = 0;
function meretez(lepes) {
  meret = Math.min(MERETEK.length - 1, Math.max(0, meret + lepes));
  const ul = $('fa').querySelector(':scope > ul');
  if (ul) ul.style.zoom = String(MERETEK[meret]);
  gyokerhez_gorget();
}
$('kisebb').addEventListener('click', () => meretez(1));
$('nagyobb').addEventListener('click', () => meretez(-1));

$('fa').addEventListener('click', (e) => {
  const doboz = e.target.closest('button.doboz');
  if (doboz) kivalaszt(doboz);
});

// ---- Files and links ---------------------------------------------------

$('megnyitas').addEventListener('click', () => $('fajl').click());
$('fajl').addEventListener('change', async () => {
  const f = $('fajl').files[0];
  if (!f) return;
  betolt(new Uint8Array(await f.arrayBuffer()));
  $('fajl').value = '';
  $('uzenet').textContent = `Megnyitva: ${f.name} (${szam(f.size)} bájt). Futtatás: Ctrl+Enter.`;
  $('allapot').dataset.allapot = '';
  $('kod').textContent = '';
});

$('mentes').addEventListener('click', () => {
  if (!utolso || !utolso.eredmeny) return;
  const url = URL.createObjectURL(new Blob([utolso.eredmeny.kimenet], { type: 'application/octet-stream' }));
  const a = elem('a');
  a.href = url;
  a.download = 'kimenet.txt';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
});

$('link').addEventListener('click', async () => {
  const link = `${location.href.split('#')[0]}#be=${await linkbe(bemenet_bajtjai())}`;
  window.history.replaceState(null, '', link);
  const mezo = $('link-mezo');
  mezo.value = link;
  mezo.hidden = false;
  let szoveg;
  try {
    await navigator.clipboard.writeText(link);
    szoveg = 'A link a vágólapra került; megnyitva ezt a bemenetet futtatja.';
  } catch {
    mezo.select();
    szoveg = 'A linket a mezőből lehet kimásolni.';
  }
  if (link.length > LINK_LEGFELJEBB) {
    szoveg += ` Figyelem: ${szam(link.length)} karakter, a böngészők ennyit nem mindig fogadnak el.`;
  }
  $('link-uzenet').textContent = szoveg;
});

async function linkbol_indit() {
  const m = /^#be=([A-Za-z0-9_-]*)$/.exec(location.hash);
  if (!m) return false;
  try {
    betolt(await linkbol(m[1]));
  } catch {
    allapot_hiba('A link bemenete nem olvasható (csonka vagy sérült link).');
    return true;
  }
  futtat();
  return true;
}

window.addEventListener('hashchange', linkbol_indit);
$('futtatas').addEventListener('click', futtat);
$('megszakitas').addEventListener('click', megszakit);
$('pelda').addEventListener('click', () => {
  betolt(pelda);
  futtat();
});
document.addEventListener('keydown', (e) => {
  if (e.key === 'Enter' && (e.ctrlKey || e.metaKey) && !szerkeszto.hasFocus) {
    e.preventDefault();
    futtat();
  }
});

munkas_indit();
linkbol_indit().then((volt) => {
  if (volt) return;
  betolt(pelda);
  futtat();
});
