// The program's page: the loading text with the download's progress, the messages when the
// program cannot start, the offline copy, and the question before leaving with unsaved
// journal rows.
"use strict";

(function () {
    const statusBox = document.getElementById("status");
    const statusText = document.getElementById("status-text");
    const canvas = document.getElementById("screen");
    const program = "damped-oscillations";

    function showStatus(text) {
        statusText.textContent = text;
        statusBox.style.display = "flex";
        canvas.style.display = "none";
    }

    function fail(text) {
        showStatus(text);
        document.title = "Затухающие колебания — ошибка";
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        fail("Этот браузер не может запустить программу: в нём нет WebAssembly (или он " +
             "выключен). Откройте страницу в современном Chrome, Edge, Firefox или Safari.");
        return;
    }

    // The program's WebAssembly is most of the download: its bytes are counted as they
    // arrive, decoded here when the server sends them as stored (compressed-fetch.js). A
    // page of the offline copy takes the worker's file, decoded already, as it is.
    const fetchFromNetwork = window.fetch.bind(window);
    function counted(response) {
        const total = Number(response.headers.get("Content-Length")) || 0;
        let received = 0;
        const body = response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                received += chunk.byteLength;
                const megabytes = (received / 1048576).toFixed(1).replace(".", ",");
                showStatus(total > 0 && received <= total
                    ? "Загрузка программы… " + Math.floor(100 * received / total) + " %"
                    : "Загрузка программы… " + megabytes + " МБ");
                controller.enqueue(chunk);
            },
        }));
        return new Response(body, { status: response.status, headers: response.headers });
    }
    window.fetch = function (resource, options) {
        const url = String(resource);
        const fromWorker = "serviceWorker" in navigator && navigator.serviceWorker.controller;
        const fetched = url.endsWith(".wasm") && !fromWorker
            ? fetchDecoded(fetchFromNetwork, url, options, counted)
            : fetchFromNetwork(resource, options);
        return fetched.then(function (response) {
            if (!response.ok)
                throw new Error("файл «" + url + "» не загружен (" + response.status + ")");
            return response;
        });
    };

    window.qtLoader = QtLoader({
        canvasElements: [canvas],
        showLoader: function (state) {
            showStatus(state === "Compiling" ? "Подготовка программы…" : "Загрузка программы…");
        },
        showError: function (text) {
            // Qt's loader checks for WebGL before it downloads anything.
            if (!window.qtLoader.webGLSupported) {
                fail("Этот браузер не может показать программу: в нём недоступен WebGL " +
                     "(графика для страниц). Включите в настройках браузера аппаратное " +
                     "ускорение или откройте страницу в другом браузере.");
                return;
            }
            fail("Программа не загрузилась: " + text + ". Проверьте соединение и обновите " +
                 "страницу.");
        },
        showExit: function () {
            fail("Программа завершилась с ошибкой. Обновите страницу, чтобы начать заново.");
        },
        showCanvas: function () {
            statusBox.style.display = "none";
            canvas.style.display = "block";
            canvas.focus();
            if ("requestIdleCallback" in window)
                requestIdleCallback(keepOffline, { timeout: 3000 });
            else
                setTimeout(keepOffline, 1000);
        },
    });
    window.qtLoader.loadEmscriptenModule(program);

    canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });

    // Set by the program while its journal holds rows neither copied nor saved.
    window.addEventListener("beforeunload", function (event) {
        if (globalThis.journalHasUnsavedRows) {
            event.preventDefault();
            event.returnValue = "";
        }
    });

    // The worker's first install downloads the whole site a second time for its cache: it
    // starts once the program runs and the page's thread is idle, not beside the page's
    // own downloads.
    function keepOffline() {
        if ("serviceWorker" in navigator)
            navigator.serviceWorker.register("service-worker.js").catch(function () {});
    }
})();
