// The page as a newcomer meets it, in Debian's Chromium, headless, driven by playwright-core: the
// introduction and the help page; the boxes of rosters that fail, each with what it means in
// English; a run that writes nothing after one that did leaves no results on show; a roster
// dropped on the results is taken as the roster; a file of a gibibyte in short lines, refused at
// its 101st line with the browser's memory printed and bounded, and one that takes long to read,
// which says it is working and is stopped; the Tab key's stops from the run button to the table,
// and the skip link; no tooltip after a tap or on the diagonal; a file name of 992 characters; the
// page opened from disk and a site without its module, each with one plain message; and an
// axe-core scan with the introduction, a box and the results shown.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { closeSync, cpSync, mkdtempSync, openSync, readdirSync, rmSync, writeFileSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { asRosterFile, checkAccessibility, checkCase, fail, launchChromium, parseArguments, prepareRosters, serveSite } from './web_e2e_support.mjs';

const options = parseArguments();
const rosters = prepareRosters(options);
const site = await serveSite(options.site);
const browser = await launchChromium(chromium);
const pageErrors = [];

async function openPage(settings = {}, url = site.url) {
  const context = await browser.newContext({ locale: 'en-US', viewport: { width: 1280, height: 900 }, acceptDownloads: true, ...settings });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(url);
  return page;
}

async function ready(page) {
  await page.waitForSelector('body[data-ready="true"]');
}

// A roster of 101 good lines, which the program refuses at its 101st.
function longRoster() {
  const line = Buffer.from('■■■炸斬■霧楽イ空：勇者\r\n', 'utf8');
  const path = join(rosters.folder, 'roster101.txt');
  writeFileSync(path, Buffer.concat(Array(101).fill(line)));
  return path;
}

// A file of size bytes made of one text over and over.
function repeatedFile(name, text, size) {
  const path = join(rosters.folder, name);
  const block = Buffer.alloc(1 << 20, text);
  const file = openSync(path, 'w');
  for (let written = 0; written < size; written += block.length) writeSync(file, block);
  closeSync(file);
  return path;
}

