#!/usr/bin/env bash
# tools/configure.sh BUILD_DIR [extra cmake args...]: configures one build folder with Ninja.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
# Line tables (-g1) are all a backtrace or a sanitizer report needs: full debug information made the
# normal build folder 22 GB, most of it the test executables' copies of the client. Flags given after
# the folder replace these.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DMARQUEE_WERROR="$werror" -DPython3_EXECUTABLE=/usr/bin/python3 "$@" >/dev/null
