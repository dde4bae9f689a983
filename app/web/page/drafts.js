// The editor's text not yet saved, kept in the browser (IndexedDB) so that a reload or a crash
// loses nothing: one draft, with the roster's name and when it was kept.
import { keptValues } from './kept_values.js';

const kDatabase = 'pelmora-simulator-drafts';
const kStore = 'drafts';
const kKey = 'editor';

const inStore = keptValues(kDatabase, kStore);

// Keeps { name, text, encoding, lineEnd }, with the time it was kept.
export function keepDraft(draft) {
  return inStore('readwrite', (store) => store.put({ ...draft, kept: Date.now() }, kKey));
}

// The draft kept, or null.
export async function keptDraft() {
  return (await inStore('readonly', (store) => store.get(kKey))) ?? null;
}

export function forgetDraft() {
  return inStore('readwrite', (store) => store.delete(kKey));
}
