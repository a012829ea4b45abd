#!/usr/bin/env bash
# The layer check must fail on a planted include that points up, and name the file and line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/design" "$tree/app" "$tree/theory"
printf '#pragma once\n' > "$tree/app/RootView.h"
printf '#pragma once\n#include "theory/Note.h"\n#include "app/RootView.h"\n' > "$tree/design/Theme.h"
printf '#pragma once\n#include "update/Feed.h"\n' > "$tree/theory/Note.h"
if output=$("$here/layers.sh" "$tree"); then
    echo "the check passed a tree with includes that point up"; exit 1
fi
echo "$output"
grep -q '^design/Theme.h:3: design/ may not include app/' <<< "$output"
grep -q '^theory/Note.h:2: theory/ may not include update/' <<< "$output"
