// A classic script, which a browser runs even where it will not load the page's modules: a page
// opened from disk, or a site without its scripts. Once everything has loaded, a page whose
// modules never started says in one line how to open it. It stands beside the page, outside the
// folder of a build, and uses nothing but the page's own elements.
window.addEventListener('load', () => {
  if (document.documentElement.dataset.started === 'true') return;
  const japanese = (navigator.languages?.[0] ?? navigator.language ?? '').toLowerCase().startsWith('ja');
  const fromDisk = location.protocol === 'file:';
  const text = fromDisk
    ? japanese
      ? 'このページはディスクから直接開いても動きません。任意のWebサーバーで開いてください（例：このフォルダーで python3 -m http.server を実行し、http://127.0.0.1:8000/ を開く）。'
      : 'This page cannot run opened from disk: open it through any web server (for example, run python3 -m http.server in its folder and open http://127.0.0.1:8000/).'
    : japanese
      ? 'このページのスクリプトを読み込めませんでした。再読み込みしてください。直らなければサイトが不完全です。'
      : "The page's scripts could not be loaded. Reload the page; if this stays, the site is incomplete.";
  const message = document.getElementById('ServingMessage');
  message.textContent = text;
  message.lang = japanese ? 'ja' : 'en';
  message.hidden = false;
  document.getElementById('Button1').disabled = true;
});
