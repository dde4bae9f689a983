// The site's versions in Debian's Chromium, headless, driven by playwright-core. A second build is
// made from the first (one script changed, its folder and digests named anew). A first visit
// fetches each file once; a server that holds any part of the new build beside the old one never
// gives a page that mixes them, on a reload or on a first visit; an update fetches only the files
// that changed;
// two open tabs across an update go on with their own version and say that a new one is ready;
// reloading takes it; and with the network off the new version comes back.
import { chromium } from 'playwright-core';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fail, launchChromium, parseArguments, serveSite } from './web_e2e_support.mjs';

const options = parseArguments();
const work = mkdtempSync(join(tmpdir(), 'pelmora-web-update-'));
const served = join(work, 'served');
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A build: its version, its page, its service worker and its folder of files.
function build(root) {
  const [version] = readdirSync(join(root, 'v'));
  return { root, version, folder: join(root, 'v', version), page: join(root, 'index.html'), worker: join(root, 'sw.js') };
}

// The second build: main.js changed, everything that names the version or a digest made anew.
function secondBuild(first) {
  const root = join(work, 'second');
  cpSync(first.root, root, { recursive: true });
  const version = sha256(first.version).slice(0, 16);
  renameSync(join(root, 'v', first.version), join(root, 'v', version));
  const folder = join(root, 'v', version);
  writeFileSync(join(folder, 'main.js'), `${readFileSync(join(folder, 'main.js'), 'utf8')}// the second build\n`);
  const page = readFileSync(first.page, 'utf8').replaceAll(first.version, version);
  writeFileSync(join(root, 'index.html'), page);
  let worker = readFileSync(first.worker, 'utf8').replaceAll(first.version, version);
  worker = worker.replace(/\['\.\/', '[0-9a-f]+'\]/, `['./', '${sha256(page)}']`);
  worker = worker.replace(new RegExp(`\\['v/${version}/main\\.js', '[0-9a-f]+'\\]`), `['v/${version}/main.js', '${sha256(readFileSync(join(folder, 'main.js')))}']`);
  writeFileSync(join(root, 'sw.js'), worker);
  return build(root);
}

// Puts the given parts of a build in place on the server: 'page', 'worker', or a file of its folder.
function install(from, parts) {
  for (const part of parts) {
    if (part === 'page') cpSync(from.page, join(served, 'index.html'));
    else if (part === 'worker') cpSync(from.worker, join(served, 'sw.js'));
    else cpSync(join(from.folder, part), join(served, 'v', from.version, part));
  }
}

