"""What the browser benches add to a page before its own scripts."""

# Marks the first frame that Qt draws on the canvas: its compositor draws every frame
# through WebGL, and Qt's loader's WebGL check before it draws nothing.
FIRST_DRAW = """
globalThis.firstDraw = null;
for (const context of [WebGLRenderingContext, globalThis.WebGL2RenderingContext]) {
    for (const name of ["drawArrays", "drawElements"]) {
        const draw = context && context.prototype[name];
        if (draw)
            context.prototype[name] = function (...parameters) {
                if (globalThis.firstDraw === null)
                    globalThis.firstDraw = performance.now();
                return draw.apply(this, parameters);
            };
    }
}
"""
