// Files and links: opening a file into the editor, saving the output file,
// and the input carried in a link's fragment.
import { linkbe, linkbol } from '../bajtok.js';
import { $, allapot, elem, futas_beallit, szam } from './allapot.js';
import { futas_hiba, futtat, szovegge_alakit } from './futas.js';
import { betolt, bemenet_bajtjai } from './szerkeszto.js';

// Browsers take links up to about this long.
const LINK_LEGFELJEBB = 2 * 1024 * 1024;

// `bajtok` into the editor, as its text.
export async function megnyit(bajtok) {
  betolt(bajtok, await szovegge_alakit(bajtok));
}

async function fajlbol() {
  const f = $('fajl').files[0];
  if (!f) return;
  await megnyit(new Uint8Array(await f.arrayBuffer()));
  $('fajl').value = '';
  futas_beallit({ uzenet: `Megnyitva: ${f.name} (${szam(f.size)} bájt). Futtatás: Ctrl+Enter.`, fazis: '', kod: '' });
}

function ment() {
  const u = allapot.utolso;
  if (!u || !u.eredmeny) return;
  const url = URL.createObjectURL(new Blob([u.eredmeny.kimenet], { type: 'application/octet-stream' }));
  const a = elem('a');
  a.href = url;
  a.download = 'kimenet.txt';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function link_masol() {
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
}

// The input of the page's address, run; false when it carries none.
export async function linkbol_indit() {
  const m = /^#be=([A-Za-z0-9_-]*)$/.exec(location.hash);
  if (!m) return false;
  let bajtok;
  try {
    bajtok = await linkbol(m[1]);
  } catch {
    futas_hiba('A link bemenete nem olvasható (csonka vagy sérült link).');
    return true;
  }
  await megnyit(bajtok);
  futtat();
  return true;
}

export function fajlok_figyel() {
  $('megnyitas').addEventListener('click', () => $('fajl').click());
  $('fajl').addEventListener('change', fajlbol);
  $('mentes').addEventListener('click', ment);
  $('link').addEventListener('click', link_masol);
  window.addEventListener('hashchange', linkbol_indit);
}
