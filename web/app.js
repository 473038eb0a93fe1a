// The page: the editor of the input, the run in a worker, the output file,
// the message, and the expression tree drawn from the JSON trace. This file
// only joins the parts of oldal/: the state and its display (allapot.js),
// the browser's storage (tarolo.js), the editors (szerkeszto.js), running
// and opening an input (futas.js), the tree (fa.js), files and links
// (fajlok.js), keeping the work (megorzes.js), worksheets (munkalap.js) and
// a task's report (jelentes.js), the help (sugo.js), the tables beside the
// editor (tablak.js) and the layout for a projector (elrendezes.js).
//
// The parts import one another in one direction, each only from those
// below it: allapot.js and lathato.js at the bottom, the storage on the
// state; the editors (szerkeszto.js), the help (sugo.js) and a task's
// report (jelentes.js) on the state; the tree (fa.js) and the table list
// (tablak.js) on the editors; the layout (elrendezes.js) on the tree and
// the help; running (futas.js) on the editors, the tree and the help; then
// worksheets, files and keeping the work, in that order; this file on top.
// What a lower part must have a higher one do is handed to it here, as a
// function (the build fails on a circle: import_kor.mjs).
import pelda from 'relalg-pelda';

import { $, cim_torol } from './oldal/allapot.js';
import { elrendezes_figyel } from './oldal/elrendezes.js';
import { fa_figyel } from './oldal/fa.js';
import { fajl_megnyit, fajlok_figyel, link_elrejt } from './oldal/fajlok.js';
import { futas_indit, futtat, megnyit, megszakit, szovegbol_betolt } from './oldal/futas.js';
import { bemenet_tarol, elozmenybe, megorzes_figyel, munka_visszaallit, valtozott } from './oldal/megorzes.js';
import { feladat_ellenoriz, munkalap_bezar, munkalap_figyel } from './oldal/munkalap.js';
import { sugo_keszit, sugo_valt } from './oldal/sugo.js';
import { szerkesztoben_van, szerkesztok_keszit } from './oldal/szerkeszto.js';
import { tablak_figyel, tablak_valtozott } from './oldal/tablak.js';

async function pelda_futtat() {
  munkalap_bezar();
  cim_torol();
  await megnyit(pelda);
  futtat();
}

// An example of the help, on the bundled tables: what was in the editor
// stays in the history of runs.
function kiprobal(szoveg) {
  munkalap_bezar();
  cim_torol();
  szovegbol_betolt(szoveg);
  bemenet_tarol();
  futtat();
}

szerkesztok_keszit(
  futtat,
  () => {
    valtozott();
    tablak_valtozott();
    link_elrejt();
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

// A finished run goes into the history, and a worksheet's task checks it
// when its check button started it.
futas_indit((szoveg, kod) => {
  elozmenybe(szoveg, kod);
  feladat_ellenoriz();
});
// A link, or the work kept (megorzes.js munka_visszaallit); else the
// example.
munka_visszaallit().then((volt) => {
  if (!volt) pelda_futtat();
});
