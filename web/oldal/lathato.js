// Texts of the trace and of messages for display.
import { idegen_bajt } from '../bajtok.js';

// Carried bytes as \xHH.
export const lathato = (s) =>
  s.replace(/[\uf780-\uf7ff]/g, (c) => `\\x${idegen_bajt(c.charCodeAt(0)).toString(16).toUpperCase()}`);
export const rovid = (s, n) => (s.length > n ? `${s.slice(0, n)}…` : s);
