#!/bin/sh
# Fails when the program given, or a library it loads, needs Qt Gui, Widgets or Svg.
set -eu
libraries="$(ldd "$1")"
if printf '%s\n' "$libraries" | grep -E 'libQt6(Gui|Widgets|Svg|OpenGL)'; then
    echo "$1 loads the Qt libraries above; the rules must stand on Qt Core alone" >&2
    exit 1
fi
printf '%s\n' "$libraries" | grep -q 'libQt6Core' || { echo "ldd did not list $1's libraries" >&2; exit 1; }
