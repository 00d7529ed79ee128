// Touch on the page. Qt's own touch handling is bypassed: a finger's tap reaches the
// program as a click of the mouse, at the finger, every time; a swipe is the browser's own
// scrolling and presses nothing; a finger on the canvas moves the mouse pointer there, so
// that the plot's read-out follows it; a long press is a right click, which opens the
// context menus. A tap beside a button smaller than a finger's target (the specified About's
// OK, a title bar's close button) but within that target around it is a tap on it. The
// text input that Qt's platform creates for the phone's keyboard asks for the numeric
// keyboard with a decimal key and lies where the finger tapped, so that the browser keeps
// that place in view above the keyboard.
"use strict";

(function () {
    const canvas = document.getElementById("screen");
    // How far a finger may move and still tap, in CSS pixels, and how long it rests for a
    // long press, in milliseconds.
    const tapSlop = 10;
    const longPressTime = 500;

    // Qt's platform captures the pointer that pressed; the touch pointer of a tap given to
    // it as a mouse's may have ended by then, which the browser reports as an error.
    for (const name of ["setPointerCapture", "releasePointerCapture"]) {
        const original = canvas[name].bind(canvas);
        canvas[name] = function (id) {
            try {
                original(id);
            } catch (error) {
                // The pointer has ended: nothing to capture or release.
            }
        };
    }

    // A finger's target, in CSS pixels, as touch platforms ask; Qt's platform draws a
    // window's title bar this tall over its client area, its close button at its right end.
    const fingerTarget = 44;
    const titleBarHeight = 26;
    const closeButtonInset = 12;
    // What a tap acts on of the windows, as the page's mirror of them gives it.
    const tappable = "[role=button],[role=menuitem],[role=checkbox],[role=radio]," +
        "[role=combobox],[role=link],[role=slider],[role=tab],[role=cell]," +
        "[role=columnheader],[role=rowheader],[role=img],[role=document],input,textarea";

    // The centre of the small target whose finger's square holds the viewport's point
    // (x, y), the nearest of them; null where the point lies on something the windows act
    // on, or near nothing small.
    function aimedAt(x, y) {
        const mirror = document.querySelector(".page-accessibility");
        if (!mirror)
            return null;
        const inside = function (r) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        const targets = [];
        for (const element of mirror.querySelectorAll(tappable)) {
            // Under a modal window: the program takes no tap there.
            if (element.closest("[inert]"))
                continue;
            const r = element.getBoundingClientRect();
            if (!r.width || !r.height)
                continue;
            if (inside(r))
                return null;
            if (r.width < fingerTarget || r.height < fingerTarget)
                targets.push({ x: r.left + r.width / 2, y: r.top + r.height / 2,
                               w: r.width, h: r.height });
        }
        // A window with a title bar, not a menu: one that lies below the canvas's top by
        // that much.
        for (const shown of mirror.querySelectorAll(
            ":scope > :not([role=menu]):not([role=tooltip])")) {
            const r = shown.getBoundingClientRect();
            // Not leftwards, where the title bar's other buttons are.
            if (r.width && r.top + window.scrollY >= titleBarHeight &&
                !shown.closest("[inert]"))
                targets.push({ x: r.right - closeButtonInset, y: r.top - titleBarHeight / 2,
                               w: 0, h: 0, left: r.right - 2 * closeButtonInset });
        }
        let best = null;
        for (const t of targets) {
            if (t.left !== undefined && x < t.left)
                continue;
            const dx = Math.abs(x - t.x), dy = Math.abs(y - t.y);
            if (dx > Math.max(t.w, fingerTarget) / 2 || dy > Math.max(t.h, fingerTarget) / 2)
                continue;
            if (!best || Math.hypot(dx, dy) < best.distance)
                best = { clientX: t.x, clientY: t.y, distance: Math.hypot(dx, dy) };
        }
        return best;
    }

    let touch = null; // the finger's start: {x, y, moved, pressedLong, timer}
    let lastTap = null; // where the finger last tapped, in the page's pixels

    function mouse(type, point, button, buttons) {
        canvas.dispatchEvent(new PointerEvent(type, {
            bubbles: true, cancelable: true, composed: true, pointerId: 1,
            pointerType: "mouse", isPrimary: true, clientX: point.clientX,
            clientY: point.clientY, screenX: point.screenX, screenY: point.screenY,
            button: button, buttons: buttons,
        }));
    }

    function onCanvas(event) {
        if (event.target !== canvas)
            return false;
        // Not to Qt's touch handling.
        event.stopPropagation();
        return true;
    }

    window.addEventListener("touchstart", function (event) {
        if (!onCanvas(event))
            return;
        // Two fingers pinch: the browser's zoom alone.
        if (event.touches.length > 1) {
            touch = null;
            return;
        }
        const point = event.changedTouches[0];
        const start = { clientX: point.clientX, clientY: point.clientY, screenX: point.screenX,
                        screenY: point.screenY, pageX: point.pageX, pageY: point.pageY };
        touch = { x: point.clientX, y: point.clientY, moved: false, pressedLong: false };
        touch.timer = setTimeout(function () { pressLong(start); }, longPressTime);
        mouse("pointermove", point, -1, 0);
    }, { capture: true, passive: true });

    window.addEventListener("touchmove", function (event) {
        if (!onCanvas(event) || !touch)
            return;
        const point = event.changedTouches[0];
        if (Math.hypot(point.clientX - touch.x, point.clientY - touch.y) > tapSlop) {
            touch.moved = true;
            clearTimeout(touch.timer);
        }
        mouse("pointermove", point, -1, 0);
    }, { capture: true, passive: true });

    window.addEventListener("touchend", function (event) {
        if (!onCanvas(event))
            return;
        const tap = touch && !touch.moved && !touch.pressedLong;
        if (touch)
            clearTimeout(touch.timer);
        touch = null;
        if (!tap)
            return;
        // No emulated mouse events and no double-tap zoom after it: the tap is the click.
        event.preventDefault();
        const finger = event.changedTouches[0];
        const aimed = aimedAt(finger.clientX, finger.clientY);
        const point = !aimed ? finger : {
            clientX: aimed.clientX, clientY: aimed.clientY,
            screenX: finger.screenX + aimed.clientX - finger.clientX,
            screenY: finger.screenY + aimed.clientY - finger.clientY,
            pageX: finger.pageX + aimed.clientX - finger.clientX,
            pageY: finger.pageY + aimed.clientY - finger.clientY,
        };
        lastTap = { x: point.pageX, y: point.pageY };
        mouse("pointermove", point, -1, 0);
        mouse("pointerdown", point, 0, 1);
        mouse("pointerup", point, 0, 0);
    }, { capture: true, passive: false });

    window.addEventListener("touchcancel", function (event) {
        if (!onCanvas(event) || !touch)
            return;
        clearTimeout(touch.timer);
        touch = null;
    }, { capture: true, passive: true });

    // A long press: the finger resting, or the browser's context menu event meanwhile,
    // whichever comes first.
    function pressLong(point) {
        if (!touch || touch.moved || touch.pressedLong)
            return;
        touch.pressedLong = true;
        clearTimeout(touch.timer);
        lastTap = { x: point.pageX, y: point.pageY };
        mouse("pointerdown", point, 2, 2);
        mouse("pointerup", point, 2, 0);
    }
    canvas.addEventListener("contextmenu", pressLong);

    function prepareInput(input) {
        input.setAttribute("inputmode", "decimal");
        input.setAttribute("enterkeyhint", "enter");
        input.setAttribute("autocomplete", "off");
        input.setAttribute("autocorrect", "off");
        input.setAttribute("autocapitalize", "off");
        input.setAttribute("spellcheck", "false");
        input.setAttribute("aria-hidden", "true");
        input.addEventListener("focus", function () {
            if (!lastTap)
                return;
            // Where the field is, invisible: the browser scrolls it into view over the
            // keyboard it opens.
            Object.assign(input.style, {
                position: "absolute", left: lastTap.x + "px", top: lastTap.y + "px",
                width: "1px", height: "1px", opacity: "0", border: "0", padding: "0",
            });
        });
    }

    // Qt creates its input element once, at start-up; on some platforms it puts it into the
    // page only when the keyboard is first asked for.
    const inputs = new MutationObserver(function (changes) {
        for (const change of changes)
            for (const node of change.addedNodes)
                if (node.nodeName === "INPUT" && !node.hasAttribute("inputmode"))
                    prepareInput(node);
    });
    inputs.observe(document.documentElement, { childList: true, subtree: true });
})();
