#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (RelWithDebInfo, as scripts/build.sh builds the
# program) and runs all of them seven times, reporting the aggregates only. At the end a Markdown
# table of the medians is printed, then ZELVORA beside sc (Enter after a changed value) and
# gnuplot's png terminal (the same graph) from the same run, in time and, for Enter, in bytes sent;
# sc and gnuplot are installed for it.
# Arguments go to the benchmark program, for example --benchmark_filter=Keystroke.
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

# ZELVORA beside sc and gnuplot, from the same run: the medians in microseconds, by benchmark.
awk '
  function us(value, unit) {
    return unit == "ns" ? value / 1000 : unit == "ms" ? value * 1000 : unit == "s" ? value * 1e6 : value
  }
  $1 ~ /_median$/ {
    name = $1
    sub(/_median$/, "", name)
    sub(/\/iterations:[0-9]+/, "", name)
    sub(/\/manual_time/, "", name)
    sub(/\/real_time/, "", name)
    t[name] = us($2, $3)
    for (i = 7; i <= NF; ++i) {
      if ($i !~ /^bytes=/) continue
      v = $i
      sub(/^bytes=/, "", v)
      sub(/,$/, "", v)
      bytes[name] = v ~ /k$/ ? v * 1000 : v + 0
    }
  }
  function byteRatio(label, a, b, goal) {
    if (!(a in bytes) || !(b in bytes) || bytes[b] == 0) {
      printf "%-44s not measured (%s or %s missing)\n", label, a, b
      return
    }
    printf "%-44s %6.2f  (%s %.0f bytes, %s %.0f bytes; goal %s)\n", label, bytes[a] / bytes[b], a, bytes[a], b, bytes[b], goal
  }
  function ratio(label, a, b, goal) {
    if (!(a in t) || !(b in t) || t[b] == 0) {
      printf "%-44s not measured (%s or %s missing)\n", label, a, b
      return
    }
    printf "%-44s %6.2f  (%s %.0f us, %s %.0f us; goal %s)\n", label, t[a] / t[b], a, t[a], b, t[b], goal
  }
  END {
    print ""
    print "Side by side (medians of this run):"
    ratio("Enter CPU, ZELVORA / sc:", "BM_EnterCpuZelvora", "BM_EnterCpuSc", "<= 1")
    byteRatio("Enter bytes, ZELVORA / sc:", "BM_EnterCpuZelvora", "BM_EnterCpuSc", "<= 1.5")
    ratio("gnuplot png per plot / F10 to visible graph:", "BM_GnuplotPngPerPlot", "BM_GraphKeyToVisible", "> 1")
    ratio("gnuplot png per plot / drawing and PNG:", "BM_GnuplotPngPerPlot", "BM_DrawGraphAndEncode/png", ">= 10")
    ratio("table --set --sum / table, 10 000 files:", "BM_SeasonTableSetSum", "BM_SeasonTable", "<= 1.2")
    ratio("import / bare create and rename:", "BM_Import10000Rows", "BM_CreateAndRename10000", "")
    ratio("plain reader / table --csv (10 000 files):", "BM_PlainReader", "BM_TableCsv", ">= 0.5")
  }' "$out"
