// One run of the program in the WebAssembly module, shared by the page's
// worker and the node tests, so that both go through the same code.
//
// `gyar` is the loader's factory (relalg.js), `leforditott` the compiled
// WebAssembly.Module. Every run gets a fresh instance: the memory a large
// run grew to is released with it, and no run sees what an earlier one left.

export const NYOMKOVETES = { nincs: 0, szoveg: 1, json: 2 };

export function peldany(gyar, leforditott) {
  return new Promise((kesz, hibas) => {
    gyar({
      // The loader would fetch relalg.wasm by itself, which fails under node
      // and from a folder; it gets the compiled module instead.
      instantiateWasm(importok, atvesz) {
        WebAssembly.instantiate(leforditott, importok).then((p) => atvesz(p, leforditott), hibas);
        return {};
      },
      print: () => {},
      printErr: () => {},
    }).then(kesz, hibas);
  });
}

// Runs `bemenet` (Uint8Array) through the instance `m`. Returns the exit
// status, the output file's bytes, the console text's bytes (the message
// line, or the trace when one is asked for) and the error stream's bytes
// (the warnings, one line each).
export function futtat(m, bemenet, nyomkovetes = NYOMKOVETES.nincs, sorok = 20) {
  const hely = m._malloc(Math.max(bemenet.length, 1)) >>> 0;
  if (hely === 0) throw new Error('A bemenet nem fér el a modul memóriájában.');
  m.HEAPU8.set(bemenet, hely);
  const kod = m._relalg_futtat(hely, bemenet.length, nyomkovetes, sorok);
  m._free(hely);
  // HEAPU8 is read again: memory growth during the run replaces it.
  const kiolvas = (mutato, hossz) => {
    const eleje = mutato >>> 0;
    return m.HEAPU8.slice(eleje, eleje + (hossz >>> 0));
  };
  return {
    kod,
    kimenet: kiolvas(m._relalg_kimenet(), m._relalg_kimenet_hossz()),
    konzol: kiolvas(m._relalg_konzol(), m._relalg_konzol_hossz()),
    hibakonzol: kiolvas(m._relalg_hibakonzol(), m._relalg_hibakonzol_hossz()),
  };
}

// The trace holds each step with its first rows, so its size grows with
// the number of steps. Beyond this many operators and conditions (one "("
// each) the page runs without it: its drawing shows 1,500 boxes at most.
export const NYOM_LEGFELJEBB = 10000;

export function zarojelek(kifejezes) {
  let n = 0;
  for (let i = 0; i < kifejezes.length; i++) if (kifejezes[i] === 0x28) n += 1;
  return n;
}
