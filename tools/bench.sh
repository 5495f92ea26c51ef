#!/usr/bin/env bash
# tools/bench.sh [--build DIR] [--cpu N] [--repetitions N] [--only REGEX]
# Builds every benchmark, runs each pinned to one core with repetitions, times the app's cold and warm
# boots, and prints one table: figure, goal, minimum and median, and the anchor where the goal is a
# ratio (tools/bench_goals.tsv). The results stay in the folder it names at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
cpu="$(( $(nproc) - 1 ))"
repetitions=5
only="."
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --cpu) cpu="$2"; shift 2 ;;
        --repetitions) repetitions="$2"; shift 2 ;;
        --only) only="$2"; shift 2 ;;
        *) echo "usage: tools/bench.sh [--build DIR] [--cpu N] [--repetitions N] [--only REGEX]" >&2; exit 2 ;;
    esac
done
"$root/tools/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
    "$root/tools/configure.sh" "$build"
fi
cmake --build "$build" -j "$(nproc)" --target benchmarks marquee
results="$(mktemp -d "${TMPDIR:-/tmp}/marquee-bench-XXXXXX")"
while IFS=$'\t' read -r name path; do
    [[ "$name" =~ $only ]] || continue
    echo "bench: $name" >&2
    if ! taskset -c "$cpu" "$path" --benchmark_repetitions="$repetitions" \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json >"$results/$name.log" 2>&1; then
        echo "bench: $name failed; its output is in $results/$name.log" >&2
    fi
done <"$build/bench/benchmarks.tsv"
app_args=()
if [[ "app" =~ $only ]]; then
    app_args=(--app "$build/app/marquee" --package "$build/package")
fi
python3 "$root/tools/bench_table.py" --results "$results" --goals "$root/tools/bench_goals.tsv" \
    --cpu "$cpu" --repetitions "$repetitions" "${app_args[@]}"
echo "bench: results in $results" >&2
