// The page: a click on the run button reads the roster (from the chosen folder, or the picked or
// dropped file, or the sample), runs it in the worker, puts both files where the user finds them
// (into the folder, or the downloads) and shows the run's boxes. After every run that wrote its
// files, the event "pelmora-run" on the document carries them: event.detail.files is
// [{ name, bytes }] for the result report and the battle log, their bytes as the run wrote them.
// Below the window, the results view shows the files of the last run, or of a run of the desktop
// program whose two files were picked or dropped; a run that wrote none leaves none on show. Above
// it, an introduction says what the program does and what a roster line is, from the core's own
// format. The marks "pelmora-run-start" and "pelmora-run-end" time the run, the measure
// "pelmora-results" the way from its end to its view.
import { onRunClick, showBox, showBoxes } from './window.js';
import { errorBoxText, fileNames, isResultReport, runRoster, stopRun } from './run_client.js';
import { canOpenFolders, chooseFolder, forgetFolder, readRoster as readFolderRoster, rememberedFolder, writeFiles } from './folder.js';
import { chosenName, loadSample, sample, useFile } from './roster_file.js';
import { changedSinceOpened, editorChanged, editorName, editorRoster, markSaved, openInEditor, savedAs, setUpEditor } from './editor.js';
import { download, downloadAll } from './downloads.js';
import { pageLanguage, words } from './words.js';
import { openResultFiles, showDropRefused, showRunResults, showRunStopped, useFileNames } from './result_source.js';
import { openInView, openedInView } from './results_view.js';
import { canMakeLinks, kLongestLink, linkOf, readLink } from './link.js';

// The page's modules have started: the classic script's message about a page that cannot start
// stays away.
document.documentElement.dataset.started = 'true';

let folder = null;
let names = null;
// The editor holds the roster of the link the page was opened with.
let fromLink = false;
// The view shows a run of the editor's roster as it stands: a link may name what it has open.
let viewOfEditor = false;

function nextPaint() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

function reasonOf(error) {
  return String(error?.message || error?.name || error);
}

// The folder's roster in the editor; a folder without one starts a new roster.
async function openFolderRoster() {
  const file = await readFolderRoster(folder, names.roster);
  await openInEditor(file, names.roster);
}

function showSource() {
  const roster = names.roster;
  const line = document.getElementById('SourceLine');
  const note = document.getElementById('SourceNote');
  if (fromLink) {
    line.textContent = words.linkSource;
    note.textContent = words.linkSourceNote;
  } else if (folder) {
    line.textContent = words.folder(folder.name);
    note.textContent = words.folderNote(roster);
  } else if (chosenName()) {
    line.textContent = words.file(chosenName());
    note.textContent = words.fileNote;
  } else {
    line.textContent = words.sample(roster);
    note.textContent = words.sampleNote;
  }
}

// The editor's roster as the run takes it; a text that Shift_JIS cannot hold goes as UTF-8, so the
// run gives the program's own box for it.
async function runnableRoster() {
  return (await editorRoster()) ?? new Blob([new TextEncoder().encode(document.getElementById('RosterText').value)]);
}

// In a folder, the editor's roster is saved there first when it was changed, then read back. A
// roster that another program changed on disk since it was opened is replaced only when the user
// says so; undefined when the user keeps it, and nothing runs.
async function folderRoster() {
  if (await editorChanged()) {
    if ((await changedSinceOpened(await readFolderRoster(folder, names.roster))) && !window.confirm(words.changedOnDisk(names.roster))) return undefined;
    await writeFiles(folder, [{ name: names.roster, bytes: await runnableRoster() }]);
    markSaved();
    savedAs(await readFolderRoster(folder, names.roster));
  }
  return readFolderRoster(folder, names.roster);
}

// The roster a run reads, as the results name it.
function rosterLabel() {
  return folder || !chosenName() ? names.roster : chosenName();
}

// What a box of the program means, in the page's language where that is not Japanese (and for
// the few Japanese texts that say less than they mean).
function meaningOf(box) {
  return words.boxMeaning[box.kind]?.(names.format) ?? null;
}

// A run that has not answered after half a second says that it is working, and may be stopped.
const kWorkingAfterMs = 500;

