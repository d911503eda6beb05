#!/bin/sh
# Whole-process start-up: from launch to "准备就绪" on the offscreen platform, in
# fresh temporary XDG folders, several runs. Prints elapsed time and peak RSS of each
# run and the worst of them. Targets: under 0.5 s and 100 MB.
#
#   bench/startup.sh [path/to/chartwave] [runs]
set -eu
BIN=${1:-build/src/chartwave}
RUNS=${2:-5}
[ -x "$BIN" ] || { echo "no program at $BIN" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 2; }

worst_s=0
worst_kb=0
failed=0
i=1
while [ "$i" -le "$RUNS" ]; do
    tmp=$(mktemp -d)
    mkdir -p "$tmp/data" "$tmp/config" "$tmp/runtime"
    chmod 700 "$tmp/runtime"
    # The first start shows the first-run window; mark it done so the run measures
    # the ordinary start-up.
    mkdir -p "$tmp/config/Chartwave" && : > "$tmp/config/Chartwave/firstrun.jc"
    XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" \
    QT_QPA_PLATFORM=offscreen CHARTWAVE_QUIT_WHEN_READY=1 \
        /usr/bin/time -v -o "$tmp/time.txt" "$BIN" >/dev/null 2>&1 && status=0 || status=$?
    elapsed=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$tmp/time.txt")
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time.txt")
    # m:ss.cc -> seconds
    s=$(echo "$elapsed" | awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')
    if [ "$status" -eq 0 ]; then
        printf 'run %d: %.2f s, %d MB peak RSS\n' "$i" "$s" "$((kb / 1024))"
    else
        # The program ends with 0 only when its start-up reached "准备就绪".
        printf 'run %d: FAILED (status %d) after %.2f s\n' "$i" "$status" "$s"
        failed=$((failed + 1))
    fi
    worst_s=$(awk -v a="$worst_s" -v b="$s" 'BEGIN { print (b > a) ? b : a }')
    [ "$kb" -gt "$worst_kb" ] && worst_kb=$kb
    rm -rf "$tmp"
    i=$((i + 1))
done
printf 'worst: %.2f s (target < 0.5 s), %d MB (target < 100 MB)\n' "$worst_s" "$((worst_kb / 1024))"
if [ "$failed" -gt 0 ]; then
    echo "$failed of $RUNS runs failed" >&2
    exit 1
fi
