#!/bin/sh
# No file is listed twice across the resource lists under the given folder:
# Qt's resource compiler stores every listing of a file as a copy of its bytes.
# Usage: each_file_listed_once.sh RESOURCES_FOLDER
set -eu
folder=${1:?usage: $0 RESOURCES_FOLDER}
lists=$(find "$folder" -name '*.qrc' | sort)
[ -n "$lists" ] || { echo "No resource list under $folder" >&2; exit 1; }
repeated=$(
    for list in $lists; do
        dir=$(dirname "$list")
        # Each <file> entry's path, from the folder of the list that names it.
        sed -n "s|.*<file[^>]*>\\([^<]*\\)</file>.*|$dir/\\1|p" "$list"
    done | xargs -d '\n' realpath -m | sort | uniq -d
)
if [ -n "$repeated" ]; then
    echo "Listed more than once in the resource lists under $folder:" >&2
    echo "$repeated" >&2
    exit 1
fi
