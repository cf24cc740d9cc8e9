#!/usr/bin/env bash
# `cmake --install` to a fresh prefix puts every file of a desktop program in
# place, and the desktop entry and metainfo pass their validators cleanly.
#   installed_files.sh BUILD_DIR VERSION
set -euo pipefail

build_dir="$1"
version="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
id=org.kippamoo.Kippamoo
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

for file in bin/kippamoo "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/kippamoo.6 \
            share/doc/kippamoo/LICENSE share/doc/kippamoo/CREDITS; do
    [ -s "$prefix/$file" ] || fail "$file was not installed"
done

# The game opens its sound module by the path from its own folder that the
# build wrote into it (a Qt string, so in UTF-16).
module="$(find "$prefix" -name libkippamoo-sound.so)"
[ -n "$module" ] || fail "the sound module was not installed"
from_program="$(strings -e l "$prefix/bin/kippamoo" | grep -m1 '/libkippamoo-sound\.so$' || true)"
[ -n "$from_program" ] || fail "the game names no path to its sound module"
[ "$(realpath -m "$prefix/bin/$from_program")" = "$(realpath "$module")" ] \
    || fail "the game looks for its sound module at \"$from_program\" from bin/, not at $module"

# Each PNG icon is as large as the folder it is in says (a PNG's width and
# height are the big-endian words at bytes 16 and 20).
for side in 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png"
    [ -s "$icon" ] || fail "no ${side} px icon"
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" -eq "$side" ] && [ "$height" -eq "$side" ] || fail "the ${side} px icon is ${width}x${height}"
done

# Every licence the credits name is there beside them.
while read -r licence; do
    [ -s "$prefix/share/doc/kippamoo/$licence" ] || fail "the credits name $licence, which is not installed"
done < <(grep -o 'fonts/[A-Za-z0-9.-]*\.txt' "$prefix/share/doc/kippamoo/CREDITS" | sort -u)

# The desktop entry starts the installed launcher, which starts the installed game.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ "$exec_line" = "$prefix/libexec/kippamoo/kippamoo-launcher" ] || fail "Exec=$exec_line is not the installed launcher"
[ -x "$exec_line" ] || fail "the launcher is not executable"
grep -q "^game='$prefix/bin/kippamoo'\$" "$exec_line" || fail "the launcher does not start the installed game"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not version $version"

missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-validate)
command -v appstreamcli >/dev/null || missing+=(appstreamcli)
if [ "${#missing[@]}" -gt 0 ]; then
    echo "SKIP: the files are in place, but ${missing[*]} is missing (Debian packages desktop-file-utils, appstream)"
    exit 77
fi

report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
! grep -Eq '(error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
report="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)" || fail "appstreamcli: $report"
! grep -Eq '^[EW]:' <<<"$report" || fail "appstreamcli: $report"
echo "installed and valid"
