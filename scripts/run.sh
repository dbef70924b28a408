#!/usr/bin/env bash
# Installs what is missing, builds, puts the demo bank beside the program if
# none is there, and starts Orlendo.
set -euo pipefail
cd "$(dirname "$0")/.."
"./scripts/build.sh"
if [ "$(id -u)" -eq 0 ]; then
  # Chromium's sandbox refuses to run as root.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec ./build/bin/orlendo "$@"
