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
// (the warnings, one line each), and the 1-based byte position in the
// expression of an expression error (null for any other end).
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
    hiba_pozicio: (m._relalg_hiba_pozicio() >>> 0) || null,
  };
}

// Grades answers against a task in the instance `m`, through the console's
// own grading (relalg --grade). `feladat` holds the task's texts (strings
// or Uint8Arrays): { beallitasok, megoldas, rejtett: [[nev, szoveg], ...] }
// (beallitasok and rejtett optional); `valaszok` [{ ut, szoveg }], szoveg
// the answer's whole input (its line 1 is the expression) or null for one
// that could not be read; `forma` the report's: 'text', 'json', 'csv' or
// 'gradescope'. Returns { kod, jelentes, uzenet }: exit status 0 with the
// report's bytes, or 1 with the message of an unusable task.
export function javit(m, feladat, valaszok, forma = 'text') {
  const kodolo = new TextEncoder();
  const reszek = [];
  const mezo = (x) => {
    const b = typeof x === 'string' ? kodolo.encode(x) : x;
    reszek.push(kodolo.encode(`${b.length}:`), b);
  };
  const rejtett = feladat.rejtett ?? [];
  mezo(forma);
  mezo(feladat.beallitasok ?? '');
  mezo(feladat.megoldas);
  mezo(String(rejtett.length));
  for (const [nev, szoveg] of rejtett) {
    mezo(nev);
    mezo(szoveg);
  }
  for (const v of valaszok) {
    mezo(v.ut);
    if (v.szoveg === null || v.szoveg === undefined) mezo('0');
    else {
      mezo('1');
      mezo(v.szoveg);
    }
  }
  let hossz = 0;
  for (const r of reszek) hossz += r.length;
  const hely = m._malloc(Math.max(hossz, 1)) >>> 0;
  if (hely === 0) throw new Error('A feladat nem fér el a modul memóriájában.');
  let hol = hely;
  for (const r of reszek) {
    m.HEAPU8.set(r, hol);
    hol += r.length;
  }
  const kod = m._relalg_javit(hely, hossz);
  m._free(hely);
  const kiolvas = (mutato, n) => {
    const eleje = mutato >>> 0;
    return m.HEAPU8.slice(eleje, eleje + (n >>> 0));
  };
  return {
    kod,
    jelentes: kiolvas(m._relalg_kimenet(), m._relalg_kimenet_hossz()),
    uzenet: new TextDecoder().decode(kiolvas(m._relalg_konzol(), m._relalg_konzol_hossz())),
  };
}

// Bytes handed to one of the module's functions of one input; returns its
// result, the text it left, as bytes.
function szovegre(m, fuggveny, bemenet) {
  const hely = m._malloc(Math.max(bemenet.length, 1)) >>> 0;
  if (hely === 0) throw new Error('A bemenet nem fér el a modul memóriájában.');
  m.HEAPU8.set(bemenet, hely);
  const eredmeny = m[fuggveny](hely, bemenet.length);
  m._free(hely);
  const eleje = m._relalg_szoveg() >>> 0;
  return { eredmeny, szoveg: m.HEAPU8.slice(eleje, eleje + (m._relalg_szoveg_hossz() >>> 0)) };
}

// `bajtok` as UTF-8 text (bytes) in the trace's convention: every byte that
// is not part of valid UTF-8 as the character U+F700 + byte.
export function szovegge(m, bajtok) {
  return szovegre(m, '_relalg_utf8_szoveg', bajtok).szoveg;
}

// The header text "Name(col type, ...)" of a step's result in the trace.
export function fejlec(m, eredmeny) {
  const json = new TextEncoder().encode(JSON.stringify({ nev: eredmeny.nev, oszlopok: eredmeny.oszlopok }));
  const { eredmeny: jo, szoveg } = szovegre(m, '_relalg_fejlec', json);
  if (!jo) throw new Error('A lépés eredménye nem olvasható.');
  return new TextDecoder('utf-8', { ignoreBOM: true }).decode(szoveg);
}

// The text one of the module's functions without input left.
function hagyott_szoveg(m, fuggveny) {
  m[fuggveny]();
  const eleje = m._relalg_szoveg() >>> 0;
  return new TextDecoder().decode(m.HEAPU8.slice(eleje, eleje + (m._relalg_szoveg_hossz() >>> 0)));
}

// The program's keywords: [{ szo, fajta }], fajta 'muvelet', 'hasonlitas'
// or 'osszekoto'.
export function kulcsszavak(m) {
  return hagyott_szoveg(m, '_relalg_kulcsszavak')
    .split('\n')
    .filter(Boolean)
    .map((sor) => {
      const [szo, fajta] = sor.split(' ');
      return { szo, fajta };
    });
}

// The textbook signs of the keywords, [{ jel, szo }], the further words of
// the textbook notation, [{ jel, szo }] (jel: the word, szo: its keyword),
// the sign the notation writers write for each keyword, [{ jel, szo }], and
// the SQL words, [{ szo, alak }] (alak: what the console's messages say to
// write), each in the order of the program's table: { jelek, szavak, kiirt,
// sql }.
export function jelolesek(m) {
  return JSON.parse(hagyott_szoveg(m, '_relalg_jelolesek'));
}

// Line 1's expression of the input `bemenet` (Uint8Array), its named steps
// included, written in the notation `mod` ('mathml', 'textbook', 'latex' or
// 'function'), as relalg --notation writes it, without a line end: the
// text, or null when the input or the expression does not read (the run's
// message says why).
export function jeloles(m, bemenet, mod = 'mathml') {
  const kodolt = new TextEncoder().encode(`${mod}\0`);
  const hely = m._malloc(Math.max(bemenet.length, 1)) >>> 0;
  const mod_hely = m._malloc(kodolt.length) >>> 0;
  if (hely === 0 || mod_hely === 0) throw new Error('A bemenet nem fér el a modul memóriájában.');
  m.HEAPU8.set(bemenet, hely);
  m.HEAPU8.set(kodolt, mod_hely);
  const jo = m._relalg_jeloles(hely, bemenet.length, mod_hely);
  m._free(hely);
  m._free(mod_hely);
  if (!jo) return null;
  const eleje = m._relalg_szoveg() >>> 0;
  return new TextDecoder().decode(m.HEAPU8.slice(eleje, eleje + (m._relalg_szoveg_hossz() >>> 0)));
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
