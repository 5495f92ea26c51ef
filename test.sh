#!/usr/bin/env bash
# Builds everything (tests and benchmarks) and runs the test suite twice: a normal build in
# build/ and an AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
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
