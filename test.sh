#!/usr/bin/env bash
# Builds everything (tests and benchmarks) and runs the test suite twice: a normal build in
# build/ and an AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# Both builds together take about 7 GiB; a full disk shows up much later as a compiler error.
free_kib="$(df -Pk . | awk 'NR == 2 { print $4 }')"
echo "test.sh: $((free_kib / 1048576)) GiB free in $PWD"
if [ "$free_kib" -lt $((8 * 1048576)) ]; then
  echo "test.sh: warning: both builds need about 7 GiB of disk; this one may run out" >&2
fi
jobs="$(nproc)"
export CTEST_OUTPUT_ON_FAILURE=1

tools/configure.sh build
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --timeout 900

tools/configure.sh build-asan -DMARQUEE_SANITIZE=ON -DMARQUEE_BENCHMARKS=OFF -DMARQUEE_HEADER_CHECK=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan -j "$jobs" --timeout 1800
