// The page: the editor of the input, the run in a worker, the output file,
// the message, and the expression tree drawn from the JSON trace. This file
// only joins the parts of oldal/: the state and its display (allapot.js),
// the editors (szerkeszto.js), running (futas.js), the tree (fa.js), files
// and links (fajlok.js), keeping the work (megorzes.js), worksheets
// (munkalap.js), the help (sugo.js), the tables beside the editor
// (tablak.js) and the layout for a projector (elrendezes.js).
import pelda from 'relalg-pelda';

import { $ } from './oldal/allapot.js';
import { elrendezes_figyel } from './oldal/elrendezes.js';
import { fa_figyel } from './oldal/fa.js';
import { fajl_megnyit, fajlok_figyel, linkbol_indit, megnyit } from './oldal/fajlok.js';
import { futtat, megnyitva_futtat, megszakit, munkas_indit } from './oldal/futas.js';
import { bemenet_tarol, megorzes_figyel, szovegbol_betolt, tarolt_bemenet, valtozott } from './oldal/megorzes.js';
import { munkalap_bezar, munkalap_figyel } from './oldal/munkalap.js';
import { sugo_keszit, sugo_valt } from './oldal/sugo.js';
import { szerkesztoben_van, szerkesztok_keszit } from './oldal/szerkeszto.js';
import { tablak_figyel, tablak_mutat } from './oldal/tablak.js';

async function pelda_futtat() {
  munkalap_bezar();
  await megnyit(pelda);
  futtat();
}

// An example of the help, on the bundled tables: what was in the editor
// stays in the history of runs.
function kiprobal(szoveg) {
  munkalap_bezar();
  szovegbol_betolt(szoveg);
  bemenet_tarol();
  futtat();
}

let tablak_idozito = null;
szerkesztok_keszit(
  futtat,
  () => {
    valtozott();
    clearTimeout(tablak_idozito);
    tablak_idozito = setTimeout(tablak_mutat, 200);
  },
  fajl_megnyit,
);
fa_figyel();
fajlok_figyel();
megorzes_figyel();
munkalap_figyel();
tablak_figyel();
elrendezes_figyel();
sugo_keszit(kiprobal);
$('futtatas').addEventListener('click', futtat);
$('megszakitas').addEventListener('click', megszakit);
$('pelda').addEventListener('click', pelda_futtat);
$('sugo-gomb').addEventListener('click', () => sugo_valt());
$('sugo-bezar').addEventListener('click', () => sugo_valt(false));
document.addEventListener('keydown', (e) => {
  if (e.key === 'Enter' && (e.ctrlKey || e.metaKey) && !szerkesztoben_van()) {
    e.preventDefault();
    futtat();
  } else if (e.key === 'F1') {
    e.preventDefault();
    sugo_valt();
  }
});

munkas_indit();
// A link first; else the input kept before the reload; else the example.
linkbol_indit().then((volt) => {
  if (volt) return;
  const tarolt = tarolt_bemenet();
  if (tarolt === null) {
    pelda_futtat();
    return;
  }
  szovegbol_betolt(tarolt);
  megnyitva_futtat();
});
