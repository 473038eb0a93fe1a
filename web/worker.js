// The page's worker: runs the program off the page's thread, so that the
// page answers while a large input is evaluated. The loader and the module's
// bytes are bundled into this script, so nothing is fetched.
import gyar from 'relalg-betolto';
import wasm from 'relalg-wasm';

import { elso_sor } from './bajtok.js';
import { futtat, NYOM_LEGFELJEBB, NYOMKOVETES, peldany, zarojelek } from './modul.js';

const leforditott = WebAssembly.compile(wasm);

leforditott.then(
  () => postMessage({ tipus: 'betoltve' }),
  (hiba) => postMessage({ tipus: 'hiba', szoveg: `A modul nem töltődött be: ${hiba}` }),
);

// A message { azonosito, bajtok: ArrayBuffer, sorok } runs the input; the
// answer carries the exit status, the output file's bytes, the warnings'
// text and either the JSON trace (nyom: true) or the console text.
self.onmessage = async ({ data }) => {
  const { azonosito, sorok } = data;
  const bajtok = new Uint8Array(data.bajtok);
  try {
    const eleje = performance.now();
    const nyom = zarojelek(elso_sor(bajtok)) <= NYOM_LEGFELJEBB;
    const m = await peldany(gyar, await leforditott);
    const e = futtat(m, bajtok, nyom ? NYOMKOVETES.json : NYOMKOVETES.nincs, sorok);
    const ido = performance.now() - eleje;
    postMessage(
      {
        tipus: 'kesz',
        azonosito,
        kod: e.kod,
        kimenet: e.kimenet,
        konzol: e.konzol,
        hibakonzol: e.hibakonzol,
        nyom,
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
