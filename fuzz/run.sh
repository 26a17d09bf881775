#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset, clang) and runs each for the given number of seconds
# from the committed seed corpus, then prints per target how many inputs it ran and how many
# findings (crashes, broken properties, leaks, time-outs) it kept. Fails when any target found one.
#
#   fuzz/run.sh [SECONDS]               seconds per target, 30 by default, all side by side
#   FUZZ_PARALLEL=1 fuzz/run.sh 600     one target after another
#
# Findings are kept in build-fuzz/findings/<target>/; rerun one with build-fuzz/fuzz/<target> FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
targets=(fuzz_integer fuzz_float fuzz_format fuzz_score)
parallel=${FUZZ_PARALLEL:-${#targets[@]}}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_target() {
    local target=$1
    local findings=build-fuzz/findings/$target
    rm -rf "$findings" && mkdir -p "$findings" "$work/$target"
    # A working copy of the seeds, so that what the fuzzer adds never lands in the repository.
    cp fuzz/corpus/"$target"/* "$work/$target"/
    build-fuzz/fuzz/"$target" "$work/$target" -dict=fuzz/numbers.dict \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/" >"$work/$target.log" 2>&1 || true
}

running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failed=0
for target in "${targets[@]}"; do
    log=$work/$target.log
    executions=$(sed -n 's/^stat::number_of_executed_units: //p' "$log" | tail -n 1)
    findings=$(find "build-fuzz/findings/$target" -type f | wc -l)
    printf '%-14s %12s executions in %ss, %s findings\n' "$target" "${executions:-?}" \
        "$seconds" "$findings"
    if [ "$findings" -ne 0 ] || [ -z "$executions" ]; then
        failed=$((failed + 1))
        grep -E 'PROPERTY BROKEN|input:|ERROR|SUMMARY' "$log" | head -n 20 || tail -n 30 "$log"
    fi
done
echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
