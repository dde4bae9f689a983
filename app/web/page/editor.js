// The roster editor: a plain textarea with line numbers beside it, checked by the core as it is
// typed. A roster file opens in it as the program reads it (its lines through the core's line
// reader, decoded by the program's rule), and the editor remembers the file's encoding and line
// ends; a file far larger than a roster can be stays a file, run as it is. Every problem stands on
// its line at once: the program's message, the line and column at fault, and what it means; each
// good line's character is listed under them (drawn while the list is open), and shown for the
// caret's line. A toolbar inserts the marks, the skill letters
// and the colon at the caret (undo takes an insertion back). Nothing is checked while an input
// method is composing. With the live option, every text without a problem is handed on to be run
// (the event "pelmora-roster-ready", whose detail.editedAt is when the text changed). The measure
// "pelmora-check" times each check, from the text to its problems shown.
import { forgetDraft, keepDraft, keptDraft } from './drafts.js';
import { checkRoster, decodeRoster, encodeShiftJis } from './run_client.js';
import { pageLanguage, words } from './words.js';

// Past this a file is not a roster anyone wrote by hand: it is run as a file, not edited.
const kLargestEdited = 1024 * 1024;

const element = (id) => document.getElementById(id);
const textArea = element('RosterText');
const numbers = element('LineNumbers');

let format = null;
// What the editor holds: { name, encoding, lineEnd, file (the bytes opened, a Blob), text (as
// opened), large (a file not put into the editor) }.
let source = null;
let problems = [];
let lastCheck = null;
let composing = false;
let checking = null;
let checkAgain = false;
// When the text last changed, for the time from a key press to a live run's results.
let editedAt = 0;
// Text changed and not saved since (downloaded, or written into the folder) is kept as a draft.
let unsaved = false;
let keeping = null;
const kKeepAfterMs = 300;

const characters = (text) => Array.from(text);

// The editor's lines as the program will read them.
function editorLines() {
  return textArea.value.split('\n');
}

// The numbers are drawn again only when the lines or their problems change, which most key
// presses do not.
let numbersShown = '';
function showNumbers(lineCount, badLines) {
  const key = `${lineCount}:${[...badLines].join()}`;
  numbers.scrollTop = textArea.scrollTop;
  if (key === numbersShown) return;
  numbersShown = key;
  // The numbers between two lines at fault are one text: ten thousand lines are a few nodes.
  const shown = [];
  let run = '';
  for (let number = 1; number <= lineCount; ++number) {
    if (!badLines.has(number)) {
      run += `${number}\n`;
      continue;
    }
    if (run) shown.push(run);
    run = '';
    const item = document.createElement('span');
    item.textContent = String(number);
    item.className = 'bad';
    shown.push(item, '\n');
  }
  // Room below the last number, so that the numbers scroll as far as the text does.
  shown.push(`${run}\n\n`);
  numbers.replaceChildren(...shown);
  numbers.scrollTop = textArea.scrollTop;
}

// What a problem means, in the page's words, from the line's own text.
function meaningOf(problem, line) {
  const at = characters(line)[problem.column - 1];
  return words.problemMeaning?.(problem.kind, problem.column, at, format) ?? '';
}

function caretLine() {
  return textArea.value.slice(0, textArea.selectionStart).split('\n').length;
}

// The caret's line: its marks and letters so far, which the core's check gives as the characters
// before the first at fault (all of them on a good line, none on an empty one), and its character
// where it is a good one.
function showCaretLine() {
  const number = caretLine();
  const checked = lastCheck?.lines.find((entry) => entry.number === number);
  const count = checked?.summary ? format.slots : checked?.message ? Math.min(checked.column - 1, format.slots) : 0;
  element('CaretCount').textContent = words.caretCount(number, count, format.slots, checked?.summary ?? null);
}

