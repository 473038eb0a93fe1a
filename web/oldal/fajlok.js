// Files and links: opening a file into the editor (chosen or dropped),
// saving the output file, and the input (or a worksheet) carried in a
// link's fragment.
import { linkbe, linkbol } from '../bajtok.js';
import { $, allapot, cim_torol, elem, futas_beallit, szam } from './allapot.js';
import { futas_hiba, megnyit, megnyitva_futtat } from './futas.js';
import { munkalap_bezar, munkalap_fajlbol, munkalap_linkje, munkalapbol_indit } from './munkalap.js';
import { bemenet_bajtjai } from './szerkeszto.js';

// Browsers take links up to about this long.
const LINK_LEGFELJEBB = 2 * 1024 * 1024;

// A file chosen or dropped: an input, or a worksheet (a .json file).
export async function fajl_megnyit(f) {
  const bajtok = new Uint8Array(await f.arrayBuffer());
  if (/\.json$/i.test(f.name)) {
    if (await munkalap_fajlbol(bajtok, f.name)) return;
  }
  munkalap_bezar();
  cim_torol();
  await megnyit(bajtok);
  futas_beallit({ uzenet: `Megnyitva: ${f.name} (${szam(f.size)} bájt). Futtatás: Ctrl+Enter.`, fazis: '', kod: '' });
}

async function fajlbol() {
  const f = $('fajl').files[0];
  if (!f) return;
  await fajl_megnyit(f);
  $('fajl').value = '';
}

function ment() {
  const u = allapot.utolso;
  if (!u || !u.eredmeny) return;
  letolt(u.eredmeny.kimenet, 'kimenet.txt');
}

// Saves `bajtok` as a file named `nev` (the browser's download).
export function letolt(bajtok, nev) {
  const url = URL.createObjectURL(new Blob([bajtok], { type: 'application/octet-stream' }));
  const a = elem('a');
  a.href = url;
  a.download = nev;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The link of the input; of a worksheet, while one is open (the tables and
// the tasks, not the student's answers).
async function link_masol() {
  const link = `${location.href.split('#')[0]}${allapot.munkalap ? munkalap_linkje() : `#be=${await linkbe(bemenet_bajtjai())}`}`;
  window.history.replaceState(null, '', link);
  if (!allapot.munkalap) allapot.mentetlen = false;
  const mezo = $('link-mezo');
  mezo.value = link;
  mezo.hidden = false;
  let szoveg;
  try {
    await navigator.clipboard.writeText(link);
    szoveg = allapot.munkalap
      ? 'A munkalap linkje a vágólapra került.'
      : 'A link a vágólapra került; megnyitva ezt a bemenetet futtatja.';
  } catch {
    mezo.select();
    szoveg = 'A linket a mezőből lehet kimásolni.';
  }
  if (link.length > LINK_LEGFELJEBB) {
    szoveg += ` Figyelem: ${szam(link.length)} karakter, a böngészők ennyit nem mindig fogadnak el.`;
  }
  $('link-uzenet').textContent = szoveg;
}

// The link shown belongs to the input as it was when the link was made:
// it goes at the input's first change (an edit, or another input opened).
export function link_elrejt() {
  if ($('link-mezo').hidden && $('link-uzenet').textContent === '') return;
  $('link-mezo').hidden = true;
  $('link-mezo').value = '';
  $('link-uzenet').textContent = '';
}

// The input of the page's address, run (unless its expression line is
// empty: tables shared for a first expression), or the worksheet of the
// address; false when it carries neither.
export async function linkbol_indit() {
  if (await munkalapbol_indit(location.hash)) return true;
  const m = /^#be=([A-Za-z0-9_-]*)$/.exec(location.hash);
  if (!m) return false;
  let bajtok;
  try {
    bajtok = await linkbol(m[1]);
  } catch {
    futas_hiba('A link bemenete nem olvasható (csonka vagy sérült link).');
    return true;
  }
  munkalap_bezar();
  await megnyit(bajtok);
  megnyitva_futtat('A link táblákat hozott kifejezés nélkül: írd az első sorba a kifejezést, majd Futtatás (Ctrl+Enter).');
  return true;
}

export function fajlok_figyel() {
  // A file dropped anywhere on the page opens (the editor's own drop is
  // handled there, before its default of pasting the text).
  window.addEventListener('dragover', (e) => {
    if (e.dataTransfer && [...e.dataTransfer.types].includes('Files')) e.preventDefault();
  });
  window.addEventListener('drop', (e) => {
    const f = e.dataTransfer && e.dataTransfer.files[0];
    if (!f || e.defaultPrevented) return;
    e.preventDefault();
    fajl_megnyit(f);
  });
  $('megnyitas').addEventListener('click', () => $('fajl').click());
  $('fajl').addEventListener('change', fajlbol);
  $('mentes').addEventListener('click', ment);
  $('link').addEventListener('click', link_masol);
  window.addEventListener('hashchange', linkbol_indit);
}
