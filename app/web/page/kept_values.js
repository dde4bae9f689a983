// Values the page keeps in the browser between visits (IndexedDB): a database of one store, whose
// values are put, read and deleted by key.
function openDatabase(name, store) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(name, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(store);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// inStore(mode, action): opens the store, runs action(objectStore) and resolves to the result of
// the request it returns.
export function keptValues(name, store) {
  return async function inStore(mode, action) {
    const database = await openDatabase(name, store);
    try {
      return await new Promise((resolve, reject) => {
        const request = action(database.transaction(store, mode).objectStore(store));
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    } finally {
      database.close();
    }
  };
}