let problemsShown = '';
function showProblems(check) {
  const lines = editorLines();
  problems = check.lines.filter((entry) => entry.message).map((entry) => ({ ...entry, line: entry.number }));
  const extra = check.lineCount - check.limit;
  // The list is drawn again only when a problem, or the text of a line at fault, changes.
  const key = JSON.stringify([extra, problems.map((problem) => [problem.line, problem.column, problem.message, lines[problem.line - 1]])]);
  showCaretLine();
  showNumbers(lines.length, new Set(problems.map((problem) => problem.line)));
  if (key === problemsShown) return;
  problemsShown = key;
  const list = element('Problems');
  const items = problems.map((problem) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    const where = document.createElement('span');
    where.className = 'where';
    where.textContent = words.problemPlace(problem.line, problem.column, pageLanguage);
    const message = document.createElement('span');
    message.className = 'message';
    message.lang = 'ja';
    message.textContent = problem.message;
    const meaning = document.createElement('span');
    meaning.className = 'meaning';
    meaning.textContent = meaningOf(problem, lines[problem.line - 1] ?? '');
    button.append(where, message, meaning);
    button.addEventListener('click', () => goTo(problem));
    item.append(button);
    return item;
  });
  if (extra > 0) {
    const item = document.createElement('li');
    item.className = 'too-many';
    item.textContent = words.tooManyLines(check.lineCount, check.limit, extra);
    items.unshift(item);
  }
  list.replaceChildren(...items);
  const count = problems.length + (extra > 0 ? 1 : 0);
  element('ProblemCount').textContent = words.problemCount(count);
  element('NextProblem').disabled = problems.length === 0;
}

// Each good line's character, as the program will read it, drawn while the list is open and
// only when a character changes.
let charactersShown = '';
function showLineCharacters(check) {
  const good = check.lines.filter((entry) => entry.summary);
  element('LineCharactersSummary').textContent = words.lineCharacters(good.length);
  const details = element('LineCharacters');
  const key = JSON.stringify(good);
  if (!details.open || key === charactersShown) return;
  charactersShown = key;
  element('LineCharacterList').replaceChildren(
    ...good.map((entry) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      const where = document.createElement('span');
      where.className = 'where';
      where.textContent = words.linePlace(entry.number, pageLanguage);
      const summary = document.createElement('span');
      summary.lang = 'ja';
      summary.textContent = entry.summary;
      button.append(where, summary);
      button.addEventListener('click', () => goTo({ line: entry.number, column: 0 }));
      item.append(button);
      return item;
    }),
  );
}

// Checks the text now, or once the check under way has answered.
async function check() {
  if (composing || !format) return;
  if (checking) {
    checkAgain = true;
    return;
  }
  performance.mark('pelmora-check-start');
  checking = checkRoster(textArea.value);
  try {
    lastCheck = await checking;
    showProblems(lastCheck);
    showLineCharacters(lastCheck);
    performance.measure('pelmora-check', 'pelmora-check-start');
    // With the live option, a roster without a problem is run again at once.
    if (element('LiveRun').checked && problems.length === 0 && lastCheck.lineCount <= lastCheck.limit && editedAt > 0) {
      document.dispatchEvent(new CustomEvent('pelmora-roster-ready', { detail: { editedAt } }));
    }
  } finally {
    checking = null;
  }
  if (checkAgain) {
    checkAgain = false;
    check();
  }
}

// Selects the character at fault of a problem (column 0: puts the caret at its line's start) and
// scrolls it into view.
function goTo(problem) {
  const lines = editorLines();
  let offset = 0;
  for (let index = 0; index < problem.line - 1; ++index) offset += lines[index].length + 1;
  const before = characters(lines[problem.line - 1] ?? '').slice(0, Math.max(0, problem.column - 1)).join('');
  const at = characters(lines[problem.line - 1] ?? '')[problem.column - 1] ?? '';
  textArea.focus();
  textArea.setSelectionRange(offset + before.length, offset + before.length + at.length);
  const lineHeight = Number.parseFloat(getComputedStyle(textArea).lineHeight) || 20;
  const top = (problem.line - 1) * lineHeight;
  if (top < textArea.scrollTop || top + lineHeight > textArea.scrollTop + textArea.clientHeight) {
    textArea.scrollTop = Math.max(0, top - textArea.clientHeight / 2);
  }
  numbers.scrollTop = textArea.scrollTop;
  showCaretLine();
}

