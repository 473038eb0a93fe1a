// The page's layout for a projector: one panel maximised, and the
// presentation mode (large type, the tree and the step table only); and
// what Esc closes.
import { $, allapot } from './allapot.js';
import { nagyitas, nagyitas_beallit } from './fa.js';
import { sugo_valt } from './sugo.js';

// Maximises the panel `id`, or gives back the four panels (null, or the
// panel already maximised).
export function panel_teljes(id) {
  const main = document.querySelector('main');
  const uj = id && main.dataset.teljes !== id ? id : null;
  if (uj) main.dataset.teljes = uj;
  else delete main.dataset.teljes;
  for (const g of document.querySelectorAll('button.teljes')) {
    const sajat = g.closest('section').id === uj;
    g.setAttribute('aria-pressed', String(sajat));
    g.textContent = sajat ? '⤡' : '⤢';
  }
}

export function kivetites(be = !document.body.classList.contains('kivetites')) {
  document.body.classList.toggle('kivetites', be);
  const g = $('kivetites');
  g.setAttribute('aria-pressed', String(be));
  g.textContent = be ? 'Kivetítés vége' : 'Kivetítés';
  if (be) {
    allapot.meret_kivetites_elott = nagyitas();
    panel_teljes(null);
    nagyitas_beallit(Math.max(1.5, allapot.meret_kivetites_elott));
  } else if (allapot.meret_kivetites_elott !== null) {
    nagyitas_beallit(allapot.meret_kivetites_elott);
    allapot.meret_kivetites_elott = null;
  }
}

export function elrendezes_figyel() {
  for (const g of document.querySelectorAll('button.teljes')) {
    g.addEventListener('click', () => panel_teljes(g.closest('section').id));
  }
  $('kivetites').addEventListener('click', () => kivetites());
  // Esc closes what was opened over the four panels, one at a time: the
  // presentation mode (which hides the help), the help, a panel maximised.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    if (document.body.classList.contains('kivetites')) kivetites(false);
    else if (!$('sugo').hidden) sugo_valt(false);
    else if (document.querySelector('main').dataset.teljes) panel_teljes(null);
  });
}
