// The results below the window, drawn from the model the core read from the two files:
// the ranking with a bar of each character's wins, the win/loss table as a grid, a character with
// its row of results and its matches, a search by name, and one match's lines of the battle log.
// Or, instead of all of them, the one message that says why two files cannot be shown. Its
// timings are the page's performance entries: the mark "pelmora-results-shown" (and the event of
// that name on the document) once a view is painted, the measure "pelmora-match" from the choice
// of a match to its lines painted.
import { fitColumns, lineElement } from './columns.js';
import { drawGrid } from './results_grid.js';
import { pageLanguage, words } from './words.js';

const element = (id) => document.getElementById(id);
const view = element('ResultsView');
const message = element('ResultsMessage');
const tooltip = element('ResultsTooltip');

let model = null;
let grid = null;
// What is open in the view: { character: k } or { match: [i, j] }, or null.
let opened = null;

function nameOf(k) {
  return `${model.characters[k].number} ${model.characters[k].name}`;
}

// A win's or a loss's mark, as the table writes it.
function markOf(mark) {
  const shown = document.createElement('span');
  shown.className = `mark ${mark.kind}`;
  shown.textContent = mark.text;
  shown.setAttribute('aria-hidden', 'true');
  return shown;
}

function nameButton(k, className = 'name') {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.textContent = nameOf(k);
  button.addEventListener('click', () => chooseCharacter(k));
  return button;
}

// The full text of whatever the pointer or the focus is on, where the element shows it cut. It
// is placed at the next frame, so that a click or a key never waits for the page's layout. A
// finger has no hover: after a tap nothing is shown until a key is pressed.
let pointed = null;
let touching = false;
function point(target, text) {
  const shown =
    !touching && target && text !== null && !(target.matches('button.name') && target.scrollWidth <= target.clientWidth);
  if (!shown) {
    pointed = null;
    tooltip.hidden = true;
    return;
  }
  if (!pointed) requestAnimationFrame(placeTooltip);
  pointed = { target, text };
}

function placeTooltip() {
  if (!pointed) return;
  const { target, text } = pointed;
  pointed = null;
  tooltip.textContent = text;
  tooltip.hidden = false;
  const box = target.getBoundingClientRect();
  const width = tooltip.offsetWidth;
  tooltip.style.left = `${Math.max(4, Math.min(box.left, document.documentElement.clientWidth - width - 4)) + window.scrollX}px`;
  tooltip.style.top = `${box.bottom + 4 + window.scrollY}px`;
}

// A list whose buttons are one stop of the Tab key: the arrow keys, Home and End move inside it,
// and the stop stays on the button last moved to.
function makeOneStop(list) {
  const buttons = [...list.querySelectorAll('button')];
  buttons.forEach((button, k) => {
    button.tabIndex = k === 0 ? 0 : -1;
  });
}

function wireOneStop(list) {
  list.addEventListener('keydown', (event) => {
    const buttons = [...list.querySelectorAll('button')];
    const at = buttons.indexOf(event.target);
    if (at < 0) return;
    const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: buttons.length - 1 }[event.key];
    if (to === undefined || to < 0 || to >= buttons.length) return;
    event.preventDefault();
    buttons[at].tabIndex = -1;
    buttons[to].tabIndex = 0;
    buttons[to].focus();
  });
  list.addEventListener('focusin', (event) => {
    if (!event.target.matches('button')) return;
    for (const button of list.querySelectorAll('button[tabindex="0"]')) button.tabIndex = -1;
    event.target.tabIndex = 0;
  });
}

function drawRanking() {
  const list = element('Ranking');
  const most = Math.max(1, model.characters.length - 1);
  list.replaceChildren(
    ...model.ranking.map((k) => {
      const character = model.characters[k];
      const item = document.createElement('li');
      const skills = document.createElement('span');
      skills.className = 'skills';
      skills.textContent = character.skillArea;
      const bar = document.createElement('span');
      bar.className = 'bar';
      bar.setAttribute('aria-hidden', 'true');
      const wins = document.createElement('span');
      wins.className = 'wins';
      wins.style.width = `${(100 * character.wins) / most}%`;
      bar.append(wins);
      const record = document.createElement('span');
      record.className = 'record';
      record.textContent = words.record(character.wins, character.losses);
      item.append(nameButton(k), skills, bar, record);
      return item;
    }),
  );
  makeOneStop(list);
}

function showMatch(i, j) {
  performance.mark('pelmora-match-open');
  opened = { match: [i, j] };
  const number = model.matchNumber(i, j);
  const log = element('MatchLog');
  element('MatchHeading').textContent = words.match(number + 1, model.matchCount, pageLanguage);
  const lines = document.createElement('div');
  lines.className = 'lines';
  lines.append(...model.matchLines(i, j).map(lineElement));
  log.replaceChildren(lines);
  log.scrollTo(0, 0);
  log.hidden = false;
  element('MatchPlaceholder').hidden = true;
  grid.showOpen(i, j);
  // In a narrow window the match stands below the grid: one chosen while it is out of sight, or
  // only its top edge in sight, is brought into view, so that a tap or a click is seen to open it.
  const part = log.closest('.match-part');
  const { top, bottom } = part.getBoundingClientRect();
  const below = top >= document.querySelector('.table-part').getBoundingClientRect().bottom;
  if (below && (top > window.innerHeight / 2 || bottom <= 0)) part.scrollIntoView({ block: 'nearest' });
  afterPaint(() => performance.measure('pelmora-match', 'pelmora-match-open'));
}

