// A tournament shared by a link, in Debian's Chromium driven by playwright-core: rosters of 1, 12
// and 100 characters (names of eight full-width characters) and the sample, each saved as UTF-8
// and as Shift_JIS, are picked, put into a link, and the link opened in a fresh browser context
// gives core_run's files for the same bytes, and a link naming a match or a character opens it;
// each link's length is printed. A roster whose link would be too long says so and offers the
// file. Broken and hostile links give one message and run nothing, a fragment naming a part of the
// page is no link, a name holding markup is shown as text, axe-core passes with a link's messages
// shown, and no request the browser makes carries a link's roster.
import { chromium } from 'playwright-core';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { checkAccessibility, coreRun, fail, launchChromium, parseArguments, prepareRosters, runThroughDownloads, sameBytes, serveSite } from './web_e2e_support.mjs';

const options = parseArguments();
const rosters = prepareRosters(options);
const site = await serveSite(options.site);
const browser = await launchChromium(chromium);
const pageErrors = [];
const requests = [];
const accessibility = [];

// Shift_JIS bytes by the browser's own decoder, turned round.
const shiftJis = new Map();
const decoder = new TextDecoder('shift_jis', { fatal: true });
for (let single = 0xa1; single <= 0xdf; ++single) shiftJis.set(decoder.decode(new Uint8Array([single])), [single]);
for (let lead = 0x81; lead <= 0xfc; ++lead) {
  for (let trail = 0x40; trail <= 0xfc; ++trail) {
    try {
      const character = decoder.decode(new Uint8Array([lead, trail]));
      if (!shiftJis.has(character)) shiftJis.set(character, [lead, trail]);
    } catch {}
  }
}
const toShiftJis = (text) => Buffer.from([...text].flatMap((character) => (character.charCodeAt(0) < 0x80 ? [character.charCodeAt(0)] : shiftJis.get(character))));

// A roster of count characters: ten marks and letters drawn at random, and names of eight
// full-width characters made of name parts (or, with anyCharacters, of any kana and kanji).
function generated(count, anyCharacters = false) {
  let seed = count * 7919 + (anyCharacters ? 1 : 0);
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return Math.floor((seed / 2147483648) * n);
  };
  const slots = [...'■炸斬イ報霧楽空'];
  const parts = ['アオイ', 'レン', 'ミオ', 'ソラ', 'カイ', 'ユウキ', 'ハルカ', '剣士', '魔法使い', '格闘家', '鉄壁', '巨人', '勇者', '騎士', '竜', '黒猫', '白狼', '炎', '氷', '雷', 'の', '王', '姫', '影'];
  const anyOf = [...'あいうえおかきくけこさしすせそたちつてとなにぬねのアイウエオカキクケコサシスセソ剣士魔法格闘鉄壁巨人勇者騎竜黒猫白狼炎氷雷王姫影月星火水風光闇聖獣神鬼刀弓槍盾嵐雪花桜龍虎鳳凰赤青金銀天地海山川森林'];
  const lines = [];
  for (let k = 0; k < count; ++k) {
    let name = '';
    while ([...name].length < 8) name += anyCharacters ? anyOf[random(anyOf.length)] : parts[random(parts.length)];
    lines.push(`${Array.from({ length: 10 }, () => slots[random(slots.length)]).join('')}：${[...name].slice(0, 8).join('')}`);
  }
  return `${lines.join('\r\n')}\r\n`;
}

function rosterFile(name, bytes) {
  const path = join(rosters.folder, `${name}.txt`);
  writeFileSync(path, bytes);
  return { name, bytes, path };
}