// The next problem after the caret's line, or the first.
function nextProblem() {
  if (problems.length === 0) return;
  const from = caretLine();
  goTo(problems.find((problem) => problem.line > from) ?? problems[0]);
}

// Inserts text at the caret as typing would, so that undo takes it back.
function insertAtCaret(text) {
  textArea.focus();
  if (!document.execCommand('insertText', false, text)) textArea.setRangeText(text, textArea.selectionStart, textArea.selectionEnd, 'end');
  textArea.dispatchEvent(new Event('input'));
}

function buildToolbar() {
  const toolbar = element('EditorToolbar');
  toolbar.setAttribute('aria-label', words.toolbar);
  const entries = [
    { text: format.mark, label: words.markButton(format.mark) },
    ...format.skills.map((skill) => ({ text: skill.letter, label: words.skillButton(skill) })),
    { text: format.colon, label: words.colonButton(format.colon) },
  ];
  const buttons = entries.map(({ text, label }, k) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.title = label;
    button.setAttribute('aria-label', label);
    button.tabIndex = k === 0 ? 0 : -1;
    // The caret stays in the text while the button is pressed.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => insertAtCaret(text));
    return button;
  });
  toolbar.replaceChildren(...buttons);
  toolbar.addEventListener('keydown', (event) => {
    const at = buttons.indexOf(event.target);
    const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: buttons.length - 1 }[event.key];
    if (at < 0 || to === undefined) return;
    event.preventDefault();
    const next = buttons[(to + buttons.length) % buttons.length];
    buttons[at].tabIndex = -1;
    next.tabIndex = 0;
    next.focus();
  });
}

function showSource() {
  const notes = [];
  if (source.unreadable) notes.push(words.unreadableRoster(source.name));
  else if (source.large) notes.push(words.tooLargeToEdit(source.name, kLargestEdited));
  else notes.push(words.editing(source.name, source.encoding));
  if (source.loneCarriageReturns) notes.push(words.droppedCarriageReturns(source.loneCarriageReturns));
  if (source.endedAtMark) notes.push(words.endedAtMark);
  element('EditorSource').textContent = notes.join(' ');
  textArea.disabled = Boolean(source.large);
}

let opening = Promise.resolve();

// Opens a roster (a Blob, null for a new empty one) in the editor under name.
// A file that cannot be read is left to the run, which says so in the program's own box.
export function openInEditor(file, name) {
  opening = opening.then(() =>
    open(file, name).catch(() => {
      source = { name, file, large: true, unreadable: true };
      textArea.value = '';
      showSource();
    }),
  );
  return opening;
}

async function open(file, name) {
  unsaved = false;
  if (file && file.size > kLargestEdited) {
    source = { name, file, large: true };
    textArea.value = '';
  } else if (file) {
    const decoded = await decodeRoster(await file.arrayBuffer());
    source = { name, file, encoding: decoded.encoding, lineEnd: '\r\n', ...decoded };
    const head = new Uint8Array(await file.slice(0, 64 * 1024).arrayBuffer());
    const firstLineFeed = head.indexOf(10);
    if (firstLineFeed >= 0 && head[firstLineFeed - 1] !== 13) source.lineEnd = '\n';
    textArea.value = decoded.text;
  } else {
    source = { name, file: null, encoding: 'utf-8', lineEnd: '\r\n', text: '' };
    textArea.value = '';
  }
  showSource();
  await check();
}

