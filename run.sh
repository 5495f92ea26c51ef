#!/usr/bin/env bash
# Builds the client and runs it on the bundled content. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/configure.sh build
cmake --build build --target marquee
exec build/app/marquee --package build/package --data build/userdata "$@"
