#!/usr/bin/env bash
# app_code_absent.sh PLUGIN_BINARY APP_BINARY: the plug-in carries no application-only code (no
# updater, welcome card, window sizing or microphone capture path) and needs none of the updater's
# libraries, while the application does carry that code, which shows the pattern still names it.
set -euo pipefail
binary=$1; app=$2
app_only='n5::(update::|HollinUpdate|HollinUpdater|HollinWelcome::Card|hollinWelcome|n5Welcome|DeskWindow|MicrophoneAccess|N5App)\b'
found=$(nm -C --defined-only "$binary" | grep -E "$app_only" || true)
if [ -n "$found" ]; then
    echo "application-only code in the plug-in:"; echo "$found" | head -20; exit 1
fi
needed=$(readelf -d "$binary" | grep -E 'NEEDED.*\[lib(curl|archive|ssl|crypto)\.' || true)
if [ -n "$needed" ]; then
    echo "the plug-in needs the updater's libraries:"; echo "$needed"; exit 1
fi
for kind in 'HollinWelcome::Card' 'HollinUpdater' 'HollinUpdate' 'DeskWindow' 'MicrophoneAccess' 'N5App'; do
    nm -C --defined-only "$app" | grep -E "n5::$kind\b" > /dev/null || { echo "the application has no $kind: the pattern is stale"; exit 1; }
done
# And it does carry the shared face, so the check above looks at the right binary.
nm -C --defined-only "$binary" | grep 'n5::AudioManager::AudioManager' > /dev/null || { echo "no shared code found"; exit 1; }
echo "clean"
