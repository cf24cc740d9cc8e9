#!/usr/bin/env bash
# Builds Kippamoo (installing what is missing) and runs every test, headless.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" test
cd "${KIPPAMOO_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j"$(nproc)"