function chooseCharacter(k) {
  opened = { character: k };
  const character = model.characters[k];
  element('CharacterName').textContent = nameOf(k);
  element('CharacterRecord').textContent = words.record(character.wins, character.losses);
  const list = element('CharacterMatches');
  list.replaceChildren(
    ...model.characters.flatMap((opponent, j) => {
      if (j === k) return [];
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      const mark = model.mark(k, j);
      const result = document.createElement('span');
      result.className = 'result';
      result.textContent = words[mark.kind];
      const name = document.createElement('span');
      name.className = 'opponent';
      name.textContent = ` ${nameOf(j)} `;
      button.append(markOf(mark), name, result);
      button.addEventListener('click', () => showMatch(k, j));
      item.append(button);
      return [item];
    }),
  );
  makeOneStop(list);
  element('Character').hidden = false;
  grid.showChosen(k);
}

function find(query) {
  const list = element('Found');
  const count = element('FoundCount');
  const wanted = query.normalize('NFKC').toLowerCase().trim();
  if (wanted === '') {
    list.replaceChildren();
    count.textContent = '';
    return;
  }
  const found = model.characters.flatMap((character, k) => (character.name.normalize('NFKC').toLowerCase().includes(wanted) ? [k] : []));
  list.replaceChildren(
    ...found.map((k) => {
      const item = document.createElement('li');
      item.append(nameButton(k));
      return item;
    }),
  );
  count.textContent = words.found(found.length);
}

// Runs after the browser has painted what was drawn.
function afterPaint(then) {
  requestAnimationFrame(() => setTimeout(then, 0));
}

// Shows the view of a model, replacing what was shown before; source says where it comes from.
export function showResults(newModel, source) {
  performance.mark('pelmora-results-draw');
  model = newModel;
  opened = null;
  message.hidden = true;
  element('ResultsFrom').textContent = source;
  drawRanking();
  // A grid of as many characters is kept and changed where it differs.
  const sameSize = grid?.count === model.characters.length && element('GridBox').firstChild;
  grid = sameSize ? grid.update(model) : drawGrid(element('GridBox'), 'TableHeading', model, { match: showMatch, character: chooseCharacter, point });
  element('GridHelp').textContent = model.matchCount > 0 ? words.gridHelp : words.noMatches;
  element('Character').hidden = true;
  element('FindCharacter').value = '';
  find('');
  element('MatchHeading').textContent = words.matchHeading;
  element('MatchLog').replaceChildren();
  element('MatchLog').hidden = true;
  element('MatchPlaceholder').hidden = false;
  view.hidden = false;
  afterPaint(() => {
    performance.mark('pelmora-results-shown');
    document.dispatchEvent(new CustomEvent('pelmora-results-shown'));
  });
}

// What the view has open, for a link to name: { character: k } or { match: [i, j] }, or null.
export function openedInView() {
  return model ? opened : null;
}

// Opens a character or a match of the view, as a link names it; false where the view has none
// such.
export function openInView(wanted) {
  const count = model?.characters.length ?? 0;
  const within = (k) => Number.isInteger(k) && k >= 0 && k < count;
  if (wanted?.character !== undefined && within(wanted.character)) {
    chooseCharacter(wanted.character);
    return true;
  }
  const [i, j] = wanted?.match ?? [];
  if (!within(i) || !within(j) || i === j) return false;
  showMatch(i, j);
  return true;
}

// Shows why files cannot be shown; the view on show goes too unless keepView.
export function showResultsMessage(text, keepView = false) {
  if (!keepView) {
    model = null;
    view.hidden = true;
  }
  tooltip.hidden = true;
  message.textContent = text;
  message.hidden = false;
}

function wireView() {
  element('FindCharacter').addEventListener('input', (event) => find(event.target.value));
  element('FindCharacter').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    element('Found').querySelector('button')?.click();
  });
  for (const list of [element('Ranking'), element('Found')]) {
    list.addEventListener('mouseover', (event) => point(event.target.closest('button.name'), event.target.textContent));
    list.addEventListener('focusin', (event) => point(event.target.closest('button.name'), event.target.textContent));
    list.addEventListener('mouseleave', () => point(null, null));
    list.addEventListener('focusout', () => point(null, null));
  }
  for (const list of [element('Ranking'), element('CharacterMatches')]) wireOneStop(list);
  document.addEventListener('keydown', (event) => {
    touching = false;
    if (event.key === 'Escape') tooltip.hidden = true;
  });
  document.addEventListener(
    'pointerdown',
    (event) => {
      touching = event.pointerType !== 'mouse';
      if (touching) point(null, null);
    },
    true,
  );
  element('SkipToTable').textContent = words.skipToTable;
  element('SkipToTable').addEventListener('click', (event) => {
    event.preventDefault();
    element('GridBox').querySelector('[tabindex="0"]')?.focus();
  });
  element('RankingHeading').textContent = words.ranking;
  element('TableHeading').textContent = words.table;
  element('CharacterHeading').textContent = words.characters;
  element('FindLabel').textContent = words.find;
  element('MatchPlaceholder').textContent = words.noMatch;
  element('MatchLog').setAttribute('aria-label', words.log);
  fitColumns(element('MatchLog'));
}

wireView();
