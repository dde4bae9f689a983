// The roster where no folder is used: the file the user picked or dropped, read again at every
// run, or the sample roster until then. The sample is fetched with the page's own files.
let chosenFile = null;
let sampleBytes = null;

export async function loadSample() {
  const response = await fetch(new URL('sample-roster.txt', import.meta.url));
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
  sampleBytes = new Uint8Array(await response.arrayBuffer());
}

export function sample() {
  return sampleBytes;
}

export function useFile(file) {
  chosenFile = file;
}

// The chosen file's name, or null while the sample is in use.
export function chosenName() {
  return chosenFile ? chosenFile.name : null;
}

// The roster file: the chosen one, which the run reads where it is, or the sample's bytes.
export function rosterFile() {
  return chosenFile ?? new Blob([sampleBytes]);
}
