#!/usr/bin/env bash
# The browser build's tests: the computation's tests under node; Qt for WebAssembly (built
# once into the cache), the program and its site, then the site served on loopback and driven in headless Chromium over the
# DevTools protocol. Settings: see common.sh;
#   WEB_TEST_PORT  the first of three loopback ports the tests use (default 8130)
set -euo pipefail
. "$(dirname "$0")/common.sh"

# The computation's own tests as WebAssembly under node.
"$web_scripts/test-computation.sh" "$checkout/build/web/computation"

site=$("$web_scripts/package.sh" | tail -n 2 | head -n 1)
/usr/bin/python3 "$web_scripts/browser-test.py" "$site" "${WEB_TEST_PORT:-8130}"
