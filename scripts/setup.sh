#!/usr/bin/env bash
# Installs the Debian packages Kippamoo needs that are missing (with apt-get,
# as root or through sudo), then configures and builds it in ./build.
#   scripts/setup.sh play   what building and playing needs; builds only the game
#   scripts/setup.sh test   that, and what the tests need; builds everything
set -euo pipefail

purpose="${1:-play}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${KIPPAMOO_BUILD_DIR:-$here/build}"

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins
    libjpeg62-turbo-dev libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libsndfile1-dev
    timgm6mb-soundfont fonts-comic-neue fonts-dejavu-core fonts-dejavu-extra fonts-lato
)
if [ "$purpose" = test ]; then
    packages+=(libgtest-dev xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream
               xserver-xephyr x11-xserver-utils)
    # What the screen-reader check talks to: a D-Bus session, the AT-SPI bus and pyatspi.
    packages+=(dbus at-spi2-core python3-pyatspi)
    # The card pictures' own drawing code, which the sharpness test compares the boards with, letters in Quicksand.
    packages+=(fonts-quicksand)
    # The latency benchmark asks the X server itself when a frame is on the screen.
    packages+=(libxcb1-dev)
fi

# One question to dpkg for all of them: a start with nothing to do stays quick.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"
missing=()
for package in "${packages[@]}"; do
    if ! grep -qx "$package install ok installed" <<<"$installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
        exit 1
    fi
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$purpose" = test ]; then
    cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
    cmake --build "$build_dir" -j"$(nproc)"
else
    # Playing shares the build folder with the tests and keeps whatever it was
    # configured with (a build made for the tests builds the game just as well),
    # so switching between the two never reconfigures or rebuilds the game.
    # A new folder is configured without the tests, so GoogleTest is not needed.
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
    fi
    cmake --build "$build_dir" --target kippamoo -j"$(nproc)"
fi
