// The worker that holds the core's WebAssembly module and answers the page, one request at a
// time: the names of the files and the roster's format, a run, a check of a roster's text, a
// roster's decoding and encoding by the program's rules, whether a file begins as a result report, a read of two files into the results view's model, the text of an error box. When the
// module cannot be had (a site without it, or a broken one), every answer says so with
// engine: true.
let ready;
try {
  importScripts('pelmora.js');
  ready = PelmoraModule();
} catch (error) {
  ready = Promise.reject(error);
}
ready.catch(() => {});

function names(core) {
  return {
    roster: core.UTF8ToString(core._PelmoraRosterFileName()),
    files: [0, 1].map((file) => core.UTF8ToString(core._PelmoraFileName(file))),
    format: JSON.parse(core.UTF8ToString(core._PelmoraRosterFormat())),
  };
}

function copyOut(core, pointer, size) {
  return core.HEAPU8.slice(pointer, pointer + size).buffer;
}

// The roster file's place in the module's file system while a run reads it.
const kRosterFolder = '/roster-in';
const kRosterBlob = 'roster';

// Runs the command on a roster (a File or a Blob; null: there is no roster file). The file is
// mounted in the module's file system and read there as the core reads any roster, block by block,
// so only what the core keeps of it enters the module's memory.
function runRoster(core, roster) {
  if (!roster) return core._PelmoraRun(0, -1);
  core.FS.mkdirTree(kRosterFolder);
  core.FS.mount(core.FS.filesystems.WORKERFS, { blobs: [{ name: kRosterBlob, data: roster }] }, kRosterFolder);
  const path = `${kRosterFolder}/${kRosterBlob}`;
  const size = core.lengthBytesUTF8(path) + 1;
  const pointer = core._malloc(size);
  try {
    core.stringToUTF8(path, pointer, size);
    return core._PelmoraRunFile(pointer);
  } finally {
    core._free(pointer);
    core.FS.unmount(kRosterFolder);
  }
}

function run(core, roster) {
  const start = performance.now();
  const count = runRoster(core, roster);
  const runMs = performance.now() - start;
  const boxes = [];
  for (let index = 0; index < count; ++index) {
    boxes.push({
      text: core.UTF8ToString(core._PelmoraBoxText(index)),
      error: core._PelmoraBoxIsError(index) !== 0,
      kind: core.UTF8ToString(core._PelmoraBoxKind(index)),
    });
  }
  let files = null;
  if (core._PelmoraFilesWritten()) {
    const fileNames = names(core).files;
    files = fileNames.map((name, file) => ({
      name,
      bytes: copyOut(core, core._PelmoraFileBytes(file), core._PelmoraFileSize(file)),
    }));
  }
  return { boxes, files, runMs };
}

// The core's model of the files read last: its JSON, and for a pair of one run the table's marks
// and the match index copied out of the module's memory.
function resultsAnswer(core, read) {
  const answer = JSON.parse(core.UTF8ToString(core._PelmoraResultsJson()));
  if (!read) return answer;
  const count = answer.characters.length;
  const marks = core._PelmoraResultsMarks();
  answer.cells = core.HEAPU8.slice(marks, marks + count * count);
  const matches = core._PelmoraResultsMatches() / Int32Array.BYTES_PER_ELEMENT;
  answer.matches = core.HEAP32.slice(matches, matches + answer.matchCount * answer.matchFields);
  return answer;
}

// The files of the last run, still in the module's memory, which they then leave.
function readRunResults(core) {
  const read = core._PelmoraReadRunResults() !== 0;
  core._PelmoraReleaseFiles();
  return resultsAnswer(core, read);
}

// Two files the user gave, in either order: their bytes are copied into the module's memory for
// the read and go back to the page untouched.
function readResults(core, files) {
  const pointers = files.map((bytes) => {
    const pointer = core._malloc(Math.max(bytes.byteLength, 1));
    core.HEAPU8.set(new Uint8Array(bytes), pointer);
    return pointer;
  });
  try {
    const read = core._PelmoraReadResults(pointers[0], files[0].byteLength, pointers[1], files[1].byteLength) !== 0;
    return { ...resultsAnswer(core, read), files };
  } finally {
    for (const pointer of pointers) core._free(pointer);
  }
}

