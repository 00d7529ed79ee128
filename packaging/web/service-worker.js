// Keeps the site for offline starts: every file is cached at the first visit under the
// version's name; a new version's worker fetches its own cache and drops the older ones.
"use strict";

const version = "@PROJECT_VERSION@";
const cacheName = "damped-oscillations-" + version;
const files = [@SITE_FILES@];

self.addEventListener("install", function (event) {
    event.waitUntil(caches.open(cacheName)
        // From the server, not the browser's HTTP cache, which may still hold the files
        // of the version before.
        .then(function (cache) {
            return cache.addAll(files.map(function (file) {
                return new Request(file, { cache: "reload" });
            }));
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
