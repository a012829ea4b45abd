#!/usr/bin/env bash
# A host lists the bundle's presets by their labels: none may be empty.
set -euo pipefail
bundle=$1
labels=$(grep -h 'rdfs:label' "$bundle"/*.ttl || true)
echo "$labels"
[ -n "$labels" ] && ! grep -q 'rdfs:label ""' <<< "$labels"
