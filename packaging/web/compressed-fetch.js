// Fetches a file of the site as its own bytes, however the server sends it; read by the
// page and by its worker. A server that compresses the file (on the fly, or by sending the
// precompressed copy beside it) says so by its Content-Encoding, and the browser decodes
// it. One that sends the file as stored would send several times the bytes: its gzip copy
// beside it is fetched instead and decoded here.
"use strict";

// fetchFile: the fetch to use; count(response): the response whose body is read, given the
// one as sent (compressed, if decoded here).
function fetchDecoded(fetchFile, url, init, count) {
    return fetchFile(url, init).then(function (response) {
        if (!response.ok || !response.body)
            return response;
        if (response.headers.has("Content-Encoding") || typeof DecompressionStream !== "function")
            return count(response);
        response.body.cancel();
        return fetchFile(url + ".gz", init).then(function (packed) {
            // A site put up without its copies is taken as stored.
            if (!packed.ok || !packed.body)
                return fetchFile(url, init).then(function (again) {
                    return again.ok && again.body ? count(again) : again;
                });
            let body = count(packed).body;
            // A server may send the copy as gzip-encoded itself, decoded by the browser.
            if (!packed.headers.has("Content-Encoding"))
                body = body.pipeThrough(new DecompressionStream("gzip"));
            return new Response(body, {
                status: response.status, statusText: response.statusText,
                headers: response.headers,
            });
        });
    });
}
