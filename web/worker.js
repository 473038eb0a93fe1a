// The page's worker: runs the program off the page's thread, so that the
// page answers while a large input is evaluated. The loader is bundled into
// this script; the compiled module comes from the page (which compiles it
// once, for its own use too), so nothing is fetched.
import gyar from 'relalg-betolto';

import { elso_sor } from './bajtok.js';
import { fejlec, futtat, javit, jeloles, NYOM_LEGFELJEBB, NYOMKOVETES, peldany, zarojelek } from './modul.js';
import { rajzolhato } from './nyom.js';

let modul_atvesz;
const leforditott = new Promise((kesz) => {
  modul_atvesz = kesz;
});

// Each step's result in the tree drawn gets its header text, as the
// program writes it (fejlec), made by the instance that ran.
function fejlecekkel(m, fa) {
  const verem = fa ? [fa] : [];
  while (verem.length > 0) {
    const cs = verem.pop();
    if (cs.eredmeny) cs.eredmeny.fejlec = fejlec(m, cs.eredmeny);
    for (const gy of cs.gyerekek || []) verem.push(gy);
  }
}

// { tipus: 'modul', modul: WebAssembly.Module } hands over the module, once.
// A message { azonosito, bajtok: ArrayBuffer, sorok } runs the input; the
// answer carries the exit status, the output file's bytes, the warnings'
// text, the error position and the console text, and when a trace was made
// (nyom: true) the trace itself, read, its tree cut to what the page draws
// (nyom.js; `rejtett` the number of nodes left out), each result in it with
// its header text; and when the expression was read, the expression in the
// textbook notation as MathML (jeloles; null otherwise).
self.onmessage = async ({ data }) => {
  if (data.tipus === 'modul') {
    modul_atvesz(data.modul);
    postMessage({ tipus: 'betoltve' });
    return;
  }
  if (data.tipus === 'javitas') {
    javitas(data);
    return;
  }
  const { azonosito, sorok } = data;
  const bajtok = new Uint8Array(data.bajtok);
  try {
    const eleje = performance.now();
    const nyom = zarojelek(elso_sor(bajtok)) <= NYOM_LEGFELJEBB;
    const m = await peldany(gyar, await leforditott);
    const e = futtat(m, bajtok, nyom ? NYOMKOVETES.json : NYOMKOVETES.nincs, sorok);
    const ido = performance.now() - eleje;
    let nyomkovetes = null;
    if (nyom) {
      nyomkovetes = JSON.parse(new TextDecoder().decode(e.konzol));
      const { fa, rejtett } = rajzolhato(nyomkovetes.fa);
      nyomkovetes.fa = fa;
      nyomkovetes.rejtett = rejtett;
      fejlecekkel(m, fa);
    }
    // Only an expression read has a tree; a line too long for a trace is
    // shown without the textbook notation too.
    const mathml = nyom && nyomkovetes.fa ? jeloles(m, bajtok, 'mathml') : null;
    postMessage(
      {
        tipus: 'kesz',
        azonosito,
        kod: e.kod,
        kimenet: e.kimenet,
        konzol: e.konzol,
        hibakonzol: e.hibakonzol,
        hiba_pozicio: e.hiba_pozicio,
        nyom,
        nyomkovetes,
        jeloles: mathml,
        ido,
      },
      [e.kimenet.buffer, e.konzol.buffer, e.hibakonzol.buffer],
    );
  } catch (hiba) {
    // The module stopped (for example out of the browser's memory outside
    // the program's reach): the instance is dropped with its memory.
    postMessage({ tipus: 'hiba', azonosito, szoveg: String(hiba && hiba.message ? hiba.message : hiba) });
  }
};

// A message { tipus: 'javitas', azonosito, feladat, valaszok, forma }
// grades the answers against the task (modul.js javit; the report in the
// form asked, the text report by default); the answer carries the exit
// status, the report's bytes and the message of an unusable task.
async function javitas({ azonosito, feladat, valaszok, forma }) {
  try {
    const m = await peldany(gyar, await leforditott);
    const e = javit(m, feladat, valaszok, forma ?? 'text');
    postMessage({ tipus: 'javitas_kesz', azonosito, kod: e.kod, jelentes: e.jelentes, uzenet: e.uzenet }, [
      e.jelentes.buffer,
    ]);
  } catch (hiba) {
    postMessage({ tipus: 'javitas_kesz', azonosito, kod: -1, uzenet: String(hiba && hiba.message ? hiba.message : hiba) });
  }
}
