#!/bin/bash
# run.sh BUILD SECONDS JOBS TARGET...: runs each fuzz harness for SECONDS, JOBS at
# a time, then sums up what each did. New inputs go to BUILD/corpus/<target>; the
# committed seeds beside this script are only read. A finding is saved as
# BUILD/findings/<target>-crash-... (or -timeout-, -oom-); the others still run,
# and the script fails at the end.
set -u
build=$1 seconds=$2 jobs=$3
shift 3
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
mkdir -p "$build/findings" "$build/logs"

run() {
    mkdir -p "$build/corpus/$1"
    "$build/tests/fuzz/fuzz_$1" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$1-" \
        "$build/corpus/$1" "$seeds/$1" >"$build/logs/$1.log" 2>&1
}

stat() { grep -o "stat::$2: *[0-9]*" "$build/logs/$1.log" | grep -o '[0-9]*$'; }

declare -A pid
for t in "$@"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    run "$t" &
    pid[$t]=$!
done

failed=""
printf '%-9s %12s %8s %6s %8s  %s\n' harness runs runs/s "new" "MB" result
for t in "$@"; do
    result=clean
    if ! wait "${pid[$t]}"; then
        failed="$failed $t"
        result="FOUND: $(ls "$build/findings" | grep "^$t-" | tr '\n' ' ')(log: $build/logs/$t.log)"
    fi
    printf '%-9s %12s %8s %6s %8s  %s\n' "$t" "$(stat "$t" number_of_executed_units)" \
        "$(stat "$t" average_exec_per_sec)" "$(stat "$t" new_units_added)" "$(stat "$t" peak_rss_mb)" "$result"
done
[ -z "$failed" ] || { echo "Findings in:$failed"; exit 1; }
