// The page's own words, those the desktop program has no need of: Japanese in a Japanese
// browser, English otherwise. The program's own texts come from the core and never change.
const japanese = (navigator.languages?.[0] ?? navigator.language ?? '').toLowerCase().startsWith('ja');

// What each skill does, by the name the core gives it.
const englishSkills = {
  炸撃: '1 damage',
  斬撃: '3 damage',
  イ剣: '5 damage, and 2 to its user',
  報復: 'lessens a hit and strikes back',
  霧壁: 'halves a hit',
  楽園: 'heals fully, once a match',
  空圧: "uses up one of the opponent's skills for the turn",
};

const japaneseSkills = {
  炸撃: '1ダメージ',
  斬撃: '3ダメージ',
  イ剣: '5ダメージ、自分にも2',
  報復: '攻撃を軽減して反撃',
  霧壁: '攻撃を半減',
  楽園: '1試合に1回、全回復',
  空圧: '相手のスキルを1つそのターン使えなくする',
};

// How a character at fault is named where it would not be seen, or where it looks like the one
// the line needs: a tab, a space, a control character, a half-width colon for the full-width one.
function visible(at, format, names) {
  if (at === undefined) return names.none;
  const code = at.codePointAt(0);
  const point = `U+${code.toString(16).toUpperCase().padStart(4, '0')}`;
  if (at === '\t') return names.tab;
  if (at === ' ') return names.space;
  if (at === '\u3000') return names.wideSpace;
  if (code < 0x20 || code === 0x7f) return names.control(point);
  const lookAlikes = { ':': format.colon, '：': null, '|': format.mark, '□': format.mark, '▪': format.mark, '◼': format.mark };
  if (lookAlikes[at]) return names.lookAlike(at, lookAlikes[at]);
  return at;
}

const englishNames = {
  none: 'missing',
  tab: 'a tab',
  space: 'a space',
  wideSpace: 'a full-width space',
  control: (point) => `the control character ${point}`,
  lookAlike: (at, meant) => `${at}, which looks like ${meant} but is another character`,
};

const japaneseNames = {
  none: '（なし）',
  tab: 'タブ',
  space: '半角スペース',
  wideSpace: '全角スペース',
  control: (point) => `制御文字${point}`,
  lookAlike: (at, meant) => `${at}（${meant}に似た別の文字）`,
};