// Whether a file's first bytes are those of a result report.
function isReport(core, bytes) {
  const pointer = core._malloc(Math.max(bytes.byteLength, 1));
  core.HEAPU8.set(new Uint8Array(bytes), pointer);
  const report = core._PelmoraBeginsAsReport(pointer, bytes.byteLength) !== 0;
  core._free(pointer);
  return { report };
}

// Bytes into the module's memory for a call, freed after it.
function withBytes(core, bytes, call) {
  const pointer = core._malloc(Math.max(bytes.byteLength, 1));
  core.HEAPU8.set(bytes, pointer);
  try {
    return call(pointer, bytes.byteLength);
  } finally {
    core._free(pointer);
  }
}

const utf8 = new TextEncoder();

// The editor's text checked as a roster: what a run would say of each line.
function checkRoster(core, text) {
  return JSON.parse(core.UTF8ToString(withBytes(core, utf8.encode(text), (pointer, size) => core._PelmoraCheckRoster(pointer, size))));
}

// A roster file's bytes as text, by the program's rule.
function decodeRoster(core, bytes) {
  const size = withBytes(core, new Uint8Array(bytes), (pointer, length) => core._PelmoraDecodeRoster(pointer, length));
  const address = core._PelmoraConvertedBytes();
  return {
    text: new TextDecoder().decode(core.HEAPU8.subarray(address, address + size)),
    encoding: core._PelmoraDecodedAsUtf8() ? 'utf-8' : 'shift_jis',
    loneCarriageReturns: core._PelmoraDecodedLoneCarriageReturns(),
    endedAtMark: core._PelmoraDecodedEndedAtMark() !== 0,
  };
}

// Bytes turned by the core into other bytes (text into Shift_JIS, a roster into its compact code
// or back): the bytes, or null where the core gives none.
function converted(core, bytes, convert) {
  const size = withBytes(core, new Uint8Array(bytes), convert);
  if (size < 0) return { bytes: null };
  const address = core._PelmoraConvertedBytes();
  return { bytes: core.HEAPU8.slice(address, address + size).buffer };
}

function errorBoxText(core, message) {
  const size = core.lengthBytesUTF8(message) + 1;
  const pointer = core._malloc(size);
  core.stringToUTF8(message, pointer, size);
  const text = core.UTF8ToString(core._PelmoraErrorBoxText(pointer));
  core._free(pointer);
  return { text };
}

self.addEventListener('message', async ({ data }) => {
  const { id } = data;
  let core;
  try {
    core = await ready;
  } catch (error) {
    self.postMessage({ id, failure: String(error?.message ?? error), engine: true });
    return;
  }
  try {
    if (data.kind === 'names') {
      self.postMessage({ id, ...names(core) });
    } else if (data.kind === 'run') {
      const answer = run(core, data.roster);
      answer.memory = core.HEAPU8.length;
      const transfer = answer.files ? answer.files.map((file) => file.bytes) : [];
      self.postMessage({ id, ...answer }, transfer);
    } else if (data.kind === 'readRun') {
      const answer = readRunResults(core);
      self.postMessage({ id, ...answer }, answer.cells ? [answer.cells.buffer, answer.matches.buffer] : []);
    } else if (data.kind === 'read') {
      const answer = readResults(core, data.files);
      const arrays = answer.cells ? [answer.cells.buffer, answer.matches.buffer] : [];
      self.postMessage({ id, ...answer }, [...arrays, ...answer.files]);
    } else if (data.kind === 'check') {
      self.postMessage({ id, ...checkRoster(core, data.text) });
    } else if (data.kind === 'decode') {
      self.postMessage({ id, ...decodeRoster(core, data.bytes) });
    } else if (data.kind === 'encode') {
      const answer = converted(core, utf8.encode(data.text), core._PelmoraEncodeShiftJis);
      self.postMessage({ id, ...answer }, answer.bytes ? [answer.bytes] : []);
    } else if (data.kind === 'rosterCode' || data.kind === 'rosterFromCode') {
      const answer = converted(core, data.bytes, data.kind === 'rosterCode' ? core._PelmoraRosterCode : core._PelmoraRosterFromCode);
      self.postMessage({ id, ...answer }, answer.bytes ? [answer.bytes] : []);
    } else if (data.kind === 'isReport') {
      self.postMessage({ id, ...isReport(core, data.bytes) });
    } else if (data.kind === 'errorBoxText') {
      self.postMessage({ id, ...errorBoxText(core, data.message) });
    }
  } catch (error) {
    self.postMessage({ id, failure: String(error?.message ?? error) });
  }
});
