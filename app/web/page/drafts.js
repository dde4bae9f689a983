// The editor's text not yet saved, kept in the browser (IndexedDB) so that a reload or a crash
// loses nothing: one draft, with the roster's name and when it was kept.
const kDatabase = 'pelmora-simulator-drafts';
const kStore = 'drafts';
const kKey = 'editor';

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(kDatabase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function inStore(mode, action) {
  const database = await openDatabase();
  try {
    return await new Promise((resolve, reject) => {
      const request = action(database.transaction(kStore, mode).objectStore(kStore));
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  } finally {
    database.close();
  }
}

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
