// The page's state in one object, and the one function that shows the
// run's part of it. Every other module changes `allapot` and calls
// futas_mutat(); none of them writes the status line itself.

export const $ = (id) => document.getElementById(id);
export const elem = (tag, osztaly, szoveg) => {
  const e = document.createElement(tag);
  if (osztaly) e.className = osztaly;
  if (szoveg !== undefined) e.textContent = szoveg;
  return e;
};
export const szam = (n) => n.toLocaleString('hu-HU');

export const allapot = {
  // What the status line shows. fazis: null before anything happened, ''
  // after a file was opened, then 'fut', 'siker', 'hibas', 'hiba' or
  // 'megszakitva'. kiirt_futas: the number of the last run that ended
  // (finished or failed), for whoever waits for it; null before the first.
  futas: {
    fazis: null,
    kod: '',
    uzenet: 'A modul töltődik…',
    ido: '',
    megszakithato: false,
    mentheto: false,
    kiirt_futas: null,
  },
  // The worker and the number of the run it was last given; an answer of
  // another number belongs to a run dropped since.
  munkas: null,
  futas_szama: 0,
  // Gradings asked of the worker, by their number, until it answers:
  // { kesz, hibas } of each one's promise (futas.js javitast_ker); and the
  // number of the last one asked.
  javitasok: new Map(),
  javitas_szama: 0,
  // The last run started: its input bytes, the editor's document then, when
  // it started, and once finished its result { kod, kimenet, nyom, uzenet }.
  utolso: null,
  // The bytes of the input as last opened, while the editor still holds
  // exactly them; null once it was edited (then the text is encoded).
  eredeti_bajtok: null,
  // The tree's scale, an index into the steps of fa.js (100% at first).
  meret: null,
  // The tree's boxes show the operators' textbook signs (σ, ⋈) rather than
  // their keywords (select, join): a preference kept by megorzes.js.
  fa_jelekkel: false,
  // The scale before the presentation mode, given back after it
  // (elrendezes.js); null outside it.
  meret_kivetites_elott: null,
  // Whether a tree is drawn (its scale buttons work only then).
  van_fa: false,
  // The editor holds changes not saved to a file nor put into a link since
  // it was last filled; leaving the page then asks first.
  mentetlen: false,
  // The timer that keeps the input in the browser's storage a moment after
  // a change (megorzes.js); null when nothing waits to be kept.
  tarolas_idozito: null,
  // The last runs, newest first: [{ szoveg, ido, kod }] (megorzes.js).
  elozmenyek: [],
  // The tables listed beside the editor, as JSON (tablak.js), and the timer
  // that reads them again a moment after a change of the input.
  tablak_listaja: '',
  tablak_idozito: null,
  // The worksheet open, or null (munkalap.js): { azonosito, cim, tablak,
  // feladatok: [{ cim, szoveg, tablak, ellenorzes }], aktualis, bemenetek,
  // toredek (its content as in its link), tarolas (how keeping it as the
  // tab's work went, tarolo.js) }.
  munkalap: null,
  // The number of the run the check button started: its end grades it.
  ellenorzes_kert: null,
};

// The address's fragment names the link that what is on show came from
// (#be=, #lap=): opening anything else takes it away, so that a reload
// does not bring the link's content back in its place.
export function cim_torol() {
  if (location.hash) window.history.replaceState(null, '', location.href.split('#')[0]);
}

// Changes the run's state by `valtozas` and shows it.
export function futas_beallit(valtozas) {
  Object.assign(allapot.futas, valtozas);
  futas_mutat();
}

export function futas_mutat() {
  const f = allapot.futas;
  const sav = $('allapot');
  if (f.fazis !== null) sav.dataset.allapot = f.fazis;
  $('kod').textContent = f.kod;
  $('uzenet').textContent = f.uzenet;
  $('ido').textContent = f.ido;
  $('megszakitas').hidden = !f.megszakithato;
  $('mentes').disabled = !f.mentheto;
  // While a run goes, what is shown belongs to the previous one: marked
  // busy and dimmed; its output cannot be saved as this run's.
  document.querySelector('main').setAttribute('aria-busy', String(f.fazis === 'fut'));
  document.body.dataset.fazis = f.fazis ?? '';
  $('kisebb').disabled = !allapot.van_fa;
  $('nagyobb').disabled = !allapot.van_fa;
  if (f.kiirt_futas !== null) sav.dataset.futas = String(f.kiirt_futas);
}
