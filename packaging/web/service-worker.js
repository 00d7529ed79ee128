// Keeps the site for offline starts: every file is cached at the first visit under the
// version's name; a new version's worker fetches its own cache and drops the older ones.
"use strict";

importScripts("compressed-fetch.js");

const version = "@PROJECT_VERSION@";
const cacheName = "damped-oscillations-" + version;
const files = [@SITE_FILES@];

// From the server, not the browser's HTTP cache, which may still hold the files of the
// version before; the WebAssembly decoded here when the server sends it as stored.
function fetchFile(file) {
    const init = { cache: "reload" };
    const fetched = file.endsWith(".wasm")
        ? fetchDecoded(self.fetch.bind(self), file, init, function (response) { return response; })
        : fetch(file, init);
    return fetched.then(function (response) {
        if (!response.ok)
            throw new TypeError("«" + file + "»: " + response.status);
        return response;
    });
}

// A file goes into the cache only once every one has answered: one that fails leaves the
// cache empty, and the install fails.
self.addEventListener("install", function (event) {
    event.waitUntil(caches.open(cacheName)
        .then(function (cache) {
            return Promise.all(files.map(fetchFile)).then(function (responses) {
                return Promise.all(responses.map(function (response, i) {
                    return cache.put(files[i], response);
                }));
            });
        })
        .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys()
        .then(function (names) {
            return Promise.all(names.filter(function (name) {
                return name.startsWith("damped-oscillations-") && name !== cacheName;
            }).map(function (name) { return caches.delete(name); }));
        })
        .then(function () { return self.clients.claim(); }));
});

// The cached copy first: a version's files never change under its name.
self.addEventListener("fetch", function (event) {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.match(event.request, { ignoreSearch: true })
        .then(function (cached) { return cached || fetch(event.request); }));
});
