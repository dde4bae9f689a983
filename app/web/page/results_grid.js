// The win/loss table as a grid: a table with one row and one column per character, the row the
// character and the column its opponent, as the report has it. Each cell shows the report's mark
// and the colour of a win or a loss; the diagonal is empty. The grid is one stop of the Tab key:
// the arrow keys, Page Up and Down, Home and End move within it, Return or Space opens the
// match of a cell or the character of a header, and so does a click.
import { words } from './words.js';

const kPageRows = 10;

// The rows are laid out as rows of cells of fixed widths (results.css), each row drawn only while
// in view, so the elements keep their table's roles explicitly.
function header(scope, character) {
  const cell = document.createElement('th');
  cell.scope = scope;
  cell.setAttribute('role', scope === 'col' ? 'columnheader' : 'rowheader');
  const number = document.createElement('span');
  number.className = 'number';
  number.textContent = character.number;
  const name = document.createElement('span');
  name.className = 'name';
  name.textContent = character.name;
  cell.append(number, name);
  return cell;
}

function headerRow(characters) {
  const row = document.createElement('tr');
  row.setAttribute('role', 'row');
  const corner = document.createElement('td');
  corner.className = 'corner';
  corner.setAttribute('role', 'gridcell');
  row.append(corner, ...characters.map((character) => header('col', character)));
  const head = document.createElement('thead');
  head.append(row);
  return head;
}

// A cell of a mark's kind: a win's and a loss's show the mark and say what they are; a
// character's own shows nothing.
function markCell(mark) {
  const cell = document.createElement('td');
  cell.className = mark.kind;
  cell.setAttribute('role', 'gridcell');
  if (mark.kind !== 'own') {
    cell.textContent = mark.text;
    cell.setAttribute('aria-label', words[mark.kind]);
  }
  return cell;
}

// The rows; a cell of each kind is made once and copied into its places.
function bodyRows(model) {
  const body = document.createElement('tbody');
  const templates = new Map();
  const count = model.characters.length;
  const cells = new Array(count);
  model.characters.forEach((character, i) => {
    const row = document.createElement('tr');
    row.setAttribute('role', 'row');
    for (let j = 0; j < count; ++j) {
      const mark = model.mark(i, j);
      if (!templates.has(mark)) templates.set(mark, markCell(mark));
      cells[j] = templates.get(mark).cloneNode(true);
    }
    row.append(header('row', character), ...cells);
    body.append(row);
  });
  return body;
}

function buildTable(model, labelId) {
  const table = document.createElement('table');
  table.id = 'Grid';
  table.className = 'grid';
  table.setAttribute('role', 'grid');
  table.setAttribute('aria-labelledby', labelId);
  table.append(headerRow(model.characters), bodyRows(model));
  table.style.setProperty('--count', model.characters.length);
  return table;
}

// The cell that holds the Tab key's one stop, and the way to it.
function focusStop(table) {
  let current = null;
  return {
    get current() {
      return current;
    },
    moveTo(cell, focus = true) {
      if (!cell || cell.classList.contains('corner')) return;
      if (current && current !== cell) current.removeAttribute('tabindex');
      current = cell;
      cell.tabIndex = 0;
      if (focus) cell.focus();
    },
    cellAt: (row, column) => table.rows[row]?.cells[column] ?? null,
  };
}

const place = (cell) => [cell.parentElement.rowIndex, cell.cellIndex];

// What a cell stands for: a match (a mark of another character), a character (a header), or
// nothing (the diagonal).
function chooser(actions) {
  return (cell) => {
    const [row, column] = place(cell);
    if (row === 0) actions.character(column - 1);
    else if (column === 0) actions.character(row - 1);
    else if (row !== column) actions.match(row - 1, column - 1);
  };
}

// The arrow keys, Page Up and Down, Home and End (with Control for the edges) move the stop;
// Return and Space choose.
function wireKeys(table, count, stop, choose) {
  const keyMoves = {
    ArrowUp: ([row, column], event) => [event.ctrlKey ? 0 : row - 1, column],
    ArrowDown: ([row, column], event) => [event.ctrlKey ? count : row + 1, column],
    ArrowLeft: ([row, column], event) => [row, event.ctrlKey ? 0 : column - 1],
    ArrowRight: ([row, column], event) => [row, event.ctrlKey ? count : column + 1],
    PageUp: ([row, column]) => [Math.max(1, row - kPageRows), column],
    PageDown: ([row, column]) => [Math.min(count, row + kPageRows), column],
    Home: ([row], event) => (event.ctrlKey ? [1, 1] : [row, 1]),
    End: ([row], event) => (event.ctrlKey ? [count, count] : [row, count]),
  };
  table.addEventListener('keydown', (event) => {
    const cell = event.target.closest('td, th');
    if (!cell) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      choose(cell);
      return;
    }
    const move = keyMoves[event.key];
    if (!move) return;
    event.preventDefault();
    const [row, column] = move(place(cell), event);
    stop.moveTo(stop.cellAt(Math.min(Math.max(row, 0), count), Math.min(Math.max(column, 0), count)));
  });
}

