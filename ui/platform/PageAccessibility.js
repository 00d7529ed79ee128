// The page's side of PageAccessibility.cpp, run with the program's script: the elements
// that stand for the windows' accessible objects, laid over the canvas where each object
// is drawn, and the two live regions. The pointer goes through the elements to the canvas
// as before; what a screen reader does to an element (a press, the focus, a typed text)
// and the keys typed into it go back to the program.
Module["pageAccessibility"] = (function () {
    "use strict";
    // Kinds of request, as PageAccessibility::Request numbers them.
    const PRESS = 0, FOCUS = 1, TYPED = 2;
    let root = null, canvas = null, polite = null, urgent = null;
    const elements = new Map();  // by the node's id
    let qtFocus = null;           // the id that the program's focus was at, last written
    let focusing = false;         // the page's own focus move, not to be sent back
    const origin = { x: 0, y: 0 };  // the canvas's corner, where the windows are placed from

    function request(kind, element) {
        if (element && typeof element.pageId === "number")
            Module["_pageAccessibilityRequest"](kind, element.pageId);
    }

    function nodeOf(target) {
        while (target && target !== root && target.pageId === undefined)
            target = target.parentNode;
        return target && target !== root ? target : null;
    }

    // The keys go to the canvas, whose handlers give them to the program as if it had the
    // focus: Tab, the menus' letters, the shortcuts and the typing work as on the desktop.
    // What the program takes, the element does not act on as well.
    function forwardKey(event) {
        const copy = new KeyboardEvent(event.type, {
            key: event.key, code: event.code, location: event.location,
            ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
            metaKey: event.metaKey, repeat: event.repeat, isComposing: event.isComposing,
            bubbles: true, cancelable: true,
        });
        if (!canvas.dispatchEvent(copy))
            event.preventDefault();
    }

    function hidden(element) {
        const style = element.style;
        style.position = "absolute";
        style.width = style.height = "1px";
        style.overflow = "hidden";
        style.clipPath = "inset(50%)";
        style.whiteSpace = "nowrap";
        return element;
    }

    function start() {
        canvas = Module["qtContainerElements"][0];
        root = document.createElement("div");
        root.className = "page-accessibility";
        const style = document.createElement("style");
        // Seen only as the focus's outline: the canvas shows everything else.
        style.textContent =
            ".page-accessibility, .page-accessibility * { position: absolute; box-sizing: " +
            "border-box; margin: 0; padding: 0; border: 0; background: transparent; color: " +
            "transparent; caret-color: transparent; font: 12px sans-serif; overflow: hidden; " +
            "white-space: nowrap; pointer-events: none; outline: none; appearance: none; }" +
            ".page-accessibility *::selection { background: transparent; }" +
            ".page-accessibility :focus-visible { outline: 2px solid #1c71d8; " +
            "outline-offset: 1px; overflow: visible; }";
        document.head.appendChild(style);
        canvas.parentNode.insertBefore(root, canvas.nextSibling);
        // Kept the canvas's size as the page turns or is resized: left wider than a
        // narrowed page, the layer would widen it, and the canvas with it.
        new ResizeObserver(placeOverCanvas).observe(canvas);
        polite = hidden(document.createElement("div"));
        polite.className = "page-announcement";
        polite.setAttribute("aria-live", "polite");
        polite.setAttribute("role", "status");
        urgent = hidden(document.createElement("div"));
        urgent.className = "page-announcement";
        urgent.setAttribute("aria-live", "assertive");
        urgent.setAttribute("role", "alert");
        document.body.appendChild(polite);
        document.body.appendChild(urgent);

        root.addEventListener("click", function (event) {
            const element = nodeOf(event.target);
            event.preventDefault();
            const field = element && (element.localName === "input" ||
                                      element.localName === "textarea");
            request(field ? FOCUS : PRESS, element);
        });
        root.addEventListener("focusin", function (event) {
            if (!focusing)
                request(FOCUS, nodeOf(event.target));
        });
        root.addEventListener("keydown", forwardKey);
        root.addEventListener("keyup", forwardKey);
        root.addEventListener("input", function (event) {
            request(TYPED, nodeOf(event.target));
        });
        // A paste reaches the program through the clipboard's own event; the field shows
        // the result once the program has it.
        root.addEventListener("paste", function (event) { event.preventDefault(); });
    }

    function tagOf(node) {
        if (node.r !== "textbox" || node.s.indexOf("m") >= 0 && node.s.indexOf("r") >= 0)
            return "div";
        return node.s.indexOf("m") >= 0 ? "textarea" : "input";
    }

    function setAttribute(element, name, value) {
        if (value === null || value === undefined || value === false) {
            if (element.hasAttribute(name))
                element.removeAttribute(name);
        } else if (element.getAttribute(name) !== String(value)) {
            element.setAttribute(name, value);
        }
    }

    function update(element, node, parent) {
        const s = node.s || "";
        const has = function (letter) { return s.indexOf(letter) >= 0; };
        const style = element.style;
        const left = node.x - parent.x + "px", top = node.y - parent.y + "px";
        if (style.left !== left) style.left = left;
        if (style.top !== top) style.top = top;
        if (style.width !== node.w + "px") style.width = node.w + "px";
        if (style.height !== node.h + "px") style.height = node.h + "px";
        const field = element.localName === "input" || element.localName === "textarea";
        const role = node.r === "text" ? null : node.r === "textbox" && field ? null
            : node.r === "textbox" ? "document" : node.r;
        setAttribute(element, "role", role);
        setAttribute(element, "aria-label", node.r === "text" || node.r === "cell" ||
                     node.r === "columnheader" || node.r === "rowheader" ? null : node.n || null);
        setAttribute(element, "aria-description", node.d || null);
        setAttribute(element, "aria-disabled", has("d") ? "true" : null);
        setAttribute(element, "aria-checked", has("k") ? String(has("c")) : null);
        setAttribute(element, "aria-expanded", has("e") ? "true" : has("x") ? "false" : null);
        setAttribute(element, "aria-modal", has("M") && (node.r === "dialog" ||
                     node.r === "alertdialog") ? "true" : null);
        setAttribute(element, "aria-selected", has("S") && (node.r === "cell" ||
                     node.r === "tab" || node.r === "treeitem") ? "true" : null);
        setAttribute(element, "aria-haspopup", has("p") ? "true" : null);
        setAttribute(element, "inert", node.I ? "" : null);
        if (field) {
            element.readOnly = has("r");
            const value = node.v || "";
            if (element.value !== value)
                element.value = value;
        } else if (node.r === "slider" || node.r === "progressbar" || node.r === "spinbutton") {
            setAttribute(element, "aria-valuetext", node.v || null);
        }
        // A window takes the focus when none of its controls has it (About), so that the
        // keys still reach the program.
        const isWindow = parent === origin;
        if (has("F") || node.r === "button" || node.r === "menuitem")
            setAttribute(element, "tabindex", has("f") ? "0" : "-1");
        else
            setAttribute(element, "tabindex", isWindow ? "-1" : null);
        // A caption, a cell or a document is read from its text; nothing else has text
        // of its own beside its children's elements.
        if (!(node.c && node.c.length)) {
            const text = node.r === "text" || node.r === "cell" || node.r === "columnheader" ||
                node.r === "rowheader" ? node.n || "" : node.r === "combobox" ||
                !field && node.r === "textbox" ? node.v || "" : "";
            if (element.textContent !== text)
                element.textContent = text;
        }
    }

    function build(nodes, container, parent, seen) {
        nodes.forEach(function (node, index) {
            const key = String(node.i);
            let element = elements.get(key);
            const tag = tagOf(node);
            if (!element || element.localName !== tag) {
                if (element)
                    element.remove();
                element = document.createElement(tag);
                if (tag === "input")
                    element.type = "text";
                element.pageId = node.i;
                elements.set(key, element);
            }
            seen.add(key);
            const children = node.c || [];
            if (children.length && element.firstChild && element.firstChild.nodeType === 3)
                element.textContent = "";
            update(element, node, parent);
            build(children, element, node, seen);
            // What the node no longer holds goes, all of it where it holds nothing now (a
            // menu bar's item whose menu closed); a leaf's own text stays.
            while (element.childNodes.length > children.length &&
                   (children.length || element.lastChild.nodeType !== Node.TEXT_NODE))
                element.lastChild.remove();
            if (container.childNodes[index] !== element)
                container.insertBefore(element, container.childNodes[index] || null);
        });
    }

    function apply(json) {
        if (!root)
            start();
        const nodes = JSON.parse(json);
        const had = document.activeElement;
        const hadOurs = had === canvas || had === document.body || had === null ||
            root.contains(had);
        const seen = new Set();
        build(nodes, root, origin, seen);
        while (root.childNodes.length > nodes.length)
            root.lastChild.remove();
        let focused = null;
        // (Emscripten's optimizer of this script reads no destructuring.)
        elements.forEach(function (element, key) {
            if (!seen.has(key))
                elements.delete(key);
            else if (element.getAttribute("tabindex") === "0")
                focused = element;
        });
        placeOverCanvas();
        // The program's focus moved: the page's follows, unless the user is elsewhere in
        // the page; a focused element that went away leaves the focus to its successor.
        const focusId = focused ? focused.pageId : null;
        const now = document.activeElement;
        const lost = hadOurs && (!root.contains(now) && now !== canvas ||
                                 now !== null && now.closest("[inert]") !== null);
        if (hadOurs && (focusId !== qtFocus || lost)) {
            focusing = true;
            const active = [].slice.call(root.children).filter(function (window) {
                return !window.hasAttribute("inert");
            }).pop();
            (focused || active || canvas).focus({ preventScroll: true });
            focusing = false;
        }
        qtFocus = focusId;
    }

    function placeOverCanvas() {
        const style = root.style;
        const left = canvas.offsetLeft + "px", top = canvas.offsetTop + "px";
        if (style.left !== left) style.left = left;
        if (style.top !== top) style.top = top;
        style.width = canvas.offsetWidth + "px";
        style.height = canvas.offsetHeight + "px";
    }

    // Written afresh, so that the same words said twice are said again.
    function announce(text, isUrgent) {
        const region = isUrgent ? urgent : polite;
        if (!region)
            return;
        region.textContent = "";
        setTimeout(function () { region.textContent = text; }, 50);
    }

    function valueOf(id) {
        const element = elements.get(String(id));
        return element && "value" in element ? element.value : "";
    }

    return { apply: apply, announce: announce, valueOf: valueOf };
})();
