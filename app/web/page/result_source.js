// Where the results view's two files come from: the run just made, or the two files of a run of
// the desktop program, picked or dropped. Either way the core reads them, through the worker, into
// the view's model; the page keeps the battle log's bytes to decode the match it shows. Files that
// are not one run's pair give one message, above the view that was on show before; a run that
// wrote no files leaves no view, only why. The measure "pelmora-results-reading" is the reading,
// from the request to the model.
import { readResults } from './run_client.js';
import { showResults, showResultsMessage } from './results_view.js';
import { pageLanguage, words } from './words.js';

let names = null;

// The names the core gives its files: { files: [result report, battle log] }.
export function useFileNames(fileNames) {
  names = fileNames;
}

// Why the core refused a pair, in the page's words.
function refusalText({ refusal, match, total }) {
  const reasons = {
    report: () => words.noReport(names.files[0]),
    encodings: () => words.encodings,
    cut: () => words.cut(match, total, pageLanguage),
    other: () => words.otherMatch(match, pageLanguage),
    winner: () => words.otherWinner(match, pageLanguage),
    extra: () => words.extra,
  };
  return reasons[refusal]();
}

// The view's model: the core's answer, and the log's bytes for the lines of a match. A match is
// found by its sides in the core's match index.
function modelOf(answer, logBytes) {
  const { characters, ranking, marks, cells, matches, matchCount, matchFields, encoding, lineEnd } = answer;
  const count = characters.length;
  const numbers = new Int32Array(count * count).fill(-1);
  for (let k = 0; k < matchCount; ++k) {
    const [first, second] = matches.subarray(k * matchFields + 2, k * matchFields + 4);
    numbers[first * count + second] = k;
    numbers[second * count + first] = k;
  }
  const decoder = new TextDecoder(encoding);
  return {
    characters,
    ranking,
    matchCount,
    // The mark of i against j: { kind: 'win', 'loss' or 'own', text }.
    mark: (i, j) => marks[cells[i * count + j]],
    matchNumber: (i, j) => numbers[i * count + j],
    // The lines of the match of i and j, exactly as the log holds them, its last empty line too.
    matchLines(i, j) {
      const [offset, length] = matches.subarray(numbers[i * count + j] * matchFields);
      return decoder.decode(logBytes.subarray(offset, offset + length - lineEnd.length)).split(lineEnd);
    },
  };
}

// Reads the files (null: the last run's) and shows their view, or why they cannot be shown.
// source(answer) says where they come from; logOf(answer) gives the battle log's bytes. Files the
// user gave that are refused leave the view on show as it was.
async function show(files, source, logOf) {
  performance.mark('pelmora-results-read');
  const keepView = files !== null;
  let answer;
  try {
    answer = await readResults(files);
  } catch (error) {
    showResultsMessage(words.notAPair(words.unreadable(String(error?.message || error))), keepView);
    return false;
  }
  if (answer.refusal) {
    showResultsMessage(words.notAPair(refusalText(answer)), keepView);
    return false;
  }
  const model = modelOf(answer, new Uint8Array(logOf(answer)));
  performance.measure('pelmora-results-reading', 'pelmora-results-read');
  showResults(model, source(answer));
  return true;
}

// The files of the run of the roster named by label, as the core wrote them: [{ name, bytes }] in
// the core's order. The core still holds its own copy, which it reads.
export async function showRunResults(files, label) {
  const shown = await show(null, () => words.fromRun(label), () => files[1].bytes);
  if (shown) {
    const measure = () => performance.measure('pelmora-results', 'pelmora-run-end', 'pelmora-results-shown');
    document.addEventListener('pelmora-results-shown', measure, { once: true });
  }
  return shown;
}

// A run of the roster named by label that wrote no files: no view, and the boxes that say why (or
// why, where no box said it).
export function showRunStopped(label, boxes, why = '') {
  showResultsMessage(words.runStopped(label, boxes.map((box) => box.text).join(' ') || why));
}

// Something dropped that the page does not take: the message, and the view stays.
export function showDropRefused(text) {
  showResultsMessage(text, true);
}

// Two files picked or dropped: the core takes the one that begins as a report does for the
// report, whatever its name (a browser may have renamed a download), and the other for the log.
export async function openResultFiles(fileList) {
  const files = [...fileList];
  if (files.length !== 2) {
    showResultsMessage(words.notAPair(words.needBoth(...names.files)), true);
    return false;
  }
  let contents;
  try {
    contents = await Promise.all(files.map((file) => file.arrayBuffer()));
  } catch (error) {
    showResultsMessage(words.notAPair(words.unreadable(String(error?.message || error))), true);
    return false;
  }
  const source = ({ report }) => words.fromFiles(files[report].name, files[1 - report].name);
  return show(contents, source, ({ report, files: given }) => given[1 - report]);
}
