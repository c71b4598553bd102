#!/usr/bin/env bash
# Runs each fuzz target with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer for a
# fixed number of inputs from the seeds in the repository (KORB_FUZZ_RUNS, default 20000). Needs
# Clang (scripts/install-deps.sh installs it). Without Clang, ctest runs the same targets through the
# deterministic mutation driver instead.
#   scripts/fuzz.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
runs=${KORB_FUZZ_RUNS:-20000}
"$root/scripts/install-deps.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DKORB_SANITIZE=ON -DKORB_LIBFUZZER=ON \
  -DKORB_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target fuzz_drawing fuzz_script fuzz_tool korb-legacy-tool-seeds NySceneOE NySceneRes
toolSeeds=$(mktemp -d)
"$build/bin/korb-legacy-tool-seeds" "$toolSeeds"
declare -A seeds=(
  [drawing]="$root/tests/fuzz/corpus/drawing $root/tests/fixtures/db $root/examples"
  [script]="$root/tests/fuzz/corpus/script $root/examples"
  [tool]="$root/tests/fuzz/corpus/tool $toolSeeds"
)
# The targets run side by side, each into its own log, shown whole once all have ended.
logs=$(mktemp -d)
scratches=()
trap 'rm -rf "$logs" "$toolSeeds" "${scratches[@]}"' EXIT
declare -A pids=()
for target in drawing script tool; do
  # libFuzzer adds what it finds to its first folder: a scratch one, so the repository's seeds stay.
  scratch=$(mktemp -d)
  scratches+=("$scratch")
  # shellcheck disable=SC2086
  "$build/bin/fuzz_$target" -runs="$runs" -seed=1 -max_len=200000 -print_final_stats=1 "$scratch" \
    ${seeds[$target]} >"$logs/$target.log" 2>&1 &
  pids[$target]=$!
done
failed=0
for target in drawing script tool; do
  status=0
  wait "${pids[$target]}" || status=$?
  echo "==== fuzz_$target (exit $status) ===="
  cat "$logs/$target.log"
  [ "$status" -eq 0 ] || failed=1
done
exit "$failed"
