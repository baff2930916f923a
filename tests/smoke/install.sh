#!/bin/bash
# Installs the game into a scratch prefix, moves the installed tree
# elsewhere and launches it headless from there; then builds the Debian
# package and does the same with the tree unpacked from it.
#   install.sh CUBEFILL_BINARY SOURCE_DIR
set -euo pipefail
binary=$1
build=$(dirname "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cat > "$work/shot.script" <<SCRIPT
at 0.5 screenshot $work/shot.png
at 0.6 quit
SCRIPT

# Runs an installed program headless and checks it drew its first screen.
launch() {
    local program=$1
    rm -f "$work/shot.png"
    # From another folder, so that nothing is found relative to where it runs.
    if ! (cd / && "$program" --headless --script "$work/shot.script") > "$work/out.txt" 2>&1; then
        echo "install.sh: $program did not run:" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
    if [ ! -s "$work/shot.png" ]; then
        echo "install.sh: $program drew nothing" >&2
        exit 1
    fi
}

expect() {
    for f in "$@"; do
        [ -e "$f" ] || { echo "install.sh: $f is missing" >&2; exit 1; }
    done
}

cmake --install "$build" --prefix "$work/prefix" > /dev/null
mv "$work/prefix" "$work/moved"
root=$work/moved
expect "$root/bin/cubefill" "$root/share/cubefill/content/scenes.json" \
       "$root/share/applications/net.cubefill.Cubefill.desktop" \
       "$root/share/metainfo/net.cubefill.Cubefill.metainfo.xml" \
       "$root/share/icons/hicolor/256x256/apps/cubefill.png" \
       "$root/share/icons/hicolor/scalable/apps/cubefill.svg"
launch "$root/bin/cubefill"

(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.txt" 2>&1) || {
    echo "install.sh: cpack failed:" >&2
    cat "$work/cpack.txt" >&2
    exit 1
}
deb=$(ls "$work"/package/*.deb)
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || { echo "install.sh: the package does not depend on SDL" >&2; exit 1; }
dpkg -x "$deb" "$work/unpacked"
expect "$work/unpacked/usr/bin/cubefill" "$work/unpacked/usr/share/cubefill/content/scenes.json"
launch "$work/unpacked/usr/bin/cubefill"
echo "install.sh: the installed and the packaged game both run"
