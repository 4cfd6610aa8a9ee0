// Playing offline: the page's service worker (service_worker.js) keeps this build of
// the site, so that the page loads and the game plays without the network. Browsers
// run service workers only on https pages and on 127.0.0.1/localhost; elsewhere the
// page plays online only.
export function keepForOffline(onProblem) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    return;
  }
  navigator.serviceWorker.register('service_worker.js').catch((error) => {
    onProblem(error);
  });
}