// The memory of this test's Chromium page processes (renderers, where the page's worker runs too),
// in kibibytes: the renderers among this process's descendants, not another test's beside it.
function rendererKb() {
  const rows = execFileSync('ps', ['-eo', 'pid=,ppid=,rss=,args='], { encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((line) => {
      const [pid, ppid, rss, ...args] = line.trim().split(/\s+/);
      return { pid: Number(pid), ppid: Number(ppid), rss: Number(rss), args: args.join(' ') };
    });
  const ours = new Set([process.pid]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const row of rows) {
      if (!ours.has(row.pid) && ours.has(row.ppid)) {
        ours.add(row.pid);
        grew = true;
      }
    }
  }
  const kb = rows.filter((row) => ours.has(row.pid) && row.args.includes('--type=renderer')).reduce((sum, row) => sum + row.rss, 0);
  if (kb === 0) fail("no renderer of this test's Chromium was found");
  return kb;
}

// Large roster files: the core's rules decide at once, and the page's memory stays small; a read
// that takes long says so and can be stopped.
async function checkLargeFiles(page) {
  const gib = 1 << 30;
  const shortLines = repeatedFile('short-lines.txt', '■■■炸斬■霧楽イ空：勇者\r\n', gib);
  const before = rendererKb();
  let most = before;
  const watch = setInterval(() => {
    most = Math.max(most, rendererKb());
  }, 50);
  await page.setInputFiles('#ChooseFile', shortLines);
  const started = Date.now();
  const boxes = await runAndAnswer(page, 1);
  const ms = Date.now() - started;
  clearInterval(watch);
  most = Math.max(most, rendererKb());
  const grownMb = (most - before) / 1024;
  console.log(`a file of 1 GiB in short lines: refused in ${ms} ms, the page's processes grew by ${grownMb.toFixed(1)} MiB (bound 64 MiB)`);
  if (boxes[0].text !== 'キャラクター.txt読み込み失敗' || grownMb > 64) fail(`a file of 1 GiB in short lines: ${JSON.stringify(boxes)}, ${grownMb} MiB more`);
  rmSync(shortLines);

  // Carriage returns alone are dropped and their line goes on: the whole gibibyte is read.
  const slow = repeatedFile('carriage-returns.txt', '\r', gib);
  await page.setInputFiles('#ChooseFile', slow);
  await page.click('#Button1');
  await page.waitForSelector('#RunStatus:not([hidden])', { timeout: 10000 });
  await page.click('#StopRun');
  await page.waitForFunction(() => document.getElementById('RunStatus').hidden && !document.getElementById('ResultsMessage').hidden);
  const stopped = await shownResults(page);
  if (stopped.view || stopped.message !== 'The run of carriage-returns.txt stopped and wrote no files: you stopped it.') fail(`a stopped run: ${JSON.stringify(stopped)}`);
  rmSync(slow);
  // The page goes on with a new worker.
  await page.setInputFiles('#ChooseFile', rosters.cases.sample.path);
  await runAndAnswer(page, 1);
  await page.waitForFunction(() => document.getElementById('ResultsFrom').textContent === 'The run of sample.txt.');
}

// Clicks the run button and answers every box, returning each box's text and meaning.
async function runAndAnswer(page, count) {
  await page.click('#Button1');
  const boxes = [];
  for (let index = 0; index < count; ++index) {
    const box = page.locator('dialog[open]');
    await box.waitFor({ timeout: 60000 });
    boxes.push(
      await box.evaluate((dialog) => ({
        text: dialog.querySelector('.text').textContent,
        meaning: dialog.querySelector('.meaning')?.textContent ?? null,
        lang: dialog.querySelector('.meaning')?.lang ?? null,
      })),
    );
    await page.keyboard.press('Enter');
    await page.waitForFunction((left) => document.querySelectorAll('dialog').length === left, count - index - 1);
  }
  return boxes;
}

async function dropFile(page, selector, name, text) {
  await page.evaluate(
    ([selector, name, text]) => {
      const data = new DataTransfer();
      data.items.add(new File([text], name, { type: 'text/plain' }));
      document.querySelector(selector).dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    },
    [selector, name, text],
  );
}

const shownResults = (page) =>
  page.evaluate(() => ({
    view: !document.getElementById('ResultsView').hidden,
    from: document.getElementById('ResultsFrom').textContent,
    message: document.getElementById('ResultsMessage').hidden ? null : document.getElementById('ResultsMessage').textContent,
    source: document.getElementById('SourceLine').textContent,
  }));

// The introduction, from the core's own format, and the help page beside it.
async function checkIntroduction(page) {
  const intro = await page.evaluate(() => ({
    shown: !document.getElementById('Intro').hidden,
    lead: document.getElementById('IntroLead').textContent,
    example: document.getElementById('IntroExample').textContent,
    legend: [...document.querySelectorAll('#IntroLegend li')].map((item) => item.textContent),
    file: document.getElementById('ChooseFileText').textContent,
  }));
  const wanted = ['■: a point of stamina', '炸: 炸撃, 1 damage', '斬: 斬撃', 'イ: イ剣', '報: 報復', '霧: 霧壁', '楽: 楽園', '空: 空圧'];
  if (
    !intro.shown ||
    !intro.lead.includes('round robin') ||
    intro.example !== '■■■炸斬■イ報霧楽：勇者' ||
    intro.legend.length !== wanted.length ||
    !wanted.every((start, k) => intro.legend[k].startsWith(start)) ||
    intro.file !== 'Choose a roster file…'
  ) {
    fail(`the introduction: ${JSON.stringify(intro)}`);
  }
  await page.click('#IntroHelp');
  await page.waitForSelector('h1');
  const help = await page.evaluate(() => ({ title: document.title, boxes: [...document.querySelectorAll('dt')].map((term) => term.textContent) }));
  if (!help.title.includes('rosters') || !help.boxes.includes('スキル解析エラー')) fail(`the help page: ${JSON.stringify(help)}`);
  await page.goBack();
  await ready(page);
}

// Failing rosters: the program's boxes exactly, each with its meaning in English; no results.
async function checkFailures(page) {
  await page.setInputFiles('#ChooseFile', asRosterFile(rosters.cases.sjis100, rosters.folder));
  await runAndAnswer(page, 1);
  await page.waitForFunction(() => !document.getElementById('ResultsView').hidden);
  const good = await shownResults(page);
  if (good.from !== 'The run of キャラクター.txt.' || good.message !== null) fail(`after a good run: ${JSON.stringify(good)}`);

  await page.setInputFiles('#ChooseFile', longRoster());
  const tooLong = await runAndAnswer(page, 1);
  const stopped = await shownResults(page);
  if (tooLong[0].text !== 'キャラクター.txt読み込み失敗' || !tooLong[0].meaning.includes('more than 100 lines') || tooLong[0].lang !== 'en') {
    fail(`the box of 101 lines: ${JSON.stringify(tooLong)}`);
  }
  if (stopped.view || stopped.message !== 'The run of roster101.txt stopped and wrote no files: キャラクター.txt読み込み失敗') {
    fail(`after a run that wrote nothing: ${JSON.stringify(stopped)}`);
  }

  await page.setInputFiles('#ChooseFile', rosters.cases.failing.path);
  const failing = await runAndAnswer(page, 2);
  if (
    failing.map((box) => box.text).join() !== rosters.cases.failing.expected.boxes.join() ||
    !failing[0].meaning.includes('does not have the full-width colon ： after its 10 marks and letters') ||
    !failing[1].meaning.includes('no file was written')
  ) {
    fail(`the boxes of a line without its colon: ${JSON.stringify(failing)}`);
  }
  const badLetter = join(rosters.folder, 'bad-letter.txt');
  writeFileSync(badLetter, Buffer.from('■■■＊斬■霧楽イ空：勇者\r\n', 'utf8'));
  await page.setInputFiles('#ChooseFile', badLetter);
  const skill = await runAndAnswer(page, 2);
  if (skill[0].text !== 'スキル解析エラー' || !skill[0].meaning.includes('neither ■ nor a skill letter (炸斬イ報霧楽空)')) {
    fail(`the boxes of a line with a letter that is no skill's: ${JSON.stringify(skill)}`);
  }
}

// A roster dropped on the results is the roster; the results still name their own.
async function checkRosterDrop(page) {
  await page.setInputFiles('#ChooseFile', rosters.cases.sample.path);
  await runAndAnswer(page, 1);
  await page.waitForFunction(() => !document.getElementById('ResultsView').hidden);
  await dropFile(page, '#Results', 'mine.txt', rosters.cases.sample.bytes.toString('utf8').split('\n').slice(0, 3).join('\n'));
  await page.waitForFunction(() => document.getElementById('SourceLine').textContent === 'Roster: mine.txt.');
  const dropped = await shownResults(page);
  if (!dropped.view || dropped.from !== 'The run of sample.txt.' || dropped.message !== null) fail(`a roster dropped on the results: ${JSON.stringify(dropped)}`);
  await runAndAnswer(page, 1);
  await page.waitForFunction(() => document.getElementById('ResultsFrom').textContent === 'The run of mine.txt.');
  const rows = await page.evaluate(() => document.querySelectorAll('#Ranking li').length);
  if (rows !== 3) fail(`the dropped roster's run shows ${rows} characters`);
}

// From the run button to the table: few Tab stops, the skip link straight there.
async function checkTabStops(page) {
  await page.setInputFiles('#ChooseFile', asRosterFile(rosters.cases.sjis100, rosters.folder));
  await runAndAnswer(page, 1);
  await page.waitForFunction(() => document.querySelectorAll('#Ranking li').length === 100);
  await page.focus('#Button1');
  let presses = 0;
  while (presses < 200 && !(await page.evaluate(() => Boolean(document.activeElement?.closest('#Grid'))))) {
    await page.keyboard.press('Tab');
    ++presses;
  }
  const stops = await page.evaluate(() => ({
    ranking: document.querySelectorAll('#Ranking button[tabindex="0"]').length,
    focusable: document.querySelectorAll('#Ranking button:not([tabindex="-1"])').length,
  }));
  if (presses > 14 || stops.ranking !== 1 || stops.focusable !== 1) fail(`the grid is ${presses} Tab presses after the run button; ranking stops ${JSON.stringify(stops)}`);
  // The arrow keys move inside the ranking.
  await page.focus('#Ranking li:first-child button');
  await page.keyboard.press('ArrowDown');
  const second = await page.evaluate(() => document.activeElement === document.querySelector('#Ranking li:nth-child(2) button'));
  if (!second) fail('ArrowDown in the ranking does not move to its second row');
  await page.focus('#SkipToTable');
  await page.keyboard.press('Enter');
  if (!(await page.evaluate(() => Boolean(document.activeElement?.closest('#Grid'))))) fail('the skip link does not lead to the table');
  console.log(`the table of a hundred characters is ${presses} presses of Tab after the run button`);
  return presses;
}

// No tooltip stays after a tap, none on the diagonal; a mouse over a match shows one.
async function checkTooltips() {
  const phone = await openPage({ viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  await ready(phone);
  await phone.tap('#Button1');
  await phone.waitForSelector('dialog[open]');
  await phone.keyboard.press('Enter');
  await phone.waitForFunction(() => !document.getElementById('ResultsView').hidden);
  await phone.tap('#Grid tbody tr:nth-child(3) td:nth-of-type(5)');
  await phone.waitForTimeout(200);
  if (await phone.isVisible('#ResultsTooltip')) fail('a tooltip stays after a tap');
  await phone.context().close();

  const page = await openPage();
  await ready(page);
  await page.click('#Button1');
  await page.waitForSelector('dialog[open]');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('ResultsView').hidden);
  await page.hover('#Grid tbody tr:nth-child(2) td:nth-of-type(2)');
  await page.waitForTimeout(200);
  if (await page.isVisible('#ResultsTooltip')) fail('the diagonal has a tooltip');
  await page.hover('#Grid tbody tr:nth-child(2) td:nth-of-type(3)');
  await page.waitForSelector('#ResultsTooltip:not([hidden])');
  await page.context().close();
}

// A file name of 992 characters widens nothing.
async function checkLongName(page) {
  await dropFile(page, '#FormMain', `${'長い名前'.repeat(247)}.txt`, rosters.cases.sample.bytes.toString('utf8'));
  await page.waitForFunction(() => document.getElementById('SourceLine').textContent.length > 990);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  if (overflow > 0) fail(`a long file name widens the page by ${overflow} pixels`);
}

// Served wrongly: from disk, and without its module.
async function checkServingMistakes() {
  const fromDisk = await openPage({}, pathToFileURL(join(options.site, 'index.html')).href);
  await fromDisk.waitForSelector('#ServingMessage:not([hidden])');
  const disk = await fromDisk.evaluate(() => ({ text: document.getElementById('ServingMessage').textContent, disabled: document.getElementById('Button1').disabled }));
  if (!disk.text.includes('opened from disk') || !disk.text.includes('python3 -m http.server') || !disk.disabled) fail(`the page from disk: ${JSON.stringify(disk)}`);
  await fromDisk.context().close();

  const broken = mkdtempSync(join(tmpdir(), 'pelmora-web-broken-'));
  try {
    cpSync(options.site, broken, { recursive: true });
    const [version] = readdirSync(join(broken, 'v'));
    rmSync(join(broken, 'v', version, 'pelmora.wasm'));
    const brokenSite = await serveSite(broken);
    const page = await openPage({}, brokenSite.url);
    await page.waitForSelector('#ServingMessage:not([hidden])');
    const shown = await page.evaluate(() => ({
      text: document.getElementById('ServingMessage').textContent,
      boxes: document.querySelectorAll('dialog').length,
      disabled: document.getElementById('Button1').disabled,
    }));
    if (!shown.text.startsWith('The program could not be loaded') || /Aborted|wasm|ASSERTIONS/i.test(shown.text) || shown.boxes || !shown.disabled) {
      fail(`a site without its module: ${JSON.stringify(shown)}`);
    }
    await page.context().close();
    await brokenSite.close();
  } finally {
    rmSync(broken, { recursive: true, force: true });
  }
}

try {
  for (const name of ['sample', 'sjis100', 'failing']) checkCase(rosters.cases[name]);
  const page = await openPage();
  await ready(page);
  await checkIntroduction(page);
  await checkFailures(page);
  await checkRosterDrop(page);
  await checkLargeFiles(page);
  await checkTabStops(page);
  await checkLongName(page);
  await page.context().close();
  await checkTooltips();
  await checkServingMistakes();

  // The introduction, a box with its meaning and the results, as a screen reader meets them.
  const scanned = await openPage({ bypassCSP: true });
  await ready(scanned);
  await scanned.click('#Button1');
  await scanned.waitForSelector('dialog[open]');
  await scanned.keyboard.press('Enter');
  await scanned.waitForFunction(() => !document.getElementById('ResultsView').hidden);
  let passes = await checkAccessibility(scanned);
  await scanned.setInputFiles('#ChooseFile', rosters.cases.failing.path);
  await scanned.click('#Button1');
  await scanned.waitForSelector('dialog[open] .meaning');
  passes += await checkAccessibility(scanned);
  await scanned.context().close();

  if (pageErrors.length) fail(`errors in the page: ${pageErrors}`);
  console.log(`Chromium ${browser.version()}: the page explained itself and every input; axe-core passed ${passes} rules (with the results, then with a box) with no violation`);
} finally {
  await browser.close();
  await site.close();
  rosters.remove();
}
