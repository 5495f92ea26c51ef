#!/usr/bin/env bash
# tools/configure.sh BUILD_DIR [extra cmake args...]: configures one build folder with Ninja.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DMARQUEE_WERROR="$werror" -DPython3_EXECUTABLE=/usr/bin/python3 "$@" >/dev/null
