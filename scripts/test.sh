#!/usr/bin/env bash
# Builds Kippamoo (installing what is missing) and runs every test, headless.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" test
cd "${KIPPAMOO_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j"$(nproc)"

# Then the tests labelled `sanitize` (the engine, the boards, the sound, and
# the real program started and ended with its sound) again, built with AddressSanitizer and UndefinedBehaviorSanitizer, so that a
# memory error or undefined behaviour fails the run the day it is written.
# Only their programs are built, at -O1 to keep the run short.
sanitize_dir="${KIPPAMOO_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
cmake -S "$here" -B "$sanitize_dir" -DKIPPAMOO_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build "$sanitize_dir" --target sanitize_tests -j"$(nproc)"
cd "$sanitize_dir"
ctest --output-on-failure -L sanitize -j"$(nproc)"
