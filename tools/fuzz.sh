#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, with clang's libFuzzer) and runs each for a
# bounded time on the corpus kept in fuzz/corpus. New inputs go to a scratch
# folder, not the tree; a crash leaves its input in BUILD_DIR/crashes (add
# it to the tests, and to the corpus once fixed).
#   tools/fuzz.sh [SECONDS_EACH] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$here/build-fuzz}"

cmake -S "$here/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/crashes"
passed=0
failed=0
for target in content_reader script_parser store_values; do
  mkdir -p "$scratch/$target"
  echo "fuzz_$target: ${seconds} s on fuzz/corpus/$target"
  if "$build/fuzz_$target" "$scratch/$target" "$here/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$target-" >"$build/$target.log" 2>&1; then
    grep -E "^stat::number_of_executed_units" "$build/$target.log" || true
    passed=$((passed + 1))
  else
    tail -60 "$build/$target.log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
