#!/usr/bin/env bash
# The play path: the project configures and the game builds with the tests
# off and GoogleTest out of sight, as on a machine that has only what playing
# needs. Uses ccache when it is there (it is not needed).
#   build_for_play.sh SOURCE_DIR
set -euo pipefail

source_dir="$1"
build_dir="$(mktemp -d)"
trap 'rm -rf "$build_dir"' EXIT

launcher=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$source_dir" -B "$build_dir" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
      "${launcher[@]}" >"$build_dir/configure.log" 2>&1 \
    || { cat "$build_dir/configure.log"; echo "FAIL: the project does not configure without the tests" >&2; exit 1; }
cmake --build "$build_dir" --target kippamoo -j"$(nproc)" >"$build_dir/build.log" 2>&1 \
    || { tail -n 50 "$build_dir/build.log"; echo "FAIL: the game does not build without the tests" >&2; exit 1; }
[ -x "$build_dir/bin/kippamoo" ] || { echo "FAIL: no game after the build" >&2; exit 1; }

# Nothing but the game and what it is made of was built.
extra="$(find "$build_dir" -type f -executable -name '*_tests' -o -type f -executable -name 'kippamoo-*gen')"
[ -z "$extra" ] || { echo "FAIL: the play build made more than the game: $extra" >&2; exit 1; }
echo "the game builds with the tests off"
