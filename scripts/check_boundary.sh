#!/usr/bin/env bash
# The station core, the ether, the controller logic, the journal and the exercises stay free of Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]|qt)' station ether controller journal exercise instructor panel/core 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "Qt headers are not allowed in station/, ether/, controller/, journal/, exercise/, instructor/ and panel/core/:"
  echo "$hits"
  exit 1
fi
echo "boundary check: no Qt headers in the Qt-free modules"
