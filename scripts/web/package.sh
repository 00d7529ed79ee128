#!/usr/bin/env bash
# Makes the site: build/web/dist/damped-oscillations-<version>-web/ and its .zip, the
# files any static web server can host (see docs/web.md). Builds Qt for WebAssembly once
# (scripts/web/build-qt.sh) and the program (scripts/web/build.sh). Settings: see common.sh.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$checkout/scripts/setup.sh"
setup_packages "$web_scripts/packages.txt"

version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$checkout/CMakeLists.txt" | head -n 1)
name=damped-oscillations-$version-web
build=$checkout/build/web/program
dist=$checkout/build/web/dist
site=$dist/$name
"$web_scripts/build.sh" "$build"
prefix=$(qt_prefix)

rm -rf "$site" "$dist/$name.zip"
mkdir -p "$site/licenses"
cp "$build/app/damped-oscillations.js" "$build/app/damped-oscillations.wasm" "$site/"
cp "$prefix/plugins/platforms/qtloader.js" "$site/"
cp "$checkout/resources/icon.svg" "$checkout/resources/icon-256.png" "$site/"
cp "$checkout/packaging/web/page.js" "$checkout/packaging/web/compressed-fetch.js" \
    "$checkout/packaging/web/page.css" "$checkout/packaging/web/touch.js" \
    "$checkout/packaging/web/touch.css" "$checkout/packaging/web/manifest.webmanifest" "$site/"
cp -r "$prefix/licenses/." "$site/licenses/qt"
mkdir -p "$site/licenses/fonts-liberation2"
cp /usr/share/doc/fonts-liberation2/copyright "$site/licenses/fonts-liberation2/"

# The page and the worker carry the version; the worker caches every file of the site.
sed "s/@PROJECT_VERSION@/$version/g" "$checkout/packaging/web/index.html" >"$site/index.html"
files=$(cd "$site" && find . -maxdepth 1 -type f ! -name '*.license' -printf '"%P", ' | sort)
sed -e "s/@PROJECT_VERSION@/$version/g" -e "s|@SITE_FILES@|\"./\", ${files%, }|" \
    "$checkout/packaging/web/service-worker.js" >"$site/service-worker.js"

# Beside each file of the page, its gzip and brotli copies, for a server that sends them
# in its place (docs/web.md); the page fetches the gzip one itself where the server sends
# files as stored. Zopfli's gzip is 4 % smaller than gzip -9's; five iterations take 20 s
# for the .wasm here, and more would gain under 0.3 %. The PNG is compressed already.
find "$site" -maxdepth 1 -type f ! -name '*.png' -print0 | while IFS= read -r -d '' file; do
    zopfli --i5 "$file"
    brotli -q 11 -k "$file"
done

(cd "$dist" && zip -qr -X "$name.zip" "$name")
echo "$site"
echo "$dist/$name.zip"