const english = {
  introLead: (report, log) =>
    `Pelmora Simulator plays every character of a roster against every other, a round robin of card battles, and writes two files: the result report ${report} and the battle log ${log}. The same roster always gives the same files.`,
  introRoster: (format) =>
    `A roster is a text file with one character on each line, at most ${format.lines} lines, saved as UTF-8 or Shift_JIS; its name does not matter here. A line is ${format.slots} marks and letters, the full-width colon ${format.colon} and a name:`,
  introMark: (mark) => `${mark}: a point of stamina, which also gives hit points`,
  introSkill: (skill) => `${skill.letter}: ${skill.name}, ${englishSkills[skill.name] ?? 'a skill'}`,
  introHelp: 'More on rosters and results',
  skipToTable: 'Skip to the win/loss table',
  editorHeading: 'Roster',
  rosterText: 'The roster, one character on each line',
  newRoster: 'New roster',
  newRosterName: 'a new roster',
  liveRun: 'Run as I type (no downloads)',
  changedOnDisk: (roster) => `${roster} in the folder was changed by another program since it was opened here. Replace it with the text here, and run?`,
  draftKept: (name, when, language) => `Text of ${name} that was never saved is kept from ${when.toLocaleString(language)}.`,
  restoreDraft: 'Restore it',
  discardDraft: 'Discard it',
  saveRoster: (roster) => `Download as ${roster}`,
  nextProblem: 'Next problem (F8)',
  toolbar: 'Marks, skill letters and the colon',
  markButton: (mark) => `${mark}: a point of stamina`,
  skillButton: (skill) => `${skill.letter}: ${skill.name}, ${englishSkills[skill.name] ?? 'a skill'}`,
  colonButton: (colon) => `${colon}: the full-width colon before the name`,
  editing: (name, encoding) => `Editing ${name} (${encoding === 'utf-8' ? 'UTF-8' : 'Shift_JIS'}).`,
  unreadableRoster: (name) => `${name} could not be read here; 実行 gives it to the program as it is.`,
  tooLargeToEdit: (name, largest) => `${name} is larger than ${largest / 1024 / 1024} MB, far more than a roster can be: it is not shown here, and 実行 runs it as it is.`,
  droppedCarriageReturns: (count) => `The file held ${count} carriage return${count === 1 ? '' : 's'} with no line feed after ${count === 1 ? 'it' : 'them'}, which the program drops; saving writes the lines as shown.`,
  endedAtMark: 'A Ctrl-Z at the start of a line ended the file there, as the program reads it; saving writes the lines as shown.',
  caretCount: (line, count, slots, summary) => `Line ${line}: ${count} of ${slots} marks and letters.${summary ? ` ${summary}` : ''}`,
  problemCount: (count) => (count === 0 ? 'No problems.' : `${count} ${count === 1 ? 'problem' : 'problems'}.`),
  problemPlace: (line, column, language) => `Line ${line.toLocaleString(language)}, column ${column.toLocaleString(language)}: `,
  linePlace: (line, language) => `Line ${line.toLocaleString(language)}: `,
  lineCharacters: (count) => `The characters of the good lines (${count})`,
  tooManyLines: (lines, limit, extra) => `${lines} lines: a roster holds at most ${limit}, so ${extra} ${extra === 1 ? 'line is' : 'lines are'} too many (the run stops with キャラクター.txt読み込み失敗).`,
  problemMeaning: (kind, column, at, format) => {
    const ordinal = (n) => `${n}${n % 10 === 1 && n % 100 !== 11 ? 'st' : n % 10 === 2 && n % 100 !== 12 ? 'nd' : n % 10 === 3 && n % 100 !== 13 ? 'rd' : 'th'}`;
    const letters = format.skills.map((skill) => skill.letter).join('');
    const meanings = {
      skillError: () =>
        at === undefined
          ? ` — the line ends after ${column - 1} characters: it needs ${format.slots} marks and letters`
          : ` — the ${ordinal(column)} character is ${visible(at, format, englishNames)}: each of the first ${format.slots} must be ${format.mark} or one of ${letters}`,
      colonError: () =>
        ` — the ${ordinal(column)} character is ${visible(at, format, englishNames)}: after ${format.slots} marks and letters comes the full-width colon ${format.colon}`,
      noNameError: () => ` — there is no name after the colon ${format.colon}`,
      noSjisChar: () => ` — ${at ?? 'a character'} has no Shift_JIS code, and the program computes in Shift_JIS`,
    };
    return meanings[kind]?.() ?? '';
  },
  updateReady: 'A new version of the page is ready.',
  working: 'Reading the roster and running it…',
  stop: 'Stop',
  stoppedByUser: 'you stopped it.',
  updateButton: 'Reload to update',
  chooseFolder: 'Choose a folder…',
  chooseFile: () => 'Choose a roster file…',
  saveSample: 'Save the sample roster',
  sample: (roster) => `Roster: the sample ${roster}.`,
  file: (name) => `Roster: ${name}.`,
  folder: (name) => `Folder: ${name}.`,
  sampleNote: 'A run downloads both files. Pick or drop your own roster file, or save the sample to start from.',
  fileNote: 'Each run reads this file again and downloads both files.',
  folderNote: (roster) => `Each run reads ${roster} in this folder and writes both files into it.`,
  results: 'Results',
  openResults: (report, log) => `Open ${report} and ${log}…`,
  resultsNote: (report, log) => `To look at a run of the desktop program, choose its ${report} and ${log} together, or drop them here.`,
  fromRun: (roster) => `The run of ${roster}.`,
  theSample: 'the sample roster',
  linkRosterName: 'the roster from the link',
  linkSource: 'Roster: from the link, saved nowhere until you download it.',
  linkSourceNote: 'The roster came in the address itself, which goes to no server. A run downloads both files.',
  copyLink: 'Copy a link to this tournament',
  linkCopied: 'Link copied. Whoever opens it sees this tournament; the roster is in the link itself and goes to no server.',
  linkToCopy: 'Copy this link. Whoever opens it sees this tournament; the roster is in the link itself and goes to no server.',
  linkProblems: 'A roster with a problem, or with too many lines, cannot go in a link: mend it first.',
  linkTooLong: (length, longest) => `The link would be ${length.toLocaleString('en')} characters long, and chat programs cut links past ${longest.toLocaleString('en')}. Share the roster file instead:`,
  linkRefused: {
    version: 'This link was made by another version of the page, which this one cannot read. Nothing was opened.',
    broken: 'This link does not hold a roster this page can read; it may have been cut short. Nothing was opened.',
    browser: 'This browser cannot open tournament links. Nothing was opened.',
  },
  runStopped: (roster, boxes) => `The run of ${roster} stopped and wrote no files: ${boxes}`,
  dropTakes: (report, log) => `The page takes one roster file, or the two files of one run (${report} and ${log}) together.`,
  reportAlone: (report, log) => `This is a ${report}: drop it together with its ${log} to see the results.`,
  engineMissing: 'The program could not be loaded: its files on this site are missing or damaged. Reload the page; if this stays, the site is incomplete.',
  // What each of the program's boxes means, from the roster's format as the core gives it.
  boxMeaning: {
    closing: () => 'Both files are written.',
    rosterReadFailed: (format) =>
      `The roster could not be read: there is no roster file, it cannot be read, or it has more than ${format.lines} lines.`,
    skillError: (format) =>
      `A line of the roster has a character among its first ${format.slots} that is neither ${format.mark} nor a skill letter (${format.skills.map((skill) => skill.letter).join('')}).`,
    colonError: (format) => `A line of the roster does not have the full-width colon ${format.colon} after its ${format.slots} marks and letters.`,
    noNameError: (format) => `A line of the roster has no name after its ${format.colon}.`,
    charaError: () => 'The run stopped at that line of the roster: no file was written.',
    noSjisChar: () => 'The roster, saved as UTF-8, holds a character that Shift_JIS has no code for (its line and code point are given).',
    error: () => 'An error stopped the run.',
  },

  fromFiles: (report, log) => `From ${report} and ${log}.`,
  notAPair: (reason) => `These are not the two files of one run: ${reason}.`,
  needBoth: (report, log) => `choose ${report} and ${log} together, and nothing else`,
  noReport: (report) => `neither is a whole ${report}`,
  encodings: 'the two files are written in different encodings',
  cut: (match, total, language) => `the battle log stops at match ${match.toLocaleString(language)} of ${total.toLocaleString(language)}`,
  otherMatch: (match, language) => `match ${match.toLocaleString(language)} of the battle log is not this report's`,
  otherWinner: (match, language) => `the battle log's winner of match ${match.toLocaleString(language)} is not the table's`,
  extra: 'the battle log goes on after its last match',
  unreadable: (reason) => `a file could not be read (${reason})`,
  ranking: 'Ranking',
  record: (wins, losses) => `${wins} ${wins === 1 ? 'win' : 'wins'}, ${losses} ${losses === 1 ? 'loss' : 'losses'}`,
  table: 'Win/loss table',
  gridHelp: 'Rows are characters, columns their opponents. Arrow keys move; Return opens a match, or a character from its number.',
  noMatches: 'With fewer than two characters there is no match.',
  win: 'Win',
  loss: 'Loss',
  pairing: (character, opponent) => `${character} against ${opponent}`,
  characters: 'Characters',
  find: 'Find a character by name',
  found: (count) => (count === 0 ? 'No name holds that.' : `${count} found.`),
  matchHeading: 'Match',
  match: (number, total, language) => `Match ${number.toLocaleString(language)} of ${total.toLocaleString(language)}`,
  noMatch: 'Choose a cell of the table, or a match of a character, to read how it went.',
  log: 'Battle log',
};

