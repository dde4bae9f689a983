// The core's run in a Web Worker, so that the page never freezes: the roster file goes in and is
// read there; the boxes' texts and the two files' bytes come back, untouched. The worker starts
// with the page, so its module is fetched while the page loads. An error whose engine is true means
// the module itself could not be loaded or started; one whose stopped is true, that the user
// stopped the run. A stopped run, and one that left the module holding much memory, end with a
// new worker, which gives the memory back.
const kMemoryKept = 256 * 1024 * 1024;
const pending = new Map();
let nextId = 1;
let broken = null;
let worker = null;

function startWorker() {
  worker = new Worker(new URL('worker.js', import.meta.url));
  worker.addEventListener('message', ({ data }) => {
    const request = pending.get(data.id);
    pending.delete(data.id);
    if (data.failure) request.reject(Object.assign(new Error(data.failure), { engine: Boolean(data.engine) }));
    else request.resolve(data);
  });
  worker.addEventListener('error', (event) => {
    event.preventDefault();
    broken = Object.assign(new Error(event.message || 'The WebAssembly module could not be loaded'), { engine: true });
    for (const request of pending.values()) request.reject(broken);
    pending.clear();
  });
}

function restartWorker(reason) {
  worker.terminate();
  for (const request of pending.values()) request.reject(reason);
  pending.clear();
  startWorker();
}

startWorker();

function ask(request, transfer = []) {
  if (broken) return Promise.reject(broken);
  return new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    worker.postMessage({ id, ...request }, transfer);
  });
}

// The names the core uses and the roster's format: { roster, files: [result report, battle log],
// format: { file, lines, mark, slots, colon, longestName, skills: [{ letter, name }] } }.
export const fileNames = ask({ kind: 'names' });

// Runs the run button's command on the roster file, a File or a Blob (null: there is no roster
// file), which the worker reads where it is. Resolves to { boxes: [{ text, error, kind }], files:
// [{ name, bytes }] or null when the run wrote none }; a box's kind names which of the program's
// boxes it is (see PelmoraBoxKind).
export async function runRoster(roster) {
  const answer = await ask({ kind: 'run', roster });
  if (!answer.files && answer.memory > kMemoryKept) restartWorker(new Error('restarted'));
  return answer;
}

// Stops the run in progress: its runRoster rejects with an error whose stopped is true.
export function stopRun() {
  restartWorker(Object.assign(new Error('stopped'), { stopped: true }));
}

// The core's reading of two files into the results view's model. files: two ArrayBuffers in
// either order, handed to the worker and given back in the answer's files; or null for the last
// run's own files, which the worker still holds. Resolves to the model's parts: { refusal, match,
// total } for files that are not one run's pair, otherwise { encoding, lineEnd, report (which
// file was the report), marks: [{ kind, text }], characters: [{ number, name, skillArea, wins,
// losses }], ranking, matchCount, cells: Uint8Array of each character's marks against every
// other, as indexes into marks, matches: Int32Array of five numbers a match (offset, length,
// first, second, winner) }.
export function readResults(files = null) {
  return files ? ask({ kind: 'read', files }, files) : ask({ kind: 'readRun' });
}

// What a run would say of each line of the text, a roster as the editor holds it: { encoding,
// lineCount, limit, lines: [{ number, message, kind, column } or { number, summary }] } (empty
// lines left out).
export function checkRoster(text) {
  return ask({ kind: 'check', text });
}

// A roster file's bytes as the line reader reads its lines, decoded by the program's rule: { text
// (lines joined by LF), encoding ('utf-8' or 'shift_jis'), loneCarriageReturns (dropped),
// endedAtMark (a Ctrl-Z ended it) }.
export function decodeRoster(bytes) {
  return ask({ kind: 'decode', bytes });
}

// Text as the Shift_JIS bytes of a roster saved so (an ArrayBuffer), or null when it holds a
// character Shift_JIS lacks.
export async function encodeShiftJis(text) {
  return (await ask({ kind: 'encode', text })).bytes;
}

// A roster file's compact code (bytes: an ArrayBuffer), or null where it cannot have one.
export async function rosterCode(bytes) {
  return (await ask({ kind: 'rosterCode', bytes }, [bytes])).bytes;
}

// The roster file a compact code stands for, or null where it is not a roster's code.
export async function rosterFromCode(bytes) {
  return (await ask({ kind: 'rosterFromCode', bytes }, [bytes])).bytes;
}

// Whether a file begins as a result report does; bytes: its first bytes, an ArrayBuffer.
export async function isResultReport(bytes) {
  return (await ask({ kind: 'isReport', bytes }, [bytes])).report;
}

// The error box's text for an error the page met itself, by the program's own rule.
export async function errorBoxText(message) {
  return (await ask({ kind: 'errorBoxText', message })).text;
}
