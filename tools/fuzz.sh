#!/usr/bin/env bash
# tools/fuzz.sh [TARGET|all] [SECONDS]
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer and AddressSanitizer +
# UndefinedBehaviorSanitizer in build-fuzz/, then fuzzes TARGET (every target in turn for "all", the
# default) for SECONDS each (default 60), one input at most 1 s. New inputs are merged into
# tests/fuzz/corpus/TARGET/ (the corpus stays minimal); a crash, a leak, a hang or a sanitizer report
# stops the target and leaves the input in build-fuzz/crashes/TARGET/. It installs what it lacks of
# tools/debian-packages.txt and tools/debian-packages-fuzz.txt (clang and its runtime libraries). JOBS
# sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh fuzz
target="${1:-all}"
seconds="${2:-60}"
jobs="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ tools/configure.sh build-fuzz -DMARQUEE_FUZZ=ON -DMARQUEE_SANITIZE=ON -DMARQUEE_WERROR=OFF \
  -DMARQUEE_BENCHMARKS=OFF -DMARQUEE_HEADER_CHECK=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"

if [ "$target" = all ]; then
  mapfile -t targets < <(ls tests/fuzz/corpus)
else
  if [ ! -d "tests/fuzz/corpus/$target" ]; then
    echo "no fuzz target '$target' (the targets: $(ls tests/fuzz/corpus | tr '\n' ' '))" >&2
    exit 2
  fi
  targets=("$target")
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  cmake --build build-fuzz -j "$jobs" --target "fuzz_$t"
  found="build-fuzz/fuzz-found/$t"
  crashes="build-fuzz/crashes/$t"
  mkdir -p "$found" "$crashes"
  echo "== fuzzing $t for $seconds s"
  if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$found" "tests/fuzz/corpus/$t"; then
    echo "== $t: the fuzzer stopped on a fault; its input is in $crashes/" >&2
    status=1
  fi
  # The corpus is merged anew from what it held and what was found: the smallest set of inputs that
  # keeps every feature, so it stays small however long the target is fuzzed. Inputs with a name of
  # their own (seeds, mended faults: any name but the fuzzer's 40 hex digits) are kept as they are,
  # and the merge adds only what they do not cover.
  merged="build-fuzz/fuzz-merged/$t"
  rm -rf "$merged" && mkdir -p "$merged"
  find "tests/fuzz/corpus/$t" -maxdepth 1 -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' -exec cp {} "$merged/" \;
  "build-fuzz/tests/fuzz/fuzz_$t" -merge=1 "$merged" "tests/fuzz/corpus/$t" "$found" 2>&1 | tail -1
  if [ -n "$(ls -A "$merged")" ]; then
    rm -rf "tests/fuzz/corpus/$t" && mv "$merged" "tests/fuzz/corpus/$t"
  fi
done
exit "$status"
