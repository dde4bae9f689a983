// The roster editor in Debian's Chromium, headless, driven by playwright-core: the sample opened
// in it; a roster typed with the keyboard and the toolbar, and an insertion of the toolbar taken
// back by undo; each kind of problem on its line with the program's message and its column, and a
// roster of too many lines; a composition of an input method raises no problem until it is
// committed; runs of a new roster (UTF-8) and of an edited Shift_JIS one give core_run's files for
// the bytes the editor would save; unsaved text asks before the page is left and comes back after a
// reload; the time of a check of a hundred lines, and of a key press to the
// view of a live run of a hundred characters, is printed; and an axe-core scan with problems shown.
import { chromium } from 'playwright-core';
import { checkAccessibility, coreRun, fail, launchChromium, parseArguments, prepareRosters, runThroughDownloads, sameBytes, serveSite } from './web_e2e_support.mjs';

const options = parseArguments();
const rosters = prepareRosters(options);
const site = await serveSite(options.site);
const browser = await launchChromium(chromium);
const pageErrors = [];

async function openPage(settings = {}) {
  const context = await browser.newContext({
    locale: 'en-US',
    viewport: { width: 1000, height: 1200 },
    acceptDownloads: true,
    permissions: ['clipboard-read', 'clipboard-write'],
    ...settings,
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(site.url);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

const editorState = (page) =>
  page.evaluate(() => ({
    text: document.getElementById('RosterText').value,
    count: document.getElementById('ProblemCount').textContent,
    problems: [...document.querySelectorAll('#Problems li')].map((item) => item.textContent),
    bad: [...document.querySelectorAll('#LineNumbers .bad')].map((number) => Number(number.textContent)),
  }));

// Waits for the check of the text as it now stands.
async function checked(page) {
  await page.waitForFunction(() => {
    const entries = performance.getEntriesByName('pelmora-check');
    return entries.length > 0 && entries.at(-1).startTime >= window.lastEdit;
  });
  return editorState(page);
}

async function setText(page, text) {
  await page.evaluate(() => {
    window.lastEdit = performance.now();
  });
  await page.fill('#RosterText', text);
  return checked(page);
}

async function clickTool(page, label) {
  await page.click(`#EditorToolbar button[title^="${label}"]`);
}

function sameRun(what, got, bytes) {
  const want = coreRun(options, bytes);
  if (got.boxes.join('\n') !== want.boxes.join('\n')) fail(`${what}: boxes ${JSON.stringify(got.boxes)}, core_run ${JSON.stringify(want.boxes)}`);
  if (Object.keys(got.files).sort().join() !== Object.keys(want.files).sort().join()) fail(`${what}: files ${Object.keys(got.files)}`);
  for (const [name, file] of Object.entries(want.files)) sameBytes(`${what} ${name}`, got.files[name], file);
}

try {
  const page = await openPage();

  // The sample, as the program reads it, without a problem.
  const sample = await editorState(page);
  const sampleLines = rosters.cases.sample.bytes.toString('utf8').split(/\r?\n/).filter((line, k, all) => k < all.length - 1 || line !== '');
  if (sample.text !== sampleLines.join('\n') || sample.count !== 'No problems.') fail(`the sample in the editor: ${JSON.stringify(sample).slice(0, 300)}`);

  // A new roster typed with the keyboard and the toolbar; undo takes an insertion back.
  await page.click('#NewRoster');
  await page.waitForFunction(() => document.getElementById('RosterText').value === '');
  await page.click('#RosterText');
  for (let k = 0; k < 3; ++k) await clickTool(page, '■');
  await page.keyboard.type('炸斬');
  await clickTool(page, '■');
  await page.keyboard.type('霧楽イ空');
  await clickTool(page, '：');
  await page.keyboard.type('勇者');
  await page.keyboard.press('Enter');
  await clickTool(page, '■');
  const beforeUndo = await page.inputValue('#RosterText');
  await page.keyboard.press('Control+z');
  const afterUndo = await page.inputValue('#RosterText');
  if (beforeUndo !== '■■■炸斬■霧楽イ空：勇者\n■' || afterUndo !== '■■■炸斬■霧楽イ空：勇者\n') fail(`typing and undo: ${JSON.stringify([beforeUndo, afterUndo])}`);
  await page.keyboard.type('■■■■■■■■■■：戦士');
  const typed = await page.inputValue('#RosterText');

  // Each good line's character, in the list and for the caret's line; the caret's line counts the
  // marks and letters before the first character at fault.
  await page.keyboard.press('Enter');
  await page.keyboard.type('■■炸');
  await page.evaluate(() => {
    window.lastEdit = performance.now();
  });
  await page.keyboard.type('x');
  await checked(page);
  const caretCount = () => page.textContent('#CaretCount');
  if ((await caretCount()) !== 'Line 3: 3 of 10 marks and letters.') fail(`the caret's count on a bad line: ${await caretCount()}`);
  await page.click('#LineCharactersSummary');
  await page.waitForFunction(() => document.querySelectorAll('#LineCharacterList li').length > 0);
  const characterList = await page.$$eval('#LineCharacterList li', (items) => items.map((item) => item.textContent));
  if (
    (await page.textContent('#LineCharactersSummary')) !== 'The characters of the good lines (2)' ||
    characterList.join('\n') !== 'Line 1: 勇者：HP10／10、炸撃、斬撃、霧壁、楽園、イ剣、空圧\nLine 2: 戦士：HP55／55'
  ) {
    fail(`the good lines' characters: ${JSON.stringify(characterList)}`);
  }
  await page.click('#LineCharacterList li:nth-child(2) button');
  if (!(await caretCount()).startsWith('Line 2: 10 of 10 marks and letters. 戦士')) fail(`the caret's line after choosing a character: ${await caretCount()}`);
  await page.click('#LineCharactersSummary');
  await page.evaluate(() => {
    window.lastEdit = performance.now();
  });
  await page.focus('#RosterText');
  await page.keyboard.press('Control+End');
  for (let k = 0; k < 5; ++k) await page.keyboard.press('Backspace');
  await checked(page);
  if ((await page.inputValue('#RosterText')) !== typed) fail(`the text after taking the bad line back: ${await page.inputValue('#RosterText')}`);

  // Unsaved text: leaving asks first, and a reload offers it back.
  await page.waitForTimeout(600);
  const asked = [];
  const accept = (dialog) => {
    asked.push(dialog.type());
    dialog.accept();
  };
  page.on('dialog', accept);
  await page.reload();
  page.off('dialog', accept);
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForSelector('#DraftNotice:not([hidden])');
  await page.click('#RestoreDraft');
  const restored = await page.inputValue('#RosterText');
  if (asked.join() !== 'beforeunload' || restored !== typed) fail(`unsaved text: asked ${asked}, restored ${JSON.stringify(restored)}`);
  const newRun = await runThroughDownloads(page, 1);
  sameRun('a new roster typed in the editor', newRun, Buffer.from(typed.split('\n').join('\r\n'), 'utf8'));

  // Each kind of problem on its line, with the program's message and the column at fault.
  const lines = [
    '■■■炸斬■霧楽イ空：勇者',
    '■■■＊斬■霧楽イ空：星',
    '',
    '■■■炸斬■霧楽イ空勇者',
    '■■■炸斬■霧楽イ空：',
    '■■■',
    '■■■炸斬■霧楽イ空：Zoë',
    '■■■炸斬■霧楽イ空:半角',
    '■■|炸斬■霧楽イ空：縦棒',
    '■■\t炸斬■霧楽イ空：タブ',
  ];
  const shown = await setText(page, lines.join('\n'));
  const wanted = [
    'Line 2, column 4: スキル解析エラー — the 4th character is ＊',
    'Line 4, column 11: ：じゃないエラー — the 11th character is 勇',
    'Line 5, column 12: 名前ないエラー — there is no name',
    'Line 6, column 4: スキル解析エラー — the line ends after 3 characters',
    'Line 7, column 14: 7行目の「U+00EB」はShift_JISにない文字です — ë has no Shift_JIS code',
    'Line 8, column 11: ：じゃないエラー — the 11th character is :, which looks like ： but is another character',
    'Line 9, column 3: スキル解析エラー — the 3rd character is |, which looks like ■ but is another character',
    'Line 10, column 3: スキル解析エラー — the 3rd character is a tab',
  ];
  if (shown.count !== '8 problems.' || shown.bad.join() !== '2,4,5,6,7,8,9,10' || !wanted.every((start, k) => shown.problems[k]?.startsWith(start))) {
    fail(`the problems: ${JSON.stringify(shown)}`);
  }
  // The next problem's key selects the character at fault.
  await page.focus('#RosterText');
  await page.evaluate(() => document.getElementById('RosterText').setSelectionRange(0, 0));
  await page.keyboard.press('F8');
  const selected = await page.evaluate(() => {
    const area = document.getElementById('RosterText');
    return area.value.slice(area.selectionStart, area.selectionEnd);
  });
  if (selected !== '＊') fail(`F8 selected ${JSON.stringify(selected)}`);
  const scanned = await openPage({ bypassCSP: true });
  await setText(scanned, lines.join('\n'));
  const passes = await checkAccessibility(scanned);
  await scanned.context().close();

  const tooMany = await setText(page, Array(101).fill(lines[0]).join('\n'));
  if (!tooMany.problems[0]?.startsWith('101 lines: a roster holds at most 100, so 1 line is too many')) fail(`101 lines: ${JSON.stringify(tooMany.problems)}`);

  // A composition in progress is not checked; once committed it is.
  await setText(page, lines[0]);
  await page.focus('#RosterText');
  await page.keyboard.press('Home');
  const devtools = await page.context().newCDPSession(page);
  await page.evaluate(() => {
    window.lastEdit = performance.now();
  });
  await devtools.send('Input.imeSetComposition', { text: 'あ', selectionStart: 1, selectionEnd: 1 });
  await page.waitForTimeout(300);
  const composing = await editorState(page);
  if (!composing.text.startsWith('あ') || composing.count !== 'No problems.') fail(`while composing: ${JSON.stringify(composing)}`);
  await devtools.send('Input.insertText', { text: 'あ' });
  const committed = await checked(page);
  if (committed.count !== '1 problem.' || !committed.problems[0].startsWith('Line 1, column 1: スキル解析エラー')) fail(`after the composition: ${JSON.stringify(committed)}`);

  // A Shift_JIS roster opened, one name changed: the run takes the Shift_JIS bytes it would save.
  const sjis = rosters.cases.sjis100;
  await page.setInputFiles('#ChooseFile', sjis.path);
  await page.waitForFunction(() => document.getElementById('EditorSource').textContent.includes('Shift_JIS'));
  const firstEnd = sjis.bytes.indexOf('\r\n');
  await page.evaluate((at) => {
    const area = document.getElementById('RosterText');
    area.focus();
    area.setSelectionRange(at, at);
  }, (await page.inputValue('#RosterText')).indexOf('\n'));
  await page.evaluate(() => {
    window.lastEdit = performance.now();
  });
  await page.keyboard.type('x');
  await checked(page);
  const edited = Buffer.concat([sjis.bytes.subarray(0, firstEnd), Buffer.from('x'), sjis.bytes.subarray(firstEnd)]);
  sameRun('an edited Shift_JIS roster', await runThroughDownloads(page, 1), edited);

  // A check of a hundred lines, from a key press to its problems shown.
  const times = [];
  await page.focus('#RosterText');
  for (let k = 0; k < 9; ++k) {
    await page.evaluate(() => {
      window.lastEdit = performance.now();
    });
    await page.keyboard.type(k % 2 ? 'y' : 'z');
    await checked(page);
    times.push(await page.evaluate(() => performance.getEntriesByName('pelmora-check').at(-1).duration));
  }
  times.sort((a, b) => a - b);
  console.log(`timing: a check of 100 lines took ${times[0].toFixed(1)} to ${times.at(-1).toFixed(1)} ms, median ${times[4].toFixed(1)} ms`);

  // Live: each key press runs the hundred characters again and the view follows.
  await page.check('#LiveRun');
  await page.focus('#RosterText');
  const live = [];
  for (let k = 0; k < 7; ++k) {
    const before = await page.evaluate(() => performance.getEntriesByName('pelmora-live').length);
    await page.keyboard.type(k % 2 ? 'q' : 'w');
    await page.waitForFunction((count) => performance.getEntriesByName('pelmora-live').length > count, before, { timeout: 30000 });
    live.push(await page.evaluate(() => performance.getEntriesByName('pelmora-live').at(-1).duration));
  }
  const rows = await page.evaluate(() => document.querySelectorAll('#Ranking li').length);
  if (rows !== 100) fail(`the live view shows ${rows} characters`);
  // A skill changed changes matches: the table, changed in place, agrees with the ranking, drawn
  // anew, on every character's wins, and each win faces a loss across the diagonal.
  const beforeSkill = await page.evaluate(() => performance.getEntriesByName('pelmora-live').length);
  await page.keyboard.press('Home');
  await page.keyboard.press('Shift+ArrowRight');
  const firstSlot = await page.evaluate(() => {
    const area = document.getElementById('RosterText');
    return area.value[area.selectionStart];
  });
  await page.keyboard.type(firstSlot === '空' ? '炸' : '空');
  await page.waitForFunction((count) => performance.getEntriesByName('pelmora-live').length > count, beforeSkill, { timeout: 30000 });
  const disagreements = await page.evaluate(() => {
    const wins = new Map([...document.querySelectorAll('#Ranking li')].map((item) => [item.querySelector('button').textContent, Number.parseInt(item.querySelector('.record').textContent, 10)]));
    const table = document.getElementById('Grid');
    const found = [];
    for (let i = 1; i < table.rows.length; ++i) {
      const header = table.rows[i].cells[0];
      const name = `${header.querySelector('.number').textContent} ${header.querySelector('.name').textContent}`;
      const won = table.rows[i].querySelectorAll('td.win').length;
      if (won !== wins.get(name)) found.push(`${name}: ${won} wins in the table, ${wins.get(name)} in the ranking`);
      for (let j = 1; j < table.rows.length; ++j) {
        const kinds = [table.rows[i].cells[j].className.split(' ')[0], table.rows[j].cells[i].className.split(' ')[0]].join();
        if (i !== j && kinds !== 'win,loss' && kinds !== 'loss,win') found.push(`${i} against ${j}: ${kinds}`);
      }
    }
    return found;
  });
  if (disagreements.length > 0) fail(`the table changed in place: ${disagreements.slice(0, 5).join('; ')}`);
  live.sort((a, b) => a - b);
  const parts = await page.evaluate(() => {
    const last = (name) => performance.getEntriesByName(name).at(-1);
    const live = last('pelmora-live');
    return {
      run: last('pelmora-run-end').startTime - live.startTime,
      reading: last('pelmora-results-reading').duration,
      view: last('pelmora-results-shown').startTime - last('pelmora-results-draw').startTime,
    };
  });
  console.log(
    `timing: a key press to the live run's ranking and table of 100 characters: ${live[0].toFixed(1)} to ${live.at(-1).toFixed(1)} ms, median ${live[3].toFixed(1)} ms; ` +
      `the last: check and run ${parts.run.toFixed(1)} ms, reading the files ${parts.reading.toFixed(1)} ms, drawing the view ${parts.view.toFixed(1)} ms`,
  );

  // Ten thousand lines pasted: a key press is still checked quickly, and the lines too many said.
  // Pasted as a user pastes: the browser's own insertion of so many lines by other means is slow
  // in any textarea.
  const many = Array(10000).fill('■■■炸斬■霧楽イ空：勇者').join('\n');
  await page.uncheck('#LiveRun');
  await page.evaluate((text) => navigator.clipboard.writeText(text), many);
  await page.focus('#RosterText');
  await page.keyboard.press('Control+A');
  await page.evaluate(() => {
    window.lastEdit = performance.now();
  });
  const pasteStart = Date.now();
  await page.keyboard.press('Control+V');
  const pasted = await checked(page);
  console.log(`timing: 10,000 lines pasted and checked in ${Date.now() - pasteStart} ms`);
  if (!pasted.problems[0]?.startsWith('10000 lines: a roster holds at most 100, so 9900 lines are too many')) fail(`10,000 lines: ${pasted.problems[0]}`);
  await page.keyboard.press('Control+End');
  const big = [];
  for (let k = 0; k < 5; ++k) {
    await page.evaluate(() => {
      window.lastEdit = performance.now();
    });
    const pressed = Date.now();
    await page.keyboard.type('v');
    big.push(Date.now() - pressed);
    await checked(page);
    big.push(await page.evaluate(() => performance.getEntriesByName('pelmora-check').at(-1).duration));
  }
  const keys = big.filter((_, k) => k % 2 === 0);
  const checks = big.filter((_, k) => k % 2 === 1).sort((a, b) => a - b);
  console.log(`timing: with 10,000 lines, a key press took ${Math.max(...keys)} ms at most to reach the text, a check ${checks[0].toFixed(1)} to ${checks.at(-1).toFixed(1)} ms`);

  if (pageErrors.length) fail(`errors in the page: ${pageErrors}`);
  console.log(`Chromium ${browser.version()}: the editor checked, ran and kept what was typed; axe-core passed ${passes} rules with problems shown`);
} finally {
  await browser.close();
  await site.close();
  rosters.remove();
}
