#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (RelWithDebInfo, as scripts/build.sh builds the
# program) and runs all of them seven times, reporting the aggregates only. At the end a Markdown
# table of the medians is printed. Arguments go to the benchmark program, for example
# --benchmark_filter=Keystroke.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test bench
build=${ZELVORA_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVORA_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target zelvora_bench
out="$build/bench-results.txt"
"$build/zelvora_bench" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
  --benchmark_color=false --benchmark_out="$build/bench-results.json" --benchmark_out_format=json \
  "$@" | tee "$out"

# The medians as a Markdown table: name, wall-clock time with its unit, and the counters.
awk '
  $1 ~ /_median$/ {
    name = $1
    sub(/_median$/, "", name)
    counters = ""
    for (i = 7; i <= NF; ++i) counters = counters (counters == "" ? "" : ", ") $i
    rows[++n] = sprintf("| %s | %s %s | %s |", name, $2, $3, counters)
  }
  END {
    print ""
    print "| Benchmark | Median time | Counters (median) |"
    print "|---|---|---|"
    for (i = 1; i <= n; ++i) print rows[i]
  }' "$out"
