#!/usr/bin/env bash
# The plug-in carries no application-only code: no updater, welcome card, window sizing or
# microphone capture path.
set -euo pipefail
binary=$1
found=$(nm -C --defined-only "$binary" | grep -E 'n5::(HollinUpdate|HollinUpdater|HollinWelcomeCard|WelcomeCard|DeskWindow|MicrophoneAccess|N5App)\b' || true)
if [ -n "$found" ]; then
    echo "application-only code in the plug-in:"; echo "$found" | head -20; exit 1
fi
# And it does carry the shared face, so the check above looks at the right binary.
nm -C --defined-only "$binary" | grep 'n5::AudioManager::AudioManager' > /dev/null || { echo "no shared code found"; exit 1; }
echo "clean"