function wireClicks(table, stop, choose) {
  table.addEventListener('click', (event) => {
    const cell = event.target.closest('td, th');
    if (!cell || cell.classList.contains('corner')) return;
    stop.moveTo(cell);
    choose(cell);
  });
}

// The full names of what the pointer or the focus is on, through point(element, text); text is
// null when it leaves.
function wireHover(table, charactersShown, point) {
  const character = (k) => `${charactersShown()[k].number} ${charactersShown()[k].name}`;
  const describe = (cell) => {
    const [row, column] = place(cell);
    if (row === 0) return character(column - 1);
    if (column === 0) return character(row - 1);
    if (row === column) return null;
    return words.pairing(character(row - 1), character(column - 1));
  };
  for (const [type, leaving] of [['mouseover', false], ['focusin', false], ['mouseleave', true], ['focusout', true]]) {
    table.addEventListener(type, (event) => {
      const cell = leaving ? null : event.target.closest?.('td, th');
      point(cell, cell && !cell.classList.contains('corner') ? describe(cell) : null);
    });
  }
}

// Shows a model's marks and names in the cells of a grid drawn for as many characters, changing
// only what differs: a run of a roster edited by a few characters redraws few cells.
function updateTable(table, model) {
  const count = model.characters.length;
  const setName = (cell, character) => {
    const [number, name] = cell.children;
    if (number.textContent !== String(character.number)) number.textContent = character.number;
    if (name.textContent !== character.name) name.textContent = character.name;
  };
  model.characters.forEach((character, k) => {
    setName(table.rows[0].cells[k + 1], character);
    setName(table.rows[k + 1].cells[0], character);
  });
  for (let i = 0; i < count; ++i) {
    const cells = table.rows[i + 1].cells;
    for (let j = 0; j < count; ++j) {
      const mark = model.mark(i, j);
      const cell = cells[j + 1];
      if (!cell.classList.contains(mark.kind)) {
        cell.classList.remove('win', 'loss', 'own');
        cell.classList.add(mark.kind);
        if (mark.kind === 'own') cell.removeAttribute('aria-label');
        else cell.setAttribute('aria-label', words[mark.kind]);
      }
      const text = mark.kind === 'own' ? '' : mark.text;
      if (cell.textContent !== text) cell.textContent = text;
    }
  }
}

// Draws the grid of a model in place of the one before, labelled by the element labelId names.
// actions: match(i, j) when a cell is chosen, character(k) when a header is, point(element,
// text) when the pointer or the focus comes to a cell (text null when it leaves), to show the
// full names. The grid returned takes the next model of as many characters in place
// (update(model)), keeping the Tab key's stop where it was.
export function drawGrid(box, labelId, model, actions) {
  const count = model.characters.length;
  const table = buildTable(model, labelId);
  box.replaceChildren(table);
  const stop = focusStop(table);
  const choose = chooser(actions);
  let shown = model;
  wireKeys(table, count, stop, choose);
  wireClicks(table, stop, choose);
  wireHover(table, () => shown.characters, actions.point);
  // The first match, or the only character, takes the Tab key's stop.
  stop.moveTo(stop.cellAt(Math.min(1, count), Math.min(2, count)), false);

  let open = [];
  const grid = {
    count,
    update(next) {
      shown = next;
      for (const cell of open) cell.classList.remove('open');
      open = [];
      for (const cell of table.querySelectorAll('th.chosen')) cell.classList.remove('chosen');
      updateTable(table, next);
      return grid;
    },
    // Marks the open match's cell (and its twin across the diagonal) and moves the stop there.
    showOpen(i, j) {
      for (const cell of open) cell.classList.remove('open');
      open = [stop.cellAt(i + 1, j + 1), stop.cellAt(j + 1, i + 1)];
      for (const cell of open) cell.classList.add('open');
      if (stop.current !== open[0]) stop.moveTo(open[0], false);
    },
    // Marks the chosen character's headers.
    showChosen(k) {
      for (const cell of table.querySelectorAll('th.chosen')) cell.classList.remove('chosen');
      stop.cellAt(0, k + 1)?.classList.add('chosen');
      stop.cellAt(k + 1, 0)?.classList.add('chosen');
    },
  };
  return grid;
}
