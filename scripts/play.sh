#!/usr/bin/env bash
# Builds Kippamoo (installing what is missing) and starts the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" play
exec "${KIPPAMOO_BUILD_DIR:-$here/build}/bin/kippamoo"
