#!/usr/bin/env bash
# Builds the client and runs it on the bundled content. Extra arguments go to the client; its save
# is in the user's data folder ($XDG_DATA_HOME/marquee, else ~/.local/share/marquee) unless --data
# names another.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/configure.sh build
cmake --build build --target marquee
exec build/app/marquee --package build/package "$@"
