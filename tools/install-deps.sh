#!/usr/bin/env bash
# tools/install-deps.sh [LIST ...]: installs the Debian packages listed in tools/debian-packages.txt, and
# in tools/debian-packages-LIST.txt for each LIST named (e.g. "fuzz" for the fuzzer build of
# tools/fuzz.sh), that this machine lacks. As root it runs apt-get; otherwise it prints the line to run
# and stops.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$here/debian-packages.txt")
for name in "$@"; do
  if [ ! -f "$here/debian-packages-$name.txt" ]; then
    echo "no package list tools/debian-packages-$name.txt" >&2
    exit 2
  fi
  lists+=("$here/debian-packages-$name.txt")
done
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "${lists[@]}")
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Run:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