// Which build a page is: the version its document names, and the versions of every file it loaded.
async function versionsOf(page) {
  return page.evaluate(() => ({
    page: document.documentElement.dataset.version,
    files: [...new Set(performance.getEntriesByType('resource').flatMap((entry) => /\/v\/([0-9a-f]+)\//.exec(entry.name)?.[1] ?? []))],
    ready: document.body.dataset.ready === 'true',
    notice: !document.getElementById('UpdateNotice').hidden,
    failure: document.getElementById('ServingMessage').hidden ? null : document.getElementById('ServingMessage').textContent,
  }));
}

function oneVersion(what, shown, version) {
  if (shown.page !== version || shown.files.some((file) => file !== version) || !shown.ready) fail(`${what}: ${JSON.stringify(shown)}, not all of ${version}`);
}

async function runSample(page) {
  await page.click('#Button1');
  await page.locator('dialog[open]').waitFor({ timeout: 60000 });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('ResultsView').hidden && document.querySelectorAll('dialog').length === 0);
}

const first = build(options.site);
const second = secondBuild(first);
cpSync(first.root, served, { recursive: true });
const site = await serveSite(served);
const browser = await launchChromium(chromium);
const context = await browser.newContext({ locale: 'en-US', acceptDownloads: true });
const pageErrors = [];
context.on('page', (page) => page.on('pageerror', (error) => pageErrors.push(error.message)));

try {
  // The first visit: the service worker fetches again nothing the page has fetched already, so
  // each file is transferred once, or as often as the page alone asks for it (the icon twice, for
  // the caption and for the tab).
  const countRequests = async (settings) => {
    const visit = await browser.newContext({ locale: 'en-US', ...settings });
    const page = await visit.newPage();
    const from = site.requests.length;
    await page.goto(site.url);
    await page.waitForSelector('body[data-ready="true"]');
    if (settings.serviceWorkers !== 'block') {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    }
    await visit.close();
    const counts = {};
    for (const path of site.requests.slice(from)) if (path !== '/sw.js') counts[path] = (counts[path] ?? 0) + 1;
    return counts;
  };
  const alone = await countRequests({ serviceWorkers: 'block' });
  const withWorker = await countRequests({});
  const files = readdirSync(first.folder).length + 2; // and the page and its check beside the folder
  const extra = Object.entries(withWorker).filter(([path, count]) => count > Math.max(1, alone[path] ?? 0));
  if (extra.length || Object.keys(withWorker).length !== files) fail(`the first visit fetched ${JSON.stringify(withWorker)}; the page alone ${JSON.stringify(alone)}`);
  console.log(`the first visit made ${Object.values(withWorker).reduce((sum, count) => sum + count, 0)} requests for the ${files} files of the site, as many as the page alone`);
  const tab = await context.newPage();
  await tab.goto(site.url);
  await tab.waitForSelector('body[data-ready="true"]');
  await tab.evaluate(() => navigator.serviceWorker.ready);
  await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
  oneVersion('the first visit', await versionsOf(tab), first.version);

  // Half of the second build on the server, in several mixes: a reload gives one version whole,
  // and a fresh browser either gets one version whole or says the page cannot load.
  const newFiles = readdirSync(second.folder);
  const mixes = [['page', 'worker'], ['worker', 'main.js', 'words.js'], ['page', 'worker', ...newFiles.filter((name) => name !== 'main.js')], ['page', ...newFiles]];
  // Each mix on its own: a file of the new build that an earlier mix left in the browser's cache
  // would rightly complete it.
  const devtools = await context.newCDPSession(tab);
  for (const mix of mixes) {
    await devtools.send('Network.clearBrowserCache');
    rmSync(served, { recursive: true, force: true });
    cpSync(first.root, served, { recursive: true });
    install(second, mix);
    // The browser looks for a new service worker; its install is over before the server changes.
    const registration = await tab.evaluate(async () => {
      const found = await navigator.serviceWorker.getRegistration();
      const outcome = await found.update().then(
        () => 'looked for an update',
        (error) => error.message,
      );
      while (found.installing) await new Promise((resolve) => setTimeout(resolve, 50));
      return outcome;
    });
    await tab.reload();
    await tab.waitForSelector('body[data-ready="true"]');
    const reloaded = await versionsOf(tab);
    oneVersion(`a reload with ${mix.join(', ')} of the new build (${registration})`, reloaded, reloaded.page);

    const fresh = await browser.newContext({ locale: 'en-US', serviceWorkers: 'block' });
    const page = await fresh.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => document.body.dataset.ready === 'true' || !document.getElementById('ServingMessage').hidden, null, { timeout: 30000 });
    const shown = await versionsOf(page);
    if (shown.ready) oneVersion(`a first visit with ${mix.join(', ')} of the new build`, shown, shown.page);
    else if (shown.files.some((file) => file !== shown.page)) fail(`a first visit with ${mix.join(', ')} of the new build mixed versions: ${JSON.stringify(shown)}`);
    await fresh.close();
  }

  // The whole second build: two open tabs go on with the first version and say a new one is
  // ready; a run still works in them; reloading takes the second.
  rmSync(served, { recursive: true, force: true });
  cpSync(second.root, served, { recursive: true });
  // Opening a tab may already let the browser find the new version (it looks at every visit).
  const fromUpdate = site.requests.length;
  const other = await context.newPage();
  await other.goto(site.url);
  await other.waitForSelector('body[data-ready="true"]');
  oneVersion('the second tab before the update', await versionsOf(other), first.version);
  await tab.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  for (const page of [tab, other]) {
    await page.waitForSelector('#UpdateNotice:not([hidden])', { timeout: 60000 });
    const shown = await versionsOf(page);
    if (shown.page !== first.version) fail(`an open tab changed underneath: ${JSON.stringify(shown)}`);
    await runSample(page);
  }
  // The update fetched the new service worker, the page and the one file that changed.
  const updated = site.requests.slice(fromUpdate);
  if (updated.filter((path) => path !== '/sw.js').sort().join() !== ['/', `/v/${second.version}/main.js`].join()) fail(`the update fetched ${updated}`);
  console.log(`the update fetched ${updated.join(', ')}`);
  await other.click('#UpdateButton');
  await other.waitForSelector('body[data-ready="true"]');
  oneVersion('the tab reloaded to update', await versionsOf(other), second.version);
  if ((await versionsOf(other)).notice) fail('the updated tab still says a new version is ready');

  // With the network off, the second version comes back whole and runs.
  await context.setOffline(true);
  await tab.reload();
  await tab.waitForSelector('body[data-ready="true"]');
  oneVersion('offline after the update', await versionsOf(tab), second.version);
  await runSample(tab);
  await context.setOffline(false);

  if (pageErrors.length) fail(`errors in the page: ${pageErrors}`);
  console.log(`Chromium ${browser.version()}: every page was one version whole, across ${mixes.length} half-updated sites and an update with two tabs open`);
} finally {
  await browser.close();
  await site.close();
  rmSync(work, { recursive: true, force: true });
}
