#!/usr/bin/env bash
# Fails when a source file includes a folder its layer may not, naming the file and the line.
# Layers from the ground up; a folder includes only itself and the layers before it. theory and
# update are both ground floor and include neither each other nor anything else.
# layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layers=(theory:0 update:0 analysis:1 services:2 audio:3 design:4 views:5 mainpage:6 chrome:7 manual:8 app:9 plugin:10)
declare -A rank
for entry in "${layers[@]}"; do rank[${entry%%:*}]=${entry##*:}; done

status=0
while IFS= read -r -d '' file; do
    folder=${file%%/*}
    line_number=0
    while IFS= read -r line; do
        line_number=$((line_number + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        target=${BASH_REMATCH[1]}
        if [[ $target != */* ]]; then
            echo "$file:$line_number: includes \"$target\" without naming its folder"
            status=1
            continue
        fi
        used=${target%%/*}
        [ -n "${rank[$used]+set}" ] || continue   # generated or external headers
        [ "$used" = "$folder" ] && continue
        if (( rank[$used] >= rank[$folder] )); then
            echo "$file:$line_number: $folder/ may not include $used/ (\"$target\")"
            status=1
        fi
    done < "$file"
done < <(for entry in "${layers[@]}"; do
             folder=${entry%%:*}
             [ -d "$folder" ] && find "$folder" \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0
         done)

[ $status -eq 0 ] && echo "every include points down the layers"
exit $status
