// Playing offline: the page's service worker (service_worker.js) keeps this build of
// the site and serves the page from it, so that the game starts without waiting on the
// network and plays without it. Browsers run service workers only on https pages and
// on 127.0.0.1/localhost; elsewhere the page plays online only.
//
// On a first visit the worker is registered only once the game has shown its first
// text, so that its downloads never hold up the game's, and it takes what the page
// has already loaded from the browser's cache. The browser looks for a newer worker
// as the page opens; when one takes over from the worker that served this page,
// onNewVersion() is called (this page plays on; the next start is the new one's).
export function keepForOffline({ firstText, onProblem, onNewVersion }) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    return;
  }
  const servedByWorker = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (servedByWorker) {
      onNewVersion();
    }
  });
  firstText.then(() => navigator.serviceWorker.register('service_worker.js'))
    .catch((error) => onProblem(error));
}
