// The trace's tree as the page draws it: the top of it only. The worker cuts
// the tree before it hands it to the page, so that what crosses between
// the two is small and shallow (the browser copies a message with a
// recursion of its own, which a tree of about a thousand levels already
// overflows), and only the boxes drawn get their header text.

// Boxes drawn at most, and levels below the top.
export const DOBOZ_LEGFELJEBB = 1500;
export const SZINT_LEGFELJEBB = 80;

// The number of nodes of the subtree of `cs` (in a tree cut by rajzolhato,
// those left out included), counted without recursion.
export function reszfa_merete(cs) {
  let n = 0;
  const verem = [cs];
  while (verem.length > 0) {
    const c = verem.pop();
    n += c.rejtett ?? 1;
    for (const gy of c.gyerekek || []) verem.push(gy);
  }
  return n;
}

// A copy of the trace's tree `fa` with the nodes drawn: in the order they
// are drawn (each node, then its children), the first DOBOZ_LEGFELJEBB
// nodes of at most SZINT_LEGFELJEBB levels below the top. Each subtree left
// out is one node in its place, { fajta, rejtett: its number of nodes },
// which the page draws as a box of that number. Returns { fa, rejtett }:
// the tree drawn and the number of nodes left out in all. The recursion is
// bounded by the levels kept.
export function rajzolhato(fa) {
  const szamlalo = { dobozok: 0, rejtett: 0 };
  const vag = (cs, szint) => {
    if (szamlalo.dobozok >= DOBOZ_LEGFELJEBB || szint > SZINT_LEGFELJEBB) {
      const n = reszfa_merete(cs);
      szamlalo.rejtett += n;
      return { fajta: cs.fajta, rejtett: n };
    }
    szamlalo.dobozok += 1;
    return { ...cs, gyerekek: (cs.gyerekek || []).map((gy) => vag(gy, szint + 1)) };
  };
  return { fa: fa ? vag(fa, 0) : fa, rejtett: szamlalo.rejtett };
}
