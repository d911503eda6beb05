#!/bin/sh
# CPU use of the running player: one minute of playing a local clip with the main
# window shown and the level meter on, offscreen, in fresh temporary XDG folders.
# The figure is the process's CPU time (from /proc) over the minute that follows a
# start-up of CHARTWAVE_BENCH_WARMUP seconds (default 10), divided by that minute; the
# whole run with its start-up is reported too (/usr/bin/time -v). Target: under 3 %
# of one core.
#
#   bench/cpu_usage.sh [path/to/chartwave] [seconds]
#
# The clip is a generated 16-bit WAV tone a little longer than the run; it is the only
# row of the first start's play list, and CHARTWAVE_PLAY_FIRST=1 makes the program
# play row 1 after start-up and click the player's display, which shows the level
# meter. Audio goes to mpv's null output unless CHARTWAVE_MPV_AO says otherwise.
set -eu
BIN=${1:-build/src/chartwave}
SECONDS_TO_RUN=${2:-60}
[ -x "$BIN" ] || { echo "no program at $BIN" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to write the clip" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data/Chartwave/playlist" "$tmp/config/Chartwave" "$tmp/runtime"
chmod 700 "$tmp/runtime"
# The first-run window is done; the run measures the ordinary player.
: > "$tmp/config/Chartwave/firstrun.jc"

clip="$tmp/clip.wav"
python3 - "$clip" "$((SECONDS_TO_RUN + 20))" <<'PY'
import math, struct, sys, wave
path, secs = sys.argv[1], int(sys.argv[2])
rate = 44100
with wave.open(path, "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
    period = [int(8000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(rate)]
    second = b"".join(struct.pack("<hh", s, s) for s in period)
    for _ in range(secs):
        w.writeframes(second)
PY
# One play-list row: title, singer, time, path, each quoted, CR LF.
printf '"Tone","Bench","%02d:%02d","%s"\r\n' $(((SECONDS_TO_RUN + 20) / 60)) $(((SECONDS_TO_RUN + 20) % 60)) "$clip" \
    > "$tmp/data/Chartwave/playlist/default.lst"

WARMUP=${CHARTWAVE_BENCH_WARMUP:-10}
XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" \
QT_QPA_PLATFORM=offscreen CHARTWAVE_PLAY_FIRST=1 CHARTWAVE_MPV_AO="${CHARTWAVE_MPV_AO:-null}" \
    /usr/bin/time -v -o "$tmp/time.txt" timeout -s TERM "$((SECONDS_TO_RUN + WARMUP + 5))" "$BIN" >"$tmp/out.txt" 2>&1 &
sleep 1
pid=$(pgrep -n -f "^$BIN" || true)
[ -n "$pid" ] || { echo "the program did not start" >&2; wait; exit 2; }

# The process's user + system clock ticks, from /proc (fields 14 and 15).
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
# The playing player, after start-up: the ticks over SECONDS_TO_RUN seconds.
sleep "$((WARMUP - 1))"
t0=$(ticks); s0=$(date +%s.%N)
sleep "$SECONDS_TO_RUN"
t1=$(ticks); s1=$(date +%s.%N)
wait || true

user=$(sed -n 's/.*User time (seconds): //p' "$tmp/time.txt")
sys=$(sed -n 's/.*System time (seconds): //p' "$tmp/time.txt")
elapsed=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$tmp/time.txt")
kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time.txt")
s=$(echo "$elapsed" | awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')
whole=$(awk -v u="$user" -v y="$sys" -v e="$s" 'BEGIN { printf "%.2f", (e > 0) ? (u + y) / e * 100 : 0 }')
pct=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v x="$s0" -v y="$s1" 'BEGIN { printf "%.2f", (b - a) / hz / (y - x) * 100 }')
printf 'whole run with start-up: user %.2f s, system %.2f s, elapsed %.2f s, peak RSS %d MB, %s %% of one core\n' \
    "$user" "$sys" "$s" "$((kb / 1024))" "$whole"
printf 'CPU while playing (%s s after a %s s start-up): %s %% of one core (target < 3 %%)\n' "$SECONDS_TO_RUN" "$WARMUP" "$pct"
awk -v p="$pct" 'BEGIN { exit (p < 3) ? 0 : 1 }'
