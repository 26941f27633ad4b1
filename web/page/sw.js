// Keeps the game's files so that it starts without a network. The build writes the version
// (made of the files' contents) and the list: a new build is a new worker, which the browser
// finds at the next visit; it fetches the new files beside the old ones and takes over once
// they are all in, and the old ones go.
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

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's address with any query is the page.
  const key = request.mode === "navigate" ? "./" : request;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key, { ignoreSearch: request.mode === "navigate" }))
    .then((kept) => kept || fetch(request)));
});