async function openPage(context, url = site.url) {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

async function newContext(settings = {}) {
  const context = await browser.newContext({ ...settings, locale: 'en-US', viewport: { width: 1000, height: 1200 }, acceptDownloads: true, permissions: ['clipboard-read', 'clipboard-write'] });
  context.on('request', (request) => requests.push({ url: request.url(), body: request.postData() ?? '', referer: request.headers().referer ?? '' }));
  return context;
}

// The link the page makes of a roster file picked in it, and what the page says of it.
async function linkOf(page, roster) {
  await page.setInputFiles('#ChooseFile', roster.path);
  await page.waitForFunction((name) => document.getElementById('EditorSource').textContent.includes(name), roster.name);
  await page.click('#CopyLink');
  await page.waitForSelector('#LinkNote:not([hidden])');
  return page.evaluate(() => ({ note: document.getElementById('LinkText').textContent, link: document.getElementById('LinkShown').hidden ? null : document.getElementById('LinkShown').value, address: location.href }));
}

// Opens a link in a fresh context: once its tournament is shown, 実行 gives its files.
async function openLink(link, check) {
  const context = await newContext();
  try {
    const page = await openPage(context, link);
    await page.waitForFunction(() => document.getElementById('ResultsFrom').textContent.includes('link') && !document.getElementById('ResultsView').hidden, null, { timeout: 30000 });
    // The results are brought into sight: their top in the window, where at first it stood below.
    const top = await page.evaluate(() => document.getElementById('Results').getBoundingClientRect().top / window.innerHeight);
    if (top < -0.01 || top > 0.9) fail(`a link's results stand ${(100 * top).toFixed(0)}% of the window's height from its top`);
    await check?.(page);
    const source = await page.textContent('#SourceLine');
    if (!source.includes('from the link')) fail(`a link's roster is said to come from: ${source}`);
    return { run: await runThroughDownloads(page, 1), text: await page.inputValue('#RosterText') };
  } finally {
    await context.close();
  }
}

try {
  const cases = [
    rosterFile('sample', rosters.cases.sample.bytes),
    rosterFile('sample-sjis', toShiftJis(rosters.cases.sample.bytes.toString('utf8'))),
    ...[1, 12, 100].flatMap((count) => [rosterFile(`utf8-${count}`, Buffer.from(generated(count), 'utf8')), rosterFile(`sjis-${count}`, toShiftJis(generated(count)))]),
  ];
  const maker = await newContext();
  const page = await openPage(maker);
  const lengths = [];
  const links = {};
  for (const roster of cases) {
    const made = await linkOf(page, roster);
    if (!made.link) fail(`${roster.name}: no link, "${made.note}"`);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    if (copied !== made.link || made.address !== made.link || !made.note.startsWith('Link copied')) fail(`${roster.name}: the link copied ${copied}, the address ${made.address}, "${made.note}"`);
    if (made.link.length > 2000) fail(`${roster.name}: a link of ${made.link.length} characters`);
    lengths.push(`${roster.name} ${made.link.length}`);
    links[roster.name] = made.link;
    const want = coreRun(options, roster.bytes);
    const opened = await openLink(made.link);
    for (const [name, bytes] of Object.entries(want.files)) sameBytes(`the link of ${roster.name}: ${name}`, opened.run.files[name], bytes);
    if (opened.run.boxes.join() !== want.boxes.join()) fail(`the link of ${roster.name}: boxes ${opened.run.boxes}`);
  }
  console.log(`link lengths in characters (the whole address, ${site.url.length} of it the site's): ${lengths.join(', ')}`);

  // A link names what the view has open: a match chosen in the table, or a character.
  await page.setInputFiles('#ChooseFile', cases.find((roster) => roster.name === 'utf8-12').path);
  await page.click('#Button1');
  await page.locator('dialog[open]').waitFor();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('ResultsView').hidden && document.getElementById('ResultsFrom').textContent.includes('utf8-12'));
  await page.click('#Grid tbody tr:nth-child(3) td:nth-child(6)');
  const matchHeading = await page.textContent('#MatchHeading');
  await page.click('#CopyLink');
  await page.waitForSelector('#LinkNote:not([hidden])');
  const withMatch = await page.inputValue('#LinkShown');
  if (!withMatch.endsWith('.m3-5')) fail(`the link of an open match: ${withMatch}`);
  await openLink(withMatch, async (opened) => {
    await opened.waitForSelector('#MatchLog:not([hidden])');
    const heading = await opened.textContent('#MatchHeading');
    if (heading !== matchHeading) fail(`a link's match: ${heading}, chosen ${matchHeading}`);
  });
  await openLink(`${links['sjis-12']}.c4`, async (opened) => {
    await opened.waitForSelector('#Character:not([hidden])');
    const name = await opened.textContent('#CharacterName');
    if (!name.startsWith('04 ')) fail(`a link's character: ${name}`);
  });

  // A roster whose link chat programs would cut: said, with the file to share instead.
  const long = rosterFile('any-100', toShiftJis(generated(100, true)));
  const tooLong = await linkOf(page, long);
  const offered = await page.isVisible('#LinkDownload');
  if (tooLong.link || !/^The link would be [\d,]+ characters long/.test(tooLong.note) || !offered) fail(`a link too long: ${JSON.stringify(tooLong)}`);
  console.log(`names of any eight kana and kanji: ${tooLong.note.match(/[\d,]+/)[0]} characters, refused with the file offered`);
  await page.fill('#RosterText', '■■■:勇者');
  await page.click('#CopyLink');
  await page.waitForSelector('#LinkNote:not([hidden])');
  if (!(await page.textContent('#LinkText')).startsWith('A roster with a problem')) fail(`a link of a roster with a problem: ${await page.textContent('#LinkText')}`);
  await maker.close();

  // Broken and hostile links: one message, nothing run, the editor as it would be.
  const packed = (bytes) => deflateRawSync(bytes).toString('base64url');
  const code = (name) => Buffer.concat([Buffer.from([1, 0, 1, 1, 0, 0, 0]), Buffer.from(name, 'latin1'), Buffer.from('\n')]);
  const good = links['sjis-12'];
  const hostile = {
    'cut short': good.slice(0, good.length - 40),
    'an unknown version': good.replace('#r1.', '#r7.'),
    garbage: `${site.url}#r1.!!not-base64!!`,
    'not a link': `${site.url}#hello`,
    'a megabyte and a half': `${site.url}#r1.${'A'.repeat(1500000)}`,
    'ten megabytes inflated': `${site.url}#r1.${packed(Buffer.alloc(10 * 1024 * 1024, 0x41))}`,
    'a control character': `${site.url}#r1.${packed(code('\x1b[2J'))}`,
    'an unknown match': `${good}.m3-99`,
    'a part of the page': `${site.url}#GridBox`,
  };
  const sampleText = rosters.cases.sample.bytes.toString('utf8').replace(/\r\n$/, '').replaceAll('\r\n', '\n');
  const context = await newContext();
  for (const [what, link] of Object.entries(hostile)) {
    const opened = await openPage(context, link);
    await opened.waitForTimeout(300);
    const state = await opened.evaluate(() => ({
      refused: document.getElementById('LinkRefused').hidden ? null : document.getElementById('LinkRefused').textContent,
      runs: performance.getEntriesByName('pelmora-run-start').length,
      text: document.getElementById('RosterText').value,
      view: !document.getElementById('ResultsView').hidden,
    }));
    if (what === 'a part of the page') {
      // The skip link's fragment, opened in a tab of its own, is no link: nothing to say.
      if (state.refused || state.runs !== 0 || state.text !== sampleText) fail(`${what}: ${JSON.stringify({ ...state, text: state.text.slice(0, 40) })}`);
    } else if (what === 'an unknown match') {
      // The roster is good: it is opened and run, and the match it cannot find is not opened.
      if (state.refused || (await opened.isVisible('#MatchLog'))) fail(`${what}: ${JSON.stringify(state)}`);
    } else if (!state.refused || state.runs !== 0 || state.view || state.text !== sampleText) {
      fail(`${what}: ${JSON.stringify({ ...state, text: state.text.slice(0, 40) })}`);
    }
    await opened.close();
  }
  // Markup in a name is a name: shown as text, never run as markup.
  const markup = await openPage(context, `${site.url}#r1.${packed(code('<img src=x onerror="window.pwned=1">'))}`);
  await markup.waitForFunction(() => !document.getElementById('ResultsView').hidden);
  const markupState = await markup.evaluate(() => ({ pwned: window.pwned, text: document.getElementById('RosterText').value, images: document.querySelectorAll('img[src="x"], img[onerror]').length }));
  if (markupState.pwned || markupState.images !== 0 || !markupState.text.endsWith('<img src=x onerror="window.pwned=1">')) fail(`a name of markup: ${JSON.stringify(markupState)}`);
  await context.close();

  // axe-core with a link refused, and with one too long (its context lets the scanner in).
  const scanning = await newContext({ bypassCSP: true });
  const scanned = await openPage(scanning, hostile['cut short']);
  accessibility.push(await checkAccessibility(scanned));
  await linkOf(scanned, long);
  accessibility.push(await checkAccessibility(scanned));
  await scanning.close();

  // No request carried a link's roster: the address's fragment stays in the browser.
  const carried = requests.filter(({ url, body, referer }) => [url, body, referer].some((text) => text.includes('#') || text.includes('r1.')));
  if (carried.length > 0) fail(`requests carried a link: ${carried.map(({ url }) => url.slice(0, 80)).join(', ')}`);
  if (pageErrors.length > 0) fail(`the page threw: ${pageErrors.join('; ')}`);
  console.log(`Chromium: ${cases.length} rosters went through their links and gave core_run's files; ${Object.keys(hostile).length + 1} broken or hostile links ran nothing foreign; ${requests.length} requests carried no link; axe-core passed ${accessibility.join(' and ')} rules with a link refused and one too long`);
} finally {
  await browser.close();
  await site.close();
  rosters.remove();
}
