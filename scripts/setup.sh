# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
# The list lives in scripts/debian-packages.txt.

setup_packages() {
    local list="$1" missing=() pkg
    while read -r pkg; do
        case "$pkg" in '' | '#'*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done <"$list"
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

build_jobs() {
    nproc 2>/dev/null || echo 2
}

# A cross build must not see the building machine's /usr/include (its C headers are
# glibc's), but takes the computation's header-only libraries from there: Boost.Math,
# fast_float and {fmt} are portable. Fills folder with links to just those and sets the
# array host_header_options to the CMake options that name it.
link_host_headers() { # folder
    local folder=$1 library
    mkdir -p "$folder"
    for library in boost fast_float fmt; do
        ln -sfn "/usr/include/$library" "$folder/$library"
    done
    host_header_options=(-DBOOST_MATH_INCLUDE_DIR="$folder" -DFAST_FLOAT_INCLUDE_DIR="$folder"
                         -DFMT_INCLUDE_DIR="$folder")
}
