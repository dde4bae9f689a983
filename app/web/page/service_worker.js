// Keeps the site's files, so that the page works with the network off after its first visit, one
// version at a time. The build gives the version and every file of it with its digest. A version
// is installed only when every file fetched matches its digest (a server that holds half of a new
// build keeps the old one in use). A file is fetched only when neither a version kept here nor the
// browser's cache holds it: a first visit transfers the site once, and an update only the files
// that changed. Once installed it takes over at
// once: a page loads only the files of its own version (their folder is named by it), so an open
// tab keeps working on the files it started with, which stay kept for as long as the version
// before; the page tells the user that a new version is ready.
const kVersion = '@SITE_VERSION@';
const kPrefix = 'pelmora-simulator-';
const kCache = `${kPrefix}${kVersion}`;
// The versions kept, oldest first, as a JSON list in a cache of their own.
const kVersions = `${kPrefix}versions`;
const kFiles = [
@SITE_FILES@];

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The files of the versions kept here, by their digests.
async function keptFiles() {
  const kept = new Map();
  for (const name of await caches.keys()) {
    if (!name.startsWith(kPrefix) || name === kVersions || name === kCache) continue;
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const response = await cache.match(request);
      // A new response with the same bytes: the one kept still carries its old address, which a
      // script would take for its own and load the rest of its old version from.
      const { status, statusText, headers } = response;
      kept.set(await digestOf(response), new Response(await response.blob(), { status, statusText, headers }));
    }
  }
  return kept;
}

// A file of this version: kept already, or from the browser's cache if it holds this very file,
// else from the network; anything else refuses the version.
async function fetchChecked(path, digest, kept) {
  if (kept.has(digest)) return kept.get(digest);
  for (const cache of ['force-cache', 'reload']) {
    const response = await fetch(path, { cache });
    if (response.ok && (await digestOf(response)) === digest) return response;
  }
  throw new Error(`${path} is not the file of version ${kVersion}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const kept = await keptFiles();
      const files = await Promise.all(kFiles.map(async ([path, digest]) => [path, await fetchChecked(path, digest, kept)]));
      const cache = await caches.open(kCache);
      await Promise.all(files.map(([path, response]) => cache.put(path, response)));
      await self.skipWaiting();
    })(),
  );
});

// Keeps this version and the one before it, for a tab that still uses that one.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const store = await caches.open(kVersions);
      const known = await store.match('versions');
      const versions = [...(known ? await known.json() : []).filter((version) => version !== kVersion), kVersion].slice(-2);
      await store.put('versions', new Response(JSON.stringify(versions)));
      const names = await caches.keys();
      const kept = new Set([kVersions, ...versions.map((version) => `${kPrefix}${version}`)]);
      await Promise.all(names.filter((name) => name.startsWith(kPrefix) && !kept.has(name)).map((name) => caches.delete(name)));
      await self.clients.claim();
    })(),
  );
});

// A page asks which version serves it, to say when a newer one has taken over.
self.addEventListener('message', (event) => {
  if (event.data === 'version') event.ports[0]?.postMessage(kVersion);
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      // The page itself is this version's; every other file is found by its address, which
      // names its version.
      const root = new URL('./', self.location).pathname;
      const page = request.mode === 'navigate' && [root, `${root}index.html`].includes(new URL(request.url).pathname);
      const kept = page ? await (await caches.open(kCache)).match('./') : await caches.match(request, { ignoreSearch: true });
      return kept ?? fetch(request);
    })(),
  );
});
