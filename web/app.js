// The page: the editor of the input, the run in a worker, the output file,
// the message, and the expression tree drawn from the JSON trace. This file
// only joins the parts of oldal/: the state and its display (allapot.js),
// the editors (szerkeszto.js), running (futas.js), the tree (fa.js), and
// files and links (fajlok.js).
import pelda from 'relalg-pelda';

import { $ } from './oldal/allapot.js';
import { fa_figyel } from './oldal/fa.js';
import { fajlok_figyel, linkbol_indit, megnyit } from './oldal/fajlok.js';
import { futtat, megszakit, munkas_indit } from './oldal/futas.js';
import { szerkesztoben_van, szerkesztok_keszit } from './oldal/szerkeszto.js';

async function pelda_futtat() {
  await megnyit(pelda);
  futtat();
}

szerkesztok_keszit(futtat);
fa_figyel();
fajlok_figyel();
$('futtatas').addEventListener('click', futtat);
$('megszakitas').addEventListener('click', megszakit);
$('pelda').addEventListener('click', pelda_futtat);
document.addEventListener('keydown', (e) => {
  if (e.key === 'Enter' && (e.ctrlKey || e.metaKey) && !szerkesztoben_van()) {
    e.preventDefault();
    futtat();
  }
});

munkas_indit();
linkbol_indit().then((volt) => {
  if (!volt) pelda_futtat();
});
