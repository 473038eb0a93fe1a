// The editor of the input and the read-only view of the output file: the
// keyword highlighting (the function form's words and the textbook's signs
// and words), the completion of a textbook word into its sign, the visible
// special bytes, and the marks of an error position and of warnings.
import { acceptCompletion, autocompletion, completionKeymap } from '@codemirror/autocomplete';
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
import kulcsszavak from 'relalg-kulcsszavak';

import { idegen_bajt, karakter_hely, szovegbol } from '../bajtok.js';
import { $, allapot, elem } from './allapot.js';
import { betuszo, kiegeszitesek, kulcsszo_fajtaja, minden_jel } from './jelek.js';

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

// Operator and condition words of the expression line, from the program's
// own keyword table (generated when the page is built).
const szavak = (fajtak) =>
  kulcsszavak
    .filter((k) => fajtak.includes(k.fajta))
    .map((k) => k.szo)
    .sort((a, b) => b.length - a.length)
    .join('|');
const kulcsszo_jelolo = new MatchDecorator({
  regexp: new RegExp(`\\b(?:(${szavak(['muvelet'])})|(${szavak(['hasonlitas', 'osszekoto'])}))(?=\\()`, 'g'),
  decoration: (m, view, hol) =>
    hol > view.state.doc.line(1).to
      ? null
      : Decoration.mark({ class: m[1] ? 'cm-muveletszo' : 'cm-feltetelszo' }),
});
const kulcsszo_kiemeles = ViewPlugin.fromClass(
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

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Whether the expression line is written in the function form: it calls an
// operator ("union(", "select("). Its words are then names (a column may be
// called "or"), not the textbook's; its signs are still shown.
const fuggvenyalaku = (() => {
  const hivas = new RegExp(
    `(^|[^A-Za-z0-9_])(?:${kulcsszavak
      .filter((k) => k.fajta === 'muvelet')
      .map((k) => escape(k.szo))
      .join('|')})\\(`,
  );
  const ismert = new WeakMap();
  return (doc) => {
    if (!ismert.has(doc)) ismert.set(doc, hivas.test(doc.line(1).text));
    return ismert.get(doc);
  };
})();

// The textbook's signs anywhere in the expression line, and its words
// standing alone (not called as the function form's "union("): operators
// as the operator words, comparisons and connectives as the condition words.
const jel_minta = (muvelet) =>
  minden_jel
    .filter((j) => (kulcsszo_fajtaja(j.szo) === 'muvelet') === muvelet)
    .map((j) => j.jel)
    .sort((a, b) => b.length - a.length)
    .map((j) => (betuszo(j) ? `(?<![A-Za-z0-9_])${j}(?![A-Za-z0-9_(])` : escape(j)))
    .join('|');
const jel_jelolo = new MatchDecorator({
  regexp: new RegExp(`(${jel_minta(true)})|(${jel_minta(false)})`, 'g'),
  decoration: (m, view, hol) => {
    const doc = view.state.doc;
    if (hol > doc.line(1).to) return null;
    if (betuszo(m[0]) && fuggvenyalaku(doc)) return null;
    // A minus right before a digit is a negative number's.
    if (m[0] === '-' && /[0-9]/.test(doc.sliceString(hol + 1, hol + 2))) return null;
    return Decoration.mark({ class: `cm-tankonyvi ${m[1] ? 'cm-muveletszo' : 'cm-feltetelszo'}` });
  },
});
const jel_kiemeles = ViewPlugin.fromClass(
  class {
    constructor(view) {
      this.decorations = jel_jelolo.createDeco(view);
    }
    update(u) {
      this.decorations = jel_jelolo.updateDeco(u, this.decorations);
    }
  },
  { decorations: (p) => p.decorations },
);

// A textbook word typed in the expression line (sigma, join, and, ...)
// offers its sign; accepting it puts the sign in the word's place. Two
// letters start it (Ctrl+Space at once); not in a line written in the
// function form, whose words are its own.
function jel_kiegeszites(context) {
  const sor = context.state.doc.line(1);
  if (context.pos > sor.to) return null;
  const szo = context.matchBefore(/[A-Za-z]+/);
  if (!szo || (szo.to - szo.from < 2 && !context.explicit)) return null;
  if (fuggvenyalaku(context.state.doc)) return null;
  const options = kiegeszitesek
    .filter((k) => k.szo.startsWith(szo.text))
    .map((k) => ({ label: k.szo, detail: k.jel, apply: k.jel, type: 'keyword', info: k.kulcsszo }));
  return options.length === 0 ? null : { from: szo.from, options, filter: false };
}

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

let szerkeszto = null;
let kimenet_nezet = null;

// Makes both views; `futtat` runs the input (Ctrl+Enter in the editor),
// `valtozott` hears of every change of the input's text, and `fajl_ejtve`
// gets a file dropped on the editor (which opens it rather than paste it).
export function szerkesztok_keszit(futtat, valtozott, fajl_ejtve) {
  szerkeszto = new EditorView({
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
        kulcsszo_kiemeles,
        jel_kiemeles,
        autocompletion({ override: [jel_kiegeszites], icons: false }),
        jelek,
        Prec.highest(keymap.of([{ key: 'Mod-Enter', run: () => (futtat(), true) }])),
        // An offered sign is taken with Enter or Tab (Tab moves on when
        // nothing is offered).
        keymap.of([
          ...completionKeymap,
          { key: 'Tab', run: acceptCompletion },
          ...defaultKeymap,
          ...historyKeymap,
          ...searchKeymap,
        ]),
        EditorView.updateListener.of((u) => {
          if (!u.docChanged) return;
          allapot.eredeti_bajtok = null;
          allapot.mentetlen = true;
          valtozott();
        }),
        EditorView.domEventHandlers({
          drop(e) {
            const f = e.dataTransfer && e.dataTransfer.files[0];
            if (!f) return false;
            e.preventDefault();
            fajl_ejtve(f);
            return true;
          },
        }),
        EditorView.contentAttributes.of({ 'aria-label': 'Bemenet', spellcheck: 'false' }),
      ],
    }),
  });

  // The output file, read-only, drawn only where it is scrolled to.
  kimenet_nezet = new EditorView({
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
  // Read-only, its text takes no focus: the scrolling part does, so that
  // the keyboard scrolls it. So does the input's, for the engines that do
  // not count an editable text as reachable.
  kimenet_nezet.scrollDOM.tabIndex = 0;
  kimenet_nezet.scrollDOM.setAttribute('aria-label', 'Kimeneti fájl görgetése');
  szerkeszto.scrollDOM.tabIndex = 0;
  szerkeszto.scrollDOM.setAttribute('aria-label', 'Bemenet görgetése');
}

export const bemenet_szovege = () => szerkeszto.state.doc.toString();

// Puts `szoveg` (a table's or a column's name) into the expression line: at
// the cursor when it is there, or else at the line's end.
export function beszur(szoveg) {
  const sor = szerkeszto.state.doc.line(1);
  const kijeloles = szerkeszto.state.selection.main;
  const az_elso_sorban = kijeloles.from >= sor.from && kijeloles.to <= sor.to;
  const from = az_elso_sorban ? kijeloles.from : sor.to;
  const to = az_elso_sorban ? kijeloles.to : sor.to;
  szerkeszto.dispatch({
    changes: { from, to, insert: szoveg },
    selection: { anchor: from + szoveg.length },
    scrollIntoView: true,
  });
  szerkeszto.focus();
}

// The cursor to the end of the expression line, for the first expression.
export function kifejezeshez() {
  szerkeszto.dispatch({ selection: { anchor: szerkeszto.state.doc.line(1).to } });
  szerkeszto.focus();
}

export const szerkesztoben_van = () => szerkeszto.hasFocus;

// Puts `szoveg`, the text of `bajtok`, into the editor.
export function betolt(bajtok, szoveg) {
  szerkeszto.dispatch({
    changes: { from: 0, to: szerkeszto.state.doc.length, insert: szoveg },
    effects: jelek_beallit.of(Decoration.none),
    selection: { anchor: 0 },
  });
  allapot.eredeti_bajtok = bajtok;
  // What was just opened is kept where it came from (a file, a link, the
  // browser's storage); only edits after this need saving.
  allapot.mentetlen = false;
}

export const bemenet_bajtjai = () => allapot.eredeti_bajtok ?? szovegbol(szerkeszto.state.doc.toString());
export const dokumentum = () => szerkeszto.state.doc;
export const jelek_torol = () => szerkeszto.dispatch({ effects: jelek_beallit.of(Decoration.none) });

export function kimenet_beallit(szoveg) {
  kimenet_nezet.dispatch({ changes: { from: 0, to: kimenet_nezet.state.doc.length, insert: szoveg } });
}

// The 1-based byte positions of the expression line as editor offsets, while
// the editor still holds the input of the last run.
function kifejezes_hely(pozicio) {
  const u = allapot.utolso;
  if (!u || szerkeszto.state.doc !== u.dokumentum) return null;
  const sor = szerkeszto.state.doc.line(1);
  return Math.min(karakter_hely(sor.text, pozicio), sor.to);
}

// The error position (a byte position, or null) and the trace's warnings.
export function jeloles(pozicio, uzenet, nyom) {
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
  const u = allapot.utolso;
  if (!u || szerkeszto.state.doc !== u.dokumentum) return null;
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

// Selects the expression's text from byte `eleje` to byte `vege`.
export function kijelol(eleje, vege) {
  const e = kifejezes_hely(eleje);
  const v = kifejezes_hely(vege);
  if (e === null || v === null) return;
  szerkeszto.dispatch({
    selection: { anchor: e, head: v },
    effects: EditorView.scrollIntoView(e, { x: 'nearest', y: 'nearest' }),
  });
}
