// The tables of the input and their columns, listed beside the editor: a
// click puts a name into the expression line. Read from the definition
// lines as they are typed (the first line of each block after line 2), so
// the list follows the editor before any run.
import { $, allapot, elem } from './allapot.js';
import { bemenet_szovege, beszur } from './szerkeszto.js';

// Blocks listed at most: a generated input may hold thousands of tables.
const TABLA_LEGFELJEBB = 200;

// [{ nev, oszlopok: [names] }] of the input's text.
export function tablak_olvas(szoveg) {
  const sorok = szoveg.split('\n');
  const ki = [];
  let blokk_eleje = true;
  for (let i = 2; i < sorok.length && ki.length < TABLA_LEGFELJEBB; i++) {
    const sor = sorok[i].replace(/\r$/, '');
    if (sor === '') {
      blokk_eleje = true;
      continue;
    }
    if (!blokk_eleje) continue;
    blokk_eleje = false;
    const m = /^([^(]*)\((.*)\)\s*$/.exec(sor);
    if (!m) continue;
    const oszlopok = m[2]
      .split(',')
      .map((o) => o.trim().split(/\s+/)[0])
      .filter(Boolean);
    ki.push({ nev: m[1], oszlopok });
  }
  return ki;
}

function nev_gomb(nev, osztaly, cim) {
  const g = elem('button', `nev-gomb ${osztaly}`, nev);
  g.type = 'button';
  g.title = cim;
  g.dataset.nev = nev;
  return g;
}

export function tablak_mutat() {
  const tablak = tablak_olvas(bemenet_szovege());
  const kulcs = JSON.stringify(tablak);
  if (kulcs === allapot.tablak_listaja) return;
  allapot.tablak_listaja = kulcs;
  const lista = $('tablak');
  lista.replaceChildren();
  if (tablak.length === 0) {
    lista.append(elem('li', 'ures', 'Nincs tábla a bemenetben (a 3. sortól: Név(oszlop típus, …), alatta a sorok).'));
    return;
  }
  for (const t of tablak) {
    const li = elem('li');
    li.append(nev_gomb(t.nev, 'tabla-nev', `A(z) ${t.nev} tábla nevét a kifejezésbe írja`), '(');
    t.oszlopok.forEach((o, i) => {
      if (i > 0) li.append(', ');
      li.append(nev_gomb(o, 'oszlop-nev', `A(z) ${o} oszlop nevét a kifejezésbe írja`));
    });
    li.append(')');
    lista.append(li);
  }
}

// The input changed: the list follows a moment later (not at every key).
export function tablak_valtozott() {
  clearTimeout(allapot.tablak_idozito);
  allapot.tablak_idozito = setTimeout(tablak_mutat, 200);
}

export function tablak_figyel() {
  $('tablak').addEventListener('click', (e) => {
    const g = e.target.closest('button.nev-gomb');
    if (g) beszur(g.dataset.nev);
  });
}