async function runShowingWork(roster) {
  const status = document.getElementById('RunStatus');
  const shown = setTimeout(() => {
    status.hidden = false;
  }, kWorkingAfterMs);
  try {
    return await runRoster(roster);
  } finally {
    clearTimeout(shown);
    status.hidden = true;
  }
}

// One run at a time, whether a click or the editor asks for it: the worker reads a run's files
// after it, and nothing may run between.
let runs = Promise.resolve();
function oneAtATime(command) {
  const done = runs.then(command);
  runs = done.catch(() => {});
  return done;
}

// A live run of the editor's roster: its results and nothing else (no box, no download). The
// measure "pelmora-live" goes from the key press to the results shown.
let liveWanted = null;
function runLive({ detail }) {
  const first = liveWanted === null;
  liveWanted = detail.editedAt;
  if (!first) return;
  oneAtATime(async () => {
    const editedAt = liveWanted;
    liveWanted = null;
    const { files } = await runRoster(await runnableRoster());
    if (!files) return;
    performance.mark('pelmora-run-end');
    const shown = new Promise((resolve) => document.addEventListener('pelmora-results-shown', resolve, { once: true }));
    if (await showRunResults(files, editorName() ?? words.theSample)) {
      viewOfEditor = true;
      await shown;
      performance.measure('pelmora-live', { start: editedAt, end: performance.now() });
    }
  });
}

function run() {
  return oneAtATime(runNow);
}

async function runNow() {
  performance.mark('pelmora-run-start');
  const label = folder || chosenName() ? rosterLabel() : (editorName() ?? words.theSample);
  const roster = folder ? await folderRoster() : await runnableRoster();
  if (roster === undefined) return;
  let answer;
  try {
    answer = await runShowingWork(roster);
  } catch (error) {
    if (!error?.stopped) throw error;
    showRunStopped(label, [], words.stoppedByUser);
    return;
  }
  const { boxes, files } = answer;
  performance.mark('pelmora-run-end');
  if (!files) showRunStopped(label, boxes);
  if (files) {
    try {
      if (folder) {
        await writeFiles(folder, files);
        viewOfEditor = await showRunResults(files, label);
      } else {
        // The view first: the downloads' copies of a large battle log would hold it back, and
        // they cannot fail.
        viewOfEditor = await showRunResults(files, label);
        await nextPaint();
        downloadAll(files);
      }
    } catch (error) {
      // The run's own closing box would say the files were written: only the error is shown.
      await showBox(await errorBoxText(reasonOf(error)), true, words.boxMeaning.error?.(names.format), pageLanguage);
      return;
    }
    document.dispatchEvent(new CustomEvent('pelmora-run', { detail: { files } }));
  }
  await showBoxes(boxes, meaningOf, pageLanguage);
}

// The introduction: what a run does, and a roster line with what its marks and letters mean.
function showIntro() {
  const { format } = names;
  document.getElementById('IntroLead').textContent = words.introLead(...names.files);
  document.getElementById('IntroRoster').textContent = words.introRoster(format);
  const letters = format.skills.map((skill) => skill.letter);
  const example = `${format.mark.repeat(3)}${letters.slice(0, 2).join('')}${format.mark}${letters.slice(2).join('')}`.slice(0, format.slots);
  document.getElementById('IntroExample').textContent = `${example}${format.colon}勇者`;
  document.getElementById('IntroLegend').replaceChildren(
    ...[words.introMark(format.mark), ...format.skills.map(words.introSkill)].map((text) => {
      const item = document.createElement('li');
      item.textContent = text;
      return item;
    }),
  );
  document.getElementById('IntroHelp').textContent = words.introHelp;
  document.getElementById('Intro').hidden = false;
}

// Says in the page why it cannot start: the module is missing or broken.
function showStartFailure(error) {
  const message = document.getElementById('ServingMessage');
  message.textContent = error?.engine ? words.engineMissing : reasonOf(error);
  message.hidden = false;
  document.getElementById('Button1').disabled = true;
}

function showResultsSource() {
  document.getElementById('ResultsHeading').textContent = words.results;
  document.getElementById('ResultsNote').textContent = words.resultsNote(...names.files);
  document.getElementById('Results').hidden = false;
}