const japaneseWords = {
  introLead: (report, log) =>
    `Pelmora Simulatorは、名簿のキャラクター全員を総当たりでカードバトルさせ、結果レポート${report}と対戦記録${log}の2つのファイルを書き出します。同じ名簿からはいつも同じファイルができます。`,
  introRoster: (format) =>
    `名簿は1行に1キャラクターを書いたテキストファイルです（最大${format.lines}行、UTF-8かShift_JIS）。ここではファイル名は問いません。1行は${format.slots}文字の記号とスキル文字、全角の「${format.colon}」、名前です：`,
  introMark: (mark) => `${mark}：体力1（HPも増えます）`,
  introSkill: (skill) => `${skill.letter}：${skill.name}（${japaneseSkills[skill.name] ?? 'スキル'}）`,
  introHelp: '名簿と結果の詳しい説明',
  skipToTable: '勝敗表へ移動',
  editorHeading: '名簿',
  rosterText: '名簿（1行に1キャラクター）',
  newRoster: '新しい名簿',
  newRosterName: '新しい名簿',
  liveRun: '入力しながら実行（ダウンロードなし）',
  changedOnDisk: (roster) => `フォルダーの${roster}は、ここで開いたあとに別のプログラムで変更されています。ここの内容で置き換えて実行しますか？`,
  draftKept: (name, when, language) => `保存されていない${name}の編集内容が残っています（${when.toLocaleString(language)}）。`,
  restoreDraft: '元に戻す',
  discardDraft: '破棄する',
  saveRoster: (roster) => `${roster}としてダウンロード`,
  nextProblem: '次の問題へ（F8）',
  toolbar: '記号・スキル文字・コロン',
  markButton: (mark) => `${mark}：体力1`,
  skillButton: (skill) => `${skill.letter}：${skill.name}（${japaneseSkills[skill.name] ?? 'スキル'}）`,
  colonButton: (colon) => `${colon}：名前の前の全角コロン`,
  editing: (name, encoding) => `${name}を編集中（${encoding === 'utf-8' ? 'UTF-8' : 'Shift_JIS'}）。`,
  unreadableRoster: (name) => `${name}をここでは読めませんでした。実行するとそのままプログラムに渡します。`,
  tooLargeToEdit: (name, largest) => `${name}は${largest / 1024 / 1024}MBを超え、名簿としては大きすぎるためここには表示しません。実行するとそのまま読み込みます。`,
  droppedCarriageReturns: (count) => `このファイルには改行を伴わないCRが${count}個あり、プログラムは読み飛ばします。保存すると表示どおりの行になります。`,
  endedAtMark: '行頭のCtrl-Zでファイルが終わっています（プログラムの読み方です）。保存すると表示どおりの行になります。',
  caretCount: (line, count, slots, summary) => `${line}行目：記号とスキル文字 ${count}/${slots}。${summary ?? ''}`,
  problemCount: (count) => (count === 0 ? '問題はありません。' : `問題が${count}件あります。`),
  problemPlace: (line, column) => `${line}行目${column}文字目：`,
  linePlace: (line) => `${line}行目：`,
  lineCharacters: (count) => `正しい行のキャラクター（${count}人）`,
  tooManyLines: (lines, limit, extra) => `${lines}行あります。名簿は最大${limit}行なので${extra}行多すぎます（実行すると「キャラクター.txt読み込み失敗」）。`,
  problemMeaning: (kind, column, at, format) => {
    const letters = format.skills.map((skill) => skill.letter).join('');
    const meanings = {
      skillError: () =>
        at === undefined
          ? ` — ${column - 1}文字で行が終わっています。記号とスキル文字が${format.slots}文字必要です`
          : ` — ${column}文字目が「${visible(at, format, japaneseNames)}」です。先頭${format.slots}文字は${format.mark}か${letters}のどれかです`,
      colonError: () => ` — ${column}文字目が「${visible(at, format, japaneseNames)}」です。${format.slots}文字のあとは全角の「${format.colon}」です`,
      noNameError: () => ` — 「${format.colon}」のあとに名前がありません`,
      noSjisChar: () => ` — 「${at ?? ''}」はShift_JISにない文字です`,
    };
    return meanings[kind]?.() ?? '';
  },
  updateReady: 'ページの新しいバージョンが用意できました。',
  working: '名簿を読んで実行しています…',
  stop: '中止',
  stoppedByUser: '中止しました。',
  updateButton: '再読み込みして更新',
  chooseFolder: 'フォルダーを選ぶ…',
  chooseFile: () => '名簿ファイルを選ぶ…',
  saveSample: 'サンプルの名簿を保存',
  sample: (roster) => `名簿：サンプルの${roster}`,
  file: (name) => `名簿：${name}`,
  folder: (name) => `フォルダー：${name}`,
  sampleNote: '実行すると2つのファイルがダウンロードされます。自分の名簿ファイルを選ぶかここにドロップしてください。サンプルを保存して編集することもできます。',
  fileNote: '実行のたびにこのファイルを読み直し、2つのファイルをダウンロードします。',
  folderNote: (roster) => `実行のたびにこのフォルダーの${roster}を読み、2つのファイルをここに書き込みます。`,
  results: '対戦結果',
  openResults: (report, log) => `${report}と${log}を開く…`,
  resultsNote: (report, log) => `デスクトップ版の実行結果を見るには、その${report}と${log}を一緒に選ぶか、ここにドロップしてください。`,
  fromRun: (roster) => `${roster}の実行結果です。`,
  theSample: 'サンプルの名簿',
  linkRosterName: 'リンクの名簿',
  linkSource: '名簿：リンクから（ダウンロードするまでどこにも保存されません）',
  linkSourceNote: '名簿はアドレスそのものに入っていて、サーバーには送られません。実行すると2つのファイルがダウンロードされます。',
  copyLink: 'この対戦のリンクをコピー',
  linkCopied: 'リンクをコピーしました。開いた人はこの対戦を見られます。名簿はリンクそのものに入っていて、サーバーには送られません。',
  linkToCopy: 'このリンクをコピーしてください。開いた人はこの対戦を見られます。名簿はリンクそのものに入っていて、サーバーには送られません。',
  linkProblems: '問題のある名簿や行が多すぎる名簿はリンクにできません。先に直してください。',
  linkTooLong: (length, longest) => `リンクが${length}文字になります。チャットでは${longest}文字を超えるリンクは切れてしまうので、名簿ファイルを送ってください：`,
  linkRefused: {
    version: 'このリンクは別の版のページで作られたもので、読めません。何も開いていません。',
    broken: 'このリンクから名簿を読めませんでした。途中で切れているかもしれません。何も開いていません。',
    browser: 'このブラウザーでは対戦のリンクを開けません。何も開いていません。',
  },
  runStopped: (roster, boxes) => `${roster}の実行は止まり、ファイルは書き出されませんでした：${boxes}`,
  dropTakes: (report, log) => `このページが受け取るのは、名簿ファイル1つか、1回の実行の2つのファイル（${report}と${log}）です。`,
  reportAlone: (report, log) => `これは${report}です。結果を見るには${log}と一緒にドロップしてください。`,
  engineMissing: 'プログラムを読み込めませんでした。このサイトのファイルが欠けているか壊れています。ページを再読み込みしてください。直らなければサイトが不完全です。',
  boxMeaning: {
    rosterReadFailed: (format) => `名簿ファイルがないか、読めないか、${format.lines}行を超えています。`,
  },
  fromFiles: (report, log) => `${report}と${log}の結果です。`,
  notAPair: (reason) => `1回の実行の2つのファイルではありません：${reason}。`,
  needBoth: (report, log) => `${report}と${log}の2つだけを一緒に選んでください`,
  noReport: (report) => `どちらも完全な${report}ではありません`,
  encodings: '2つのファイルの文字コードが違います',
  cut: (match, total) => `対戦記録が第${match}試合（全${total}試合）で途切れています`,
  otherMatch: (match) => `対戦記録の第${match}試合がこの結果の試合ではありません`,
  otherWinner: (match) => `対戦記録の第${match}試合の勝者が勝敗表と違います`,
  extra: '対戦記録の最後の試合のあとに続きがあります',
  unreadable: (reason) => `ファイルを読めませんでした（${reason}）`,
  ranking: '順位',
  record: (wins, losses) => `${wins}勝${losses}敗`,
  table: '勝敗表',
  gridHelp: '行がキャラクター、列が対戦相手です。矢印キーで移動し、Returnで試合を、番号からはキャラクターを開きます。',
  noMatches: 'キャラクターが2人未満なので試合はありません。',
  win: '勝ち',
  loss: '負け',
  pairing: (character, opponent) => `${character} 対 ${opponent}`,
  characters: 'キャラクター',
  find: '名前でキャラクターを探す',
  found: (count) => (count === 0 ? 'その名前のキャラクターはいません。' : `${count}人見つかりました。`),
  matchHeading: '試合',
  match: (number, total) => `第${number}試合（全${total}試合）`,
  noMatch: '勝敗表のマスかキャラクターの試合を選ぶと、その試合の記録を表示します。',
  log: '対戦記録',
};

export const words = japanese ? japaneseWords : english;
export const pageLanguage = japanese ? 'ja' : 'en';
