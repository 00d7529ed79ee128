# Sourced by the scripts that build the computation as WebAssembly with Debian's emscripten
# and run it under node: the settings they share. Needs scripts/setup.sh sourced first.

# Debian's emcc finds its acorn there.
export NODE_PATH=/usr/share/nodejs

# Exceptions are this program's failures, so they must be caught as on the desktop
# (emscripten only throws by default). The programs read files from the disk through node
# and grow their memory as they need. They load their .wasm synchronously: the
# asynchronous loader of emscripten 3.1.6 fetches it by its path when a global fetch
# exists, as in node 18 and later, and fails.
emscripten_exceptions="-fexceptions -sDISABLE_EXCEPTION_CATCHING=0"
emscripten_link_flags="$emscripten_exceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0"

# The CMake options of a build for emscripten, run under node; emcmake would run it
# with an option that node 20 refuses. The host's header-only libraries come through
# a folder of links in build-dir.
emscripten_options() { # build-dir
    link_host_headers "$1/host-headers"
    emscripten_cmake_options=(
        -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)"
        -DCMAKE_CXX_FLAGS="$emscripten_exceptions"
        -DCMAKE_EXE_LINKER_FLAGS="$emscripten_link_flags"
        "${host_header_options[@]}")
}