async function useChosenFile(file) {
  if (!file) return;
  fromLink = false;
  useFile(file);
  await openInEditor(file, file.name);
  if (folder) {
    folder = null;
    await forgetFolder().catch(() => {});
  }
  showSource();
}

// The folder button, where the browser can open folders.
function wireFolderChoice() {
  const chooseFolderButton = document.getElementById('ChooseFolder');
  if (!canOpenFolders) return;
  chooseFolderButton.hidden = false;
  chooseFolderButton.textContent = words.chooseFolder;
  chooseFolderButton.addEventListener('click', async () => {
    try {
      folder = await chooseFolder();
      fromLink = false;
      showSource();
      await openFolderRoster();
    } catch (error) {
      if (error?.name !== 'AbortError') await showBox(await errorBoxText(reasonOf(error)), true);
    }
  });
}

// The roster file's picker and the button that downloads the editor's roster.
function wireRosterChoices() {
  const fileInput = document.getElementById('ChooseFile');
  document.getElementById('ChooseFileText').textContent = words.chooseFile();
  fileInput.addEventListener('change', () => useChosenFile(fileInput.files[0]));
  wireRosterDownload(document.getElementById('SaveSample'));
}

// A button that downloads the editor's roster as the program's roster file: the text is saved.
function wireRosterDownload(button) {
  button.textContent = words.saveRoster(names.roster);
  button.addEventListener('click', async () => {
    download(names.roster, await runnableRoster());
    markSaved();
  });
}

// The picker of a run's two files.
function wireResultsChoice() {
  const resultsInput = document.getElementById('ChooseResults');
  document.getElementById('ChooseResultsText').textContent = words.openResults(...names.files);
  resultsInput.addEventListener('change', async () => {
    viewOfEditor = false;
    await openResultFiles(resultsInput.files);
    resultsInput.value = '';
  });
}

// Whatever is dropped anywhere on the page is judged by what it is: one file that is not a result
// report is a roster, two files are a run's pair for the core to read; anything else is refused
// with one message, and nothing on show goes.
async function takeDrop(files) {
  if (files.length === 1) {
    const head = await files[0]
      .slice(0, 64)
      .arrayBuffer()
      .catch(() => null);
    if (head && (await isResultReport(head))) showDropRefused(words.reportAlone(...names.files));
    else await useChosenFile(files[0]);
  } else if (files.length === 2) {
    viewOfEditor = false;
    await openResultFiles(files);
  } else {
    showDropRefused(words.dropTakes(...names.files));
  }
}

function wireDrop() {
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer?.types.includes('Files')) return;
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  const endDrop = () => document.body.classList.remove('dropping');
  document.addEventListener('dragleave', endDrop);
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    endDrop();
    takeDrop([...(event.dataTransfer?.files ?? [])]);
  });
}

// The link button: the editor's roster (and what the view has open, where it shows that roster's
// run) put into the address and copied; a roster that cannot go in a link, or whose link chat
// programs would cut, says so, the latter with the roster file to share instead.
async function copyLink() {
  const text = document.getElementById('LinkText');
  const shown = document.getElementById('LinkShown');
  const save = document.getElementById('LinkDownload');
  const note = document.getElementById('LinkNote');
  note.hidden = true;
  shown.hidden = true;
  save.hidden = true;
  const roster = await editorRoster();
  const made = roster && (await linkOf(roster, viewOfEditor ? openedInView() : null));
  note.hidden = false;
  if (!made) {
    text.textContent = words.linkProblems;
  } else if (made.link.length > kLongestLink) {
    text.textContent = words.linkTooLong(made.link.length, kLongestLink);
    save.hidden = false;
  } else {
    history.replaceState(null, '', `#${made.fragment}`);
    shown.value = made.link;
    shown.hidden = false;
    try {
      await navigator.clipboard.writeText(made.link);
      text.textContent = words.linkCopied;
    } catch {
      text.textContent = words.linkToCopy;
      shown.select();
    }
  }
}

function wireLinks() {
  const button = document.getElementById('CopyLink');
  button.textContent = words.copyLink;
  button.hidden = !canMakeLinks;
  button.addEventListener('click', copyLink);
  wireRosterDownload(document.getElementById('LinkDownload'));
  document.getElementById('RosterText').addEventListener('input', () => {
    viewOfEditor = false;
  });
  // Another link typed into the address of the open page is opened as a page is, asking first
  // where the editor holds unsaved text.
  window.addEventListener('hashchange', () => {
    if (!namesAnElement(location.hash)) location.reload();
  });
}

