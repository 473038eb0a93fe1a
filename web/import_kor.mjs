// The page's modules import in one direction: the entry (app.js, worker.js)
// on top, the state (oldal/allapot.js) and the shared code at the bottom.
// The bundler follows a circle without a word (a module then runs before
// the one it uses is ready), so the build looks for circles in the import
// graph the bundler itself resolved (its metafile) and fails on one.

// The circles among the files of an esbuild metafile's `inputs` (each file
// with the files it imports), each as its files in import order with the
// first one again at its end; packages (node_modules) are left out.
export function import_korok(metafile) {
  const sajat = (ut) => !ut.split(/[\\/]/).includes('node_modules');
  const szomszedok = new Map();
  for (const [ut, adat] of Object.entries(metafile.inputs)) {
    if (!sajat(ut)) continue;
    szomszedok.set(
      ut,
      adat.imports.map((i) => i.path).filter((cel) => sajat(cel) && cel in metafile.inputs),
    );
  }
  const korok = [];
  const kesz = new Set();
  const uton = [];
  const bejar = (ut) => {
    const hol = uton.indexOf(ut);
    if (hol >= 0) {
      korok.push([...uton.slice(hol), ut]);
      return;
    }
    if (kesz.has(ut)) return;
    uton.push(ut);
    for (const cel of szomszedok.get(ut) ?? []) bejar(cel);
    uton.pop();
    kesz.add(ut);
  };
  for (const ut of [...szomszedok.keys()].sort()) bejar(ut);
  return korok;
}