// The roster as it would be saved: the file as opened while its text is unchanged (so every byte
// the program reads is the file's own), else the editor's lines with the file's line ends in its
// encoding. Resolves to a Blob, or null when the text holds a character Shift_JIS lacks and the
// roster is Shift_JIS (the check names it).
export async function editorRoster() {
  await opening;
  if (source.large || (source.file && textArea.value === source.text)) return source.file;
  const text = editorLines().join(source.lineEnd);
  if (source.encoding === 'utf-8') return new Blob([new TextEncoder().encode(text)]);
  const bytes = await encodeShiftJis(text);
  return bytes ? new Blob([bytes]) : null;
}

// Whether the file on disk is no longer the one opened (another program saved it since).
export async function changedSinceOpened(current) {
  await opening;
  return Boolean(current && source.file instanceof File && current.lastModified !== source.file.lastModified);
}

// The text is now the file's: what a later change is compared with.
export function savedAs(file) {
  source = { ...source, file, text: textArea.value };
}

// Whether the text differs from the roster as it was opened.
export async function editorChanged() {
  await opening;
  return !source.large && textArea.value !== source.text;
}

export function editorName() {
  return source?.name ?? null;
}

function keepText() {
  const kept = unsaved ? keepDraft({ name: source.name, encoding: source.encoding, lineEnd: source.lineEnd, text: textArea.value }) : forgetDraft();
  kept.catch(() => {});
}

// The text is saved as it stands: nothing is kept of it any more.
export function markSaved() {
  unsaved = false;
  clearTimeout(keeping);
  forgetDraft().catch(() => {});
}

// Offers back text kept from an earlier visit that was never saved.
async function offerDraft() {
  const draft = await keptDraft().catch(() => null);
  if (!draft || draft.text === textArea.value) return;
  const notice = element('DraftNotice');
  element('DraftText').textContent = words.draftKept(draft.name, new Date(draft.kept), pageLanguage);
  const restore = element('RestoreDraft');
  const discard = element('DiscardDraft');
  restore.textContent = words.restoreDraft;
  discard.textContent = words.discardDraft;
  notice.hidden = false;
  const done = () => {
    notice.hidden = true;
  };
  restore.onclick = async () => {
    done();
    await opening;
    source = { ...source, name: draft.name, encoding: draft.encoding ?? source.encoding, lineEnd: draft.lineEnd ?? source.lineEnd };
    textArea.value = draft.text;
    textArea.dispatchEvent(new Event('input'));
    showSource();
  };
  discard.onclick = () => {
    done();
    forgetDraft().catch(() => {});
  };
}

export function setUpEditor(rosterFormat) {
  format = rosterFormat;
  element('EditorHeading').textContent = words.editorHeading;
  element('RosterTextLabel').textContent = words.rosterText;
  element('NextProblem').textContent = words.nextProblem;
  element('NewRoster').textContent = words.newRoster;
  element('LiveRunText').textContent = words.liveRun;
  buildToolbar();
  textArea.addEventListener('compositionstart', () => {
    composing = true;
  });
  textArea.addEventListener('compositionend', () => {
    composing = false;
    check();
  });
  textArea.addEventListener('input', (event) => {
    editedAt = performance.now();
    unsaved = textArea.value !== source.text;
    clearTimeout(keeping);
    keeping = setTimeout(keepText, kKeepAfterMs);
    if (!event.isComposing) check();
  });
  // Leaving the page with unsaved text asks first.
  window.addEventListener('beforeunload', (event) => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });
  textArea.addEventListener('scroll', () => {
    numbers.scrollTop = textArea.scrollTop;
  });
  for (const type of ['click', 'keyup', 'select']) textArea.addEventListener(type, () => lastCheck && showCaretLine());
  element('NextProblem').addEventListener('click', nextProblem);
  element('LineCharacters').addEventListener('toggle', () => lastCheck && showLineCharacters(lastCheck));
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F8') return;
    event.preventDefault();
    nextProblem();
  });
  element('NewRoster').addEventListener('click', () => openInEditor(null, words.newRosterName));
  element('Editor').hidden = false;
  opening.then(offerDraft);
}