// A fragment that names a part of the page (the skip link's) is no link.
function namesAnElement(hash) {
  try {
    return document.getElementById(decodeURIComponent(hash.slice(1))) !== null;
  } catch {
    return false;
  }
}

// The roster of the link the page was opened with, in the editor; a link that holds none says so
// in one message and leaves the editor as it would be. Resolves to what the link names to open
// (null for nothing), or undefined when no roster came.
async function openLink(hash) {
  const answer = await readLink(hash).catch(() => ({ refused: 'broken' }));
  if (answer.refused) {
    const refused = document.getElementById('LinkRefused');
    refused.textContent = words.linkRefused[answer.refused];
    refused.hidden = false;
    return undefined;
  }
  fromLink = true;
  folder = null;
  await openInEditor(new Blob([answer.roster]), words.linkRosterName);
  return answer.opened;
}

// The link's tournament, played at once: its results, and what the link names opened; no box and
// no download until 実行 is pressed.
function runLink(opened) {
  return oneAtATime(async () => {
    performance.mark('pelmora-run-start');
    const label = words.linkRosterName;
    const { boxes, files } = await runShowingWork(await runnableRoster());
    performance.mark('pelmora-run-end');
    if (!files) {
      showRunStopped(label, boxes);
      return;
    }
    viewOfEditor = await showRunResults(files, label);
    if (!viewOfEditor) return;
    // The results are what the link was sent for: they are brought into sight, or what it names.
    document.getElementById('Results').scrollIntoView({ block: 'start' });
    if (opened && openInView(opened)) document.getElementById(opened.match ? 'MatchLog' : 'Character').scrollIntoView({ block: 'nearest' });
  });
}

function wireChoices() {
  wireLinks();
  wireFolderChoice();
  wireRosterChoices();
  wireResultsChoice();
  wireDrop();
}

async function start() {
  document.documentElement.lang = pageLanguage;
  try {
    [names] = await Promise.all([fileNames, loadSample()]);
    if (canOpenFolders) folder = await rememberedFolder();
  } catch (error) {
    showStartFailure(error);
    return;
  }
  useFileNames(names);
  showIntro();
  setUpEditor(names.format);
  document.addEventListener('pelmora-roster-ready', runLive);
  const linked = location.hash.length > 1 && !namesAnElement(location.hash) ? await openLink(location.hash) : undefined;
  if (linked === undefined) await (folder ? openFolderRoster() : openInEditor(new Blob([sample()]), words.theSample));
  document.getElementById('RunStatusText').textContent = words.working;
  document.getElementById('StopRun').textContent = words.stop;
  document.getElementById('StopRun').addEventListener('click', stopRun);
  wireChoices();
  showSource();
  showResultsSource();
  onRunClick(run);
  document.getElementById('RosterSource').hidden = false;
  document.body.dataset.ready = 'true';
  keepOffline();
  if (linked !== undefined) await runLink(linked).catch(() => {});
}

// The service worker keeps the site for offline use. When a version newer than this page's takes
// over, the page goes on with the files it loaded and says that reloading updates it; it asks the
// worker that serves it which version it is, at start and whenever another takes over, so that a
// change during its own start is not missed.
function controllerVersion() {
  const controller = navigator.serviceWorker.controller;
  if (!controller) return Promise.resolve(null);
  const channel = new MessageChannel();
  const answer = new Promise((resolve) => {
    channel.port1.onmessage = ({ data }) => resolve(data);
  });
  controller.postMessage('version', [channel.port2]);
  return answer;
}

async function noticeNewerVersion() {
  const version = await controllerVersion();
  if (version && version !== document.documentElement.dataset.version) document.getElementById('UpdateNotice').hidden = false;
}

function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  document.getElementById('UpdateText').textContent = words.updateReady;
  const button = document.getElementById('UpdateButton');
  button.textContent = words.updateButton;
  button.addEventListener('click', () => location.reload());
  navigator.serviceWorker.addEventListener('controllerchange', noticeNewerVersion);
  noticeNewerVersion();
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
