// Keeps the game's files so that it starts without a network. The build writes the version
// (made of the files' contents) and the list: a new build is a new worker, which the browser
// finds at the next visit; it fetches the new files beside the old ones and takes over once
// they are all in, and the old ones go. The page is asked of the network first (it is small,
// and revalidated), so that the visit after a new build already runs it; without a network, or
// when it does not answer in time, the kept page starts the kept files.
const version = "@VERSION@";
const files = ["@FILES@"];
const cacheName = "game-" + version;

self.addEventListener("install", (event) => {
  // Fetched again from the server, not from the browser's cache of the old files.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("game-") && n !== cacheName)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// How long the network has to answer for the page before the kept one starts.
const pageWaitMs = 4000;

function keptPage() {
  // The page's address with any query is the page.
  return caches.open(cacheName).then((cache) => cache.match("./", { ignoreSearch: true }));
}

// The network's page; the kept one when the network fails, answers with an error or is late.
function page(request) {
  return new Promise((done) => {
    let answered = false;
    const answer = (response) => {
      if (answered) return;
      answered = true;
      done(response);
    };
    const kept = (otherwise) => keptPage().then((response) => {
      if (response) answer(response);
      else if (otherwise) answer(otherwise);
    });
    const late = setTimeout(() => kept(null), pageWaitMs);
    fetch(request).then((response) => {
      clearTimeout(late);
      if (response.ok) answer(response);
      else kept(response);
    }, () => {
      clearTimeout(late);
      kept(Response.error());
    });
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(page(request));
    return;
  }
  // The other files never change under their names: the kept copy is the file.
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request))
    .then((kept) => kept || fetch(request)));
});
