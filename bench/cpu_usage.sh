#!/bin/sh
# The player's cost at start and while playing, against a floor: a bare Qt window
# playing the same clip through libmpv with the player's engine options
# (bench/tools/floor_player.cpp). Both run in one run, one after the other, on the
# same generated clip, on a private Xvfb display with no window manager, audio to a
# private PulseAudio null sink when pulseaudio is installed (mpv's null output
# otherwise), in fresh temporary folders.
#
#   bench/cpu_usage.sh [build-dir] [runs]        (defaults: build, 1)
#
# For each program it prints: the start to its first visible window (first_window
# times the first top-level map on the display; the median of STARTS starts, default
# 5, each ended once its window is up, since one start varies by a third from the
# next), the CPU of the whole process and of
# its main thread alone over MEASURE seconds (default 30) after a settle of SETTLE
# seconds (default 10) from that window, the main thread's wake-ups a second over the
# same measure (its voluntary context switches: steady from run to run where a tenth
# of a percent of a core is not), and the peak (VmHWM) and steady (VmRSS at the end of
# the measure) resident memory; then the player's ratios to the floor.
#
# The clip: a three-minute 440 Hz tone, MP3 when lame is installed (WAV otherwise),
# longer than a minute so the player's dead-link rule keeps it. The player starts it
# as a user does: the clip is row 1 of the default play list, and
# CHARTWAVE_PLAY_FIRST=1 makes the program, once its start-up is done, make the
# call a double-click on that row makes and open the lyrics window by its tab, so
# the main, list and lyrics windows are shown while it plays.
#
# Then the cadence floor (floor_player --cadence): the same window keeping only the
# player's clock, a 100 ms and a 250 ms timer writing a label once a second and the
# window title four times a second. Its main thread is what that cadence alone costs
# on this machine, and its wake-ups a second what that clock alone needs; both are
# printed beside the player's main thread.
#
# Targets: CPU <= 1.3 x floor, main thread <= 0.3 % of a core, start <= 1.2 x floor,
# steady RSS <= 1.15 x floor. The exit status is 1 when a target is missed in the
# mean of the runs.
set -eu
BUILD=${1:-build}
RUNS=${2:-1}
STARTS=${STARTS:-5}
SETTLE=${SETTLE:-10}
MEASURE=${MEASURE:-30}
PLAYER="$BUILD/src/chartwave"
FLOOR="$BUILD/bench/floor_player"
LAUNCH="$BUILD/bench/first_window"
for f in "$PLAYER" "$FLOOR" "$LAUNCH"; do
    [ -x "$f" ] || { echo "missing $f (build with the benchmarks)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed (tools/setup)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to write the clip" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb_pid=
pulse_pid=
cleanup() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

# ---- the clip
secs=180
python3 - "$tmp/clip.wav" "$secs" <<'PY'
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
clip="$tmp/clip.wav"
if command -v lame >/dev/null; then
    lame --quiet -b 192 "$tmp/clip.wav" "$tmp/clip.mp3" && clip="$tmp/clip.mp3" && rm -f "$tmp/clip.wav"
fi

# ---- the display: a free number chosen by the server itself
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
DISPLAY=:$(cat "$tmp/display")
export DISPLAY QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

# ---- the sound: a private PulseAudio with a null sink, else mpv's null output
audio=null
if command -v pulseaudio >/dev/null; then
    mkdir -p "$tmp/pulse" "$tmp/pulsehome"
    HOME="$tmp/pulsehome" XDG_RUNTIME_DIR="$tmp/runtime" PULSE_RUNTIME_PATH="$tmp/pulse" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=no \
        -L "module-null-sink sink_name=bench" -L "module-native-protocol-unix" \
        --log-target=file:"$tmp/pulse.log" 2>/dev/null &
    pulse_pid=$!
    i=0
    while [ ! -S "$tmp/pulse/native" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    if [ -S "$tmp/pulse/native" ]; then
        export PULSE_SERVER="unix:$tmp/pulse/native"
        audio=pulse
    fi
fi
export CHARTWAVE_MPV_AO=$audio

hz=$(getconf CLK_TCK)
# user + system ticks of a process (/proc/PID/stat) or of its main thread
# (/proc/PID/task/PID/stat); the command name may hold spaces, so count from its end.
ticks() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }
kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
# the main thread's voluntary context switches: each is a wait it woke from
wakeups() { awk '$1 == "voluntary_ctxt_switches:" { print $2 }' "/proc/$1/task/$1/status"; }

# first_start PROGRAM [ARGS...]: the median of STARTS starts to the first window, in
# start_ms.
first_start() {
    samples=
    n=0
    while [ "$n" -lt "$STARTS" ]; do
        rm -f "$tmp/report" "$tmp/report.pid"
        "$LAUNCH" "$tmp/report" "$@" >/dev/null 2>&1 &
        launcher=$!
        i=0
        while [ ! -s "$tmp/report" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
        ms=$(cat "$tmp/report" 2>/dev/null || echo -1)
        if [ "$ms" = -1 ]; then
            echo "no window within 30 s: $*" >&2
            kill "$launcher" 2>/dev/null || true
            exit 2
        fi
        samples="$samples $ms"
        sleep 1 # let it finish starting before it is asked to end
        kill -TERM "$launcher" 2>/dev/null || true
        wait "$launcher" 2>/dev/null || true
        n=$((n + 1))
    done
    start_ms=$(echo "$samples" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
}

# measure NAME PROGRAM [ARGS...]: one run of one program; prints its line and leaves
# start_ms cpu main wakes peak steady set.
measure() {
    name=$1
    shift
    rm -f "$tmp/report" "$tmp/report.pid"
    "$LAUNCH" "$tmp/report" "$@" >"$tmp/$name.out" 2>&1 &
    launcher=$!
    i=0
    while [ ! -s "$tmp/report" ] && [ $i -lt 400 ]; do sleep 0.1; i=$((i + 1)); done
    pid=$(cat "$tmp/report.pid" 2>/dev/null || echo)
    start_ms=$(cat "$tmp/report" 2>/dev/null || echo -1)
    if [ -z "$pid" ] || [ "$start_ms" = -1 ] || [ ! -d "/proc/$pid" ]; then
        echo "$name: no window" >&2
        kill "$launcher" 2>/dev/null || true
        exit 2
    fi
    sleep "$SETTLE"
    p0=$(ticks "/proc/$pid/stat"); m0=$(ticks "/proc/$pid/task/$pid/stat"); w0=$(wakeups "$pid"); s0=$(date +%s.%N)
    sleep "$MEASURE"
    p1=$(ticks "/proc/$pid/stat"); m1=$(ticks "/proc/$pid/task/$pid/stat"); w1=$(wakeups "$pid"); s1=$(date +%s.%N)
    peak=$(kb "$pid" VmHWM); steady=$(kb "$pid" VmRSS)
    kill -TERM "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
    cpu=$(awk -v a="$p0" -v b="$p1" -v hz="$hz" -v x="$s0" -v y="$s1" 'BEGIN { printf "%.2f", (b - a) / hz / (y - x) * 100 }')
    main=$(awk -v a="$m0" -v b="$m1" -v hz="$hz" -v x="$s0" -v y="$s1" 'BEGIN { printf "%.2f", (b - a) / hz / (y - x) * 100 }')
    wakes=$(awk -v a="$w0" -v b="$w1" -v x="$s0" -v y="$s1" 'BEGIN { printf "%.1f", (b - a) / (y - x) }')
    [ -n "${median_start:-}" ] && start_ms=$median_start
    printf '  %-7s start %5d ms   CPU %5s %%   main thread %5s %%, %5s wake-ups/s   RSS peak %4d MB, steady %4d MB\n' \
        "$name" "$start_ms" "$cpu" "$main" "$wakes" "$((peak / 1024))" "$((steady / 1024))"
}

# A fresh program folder whose default play list holds the clip, past its first run.
player_home() {
    home="$tmp/home.$1"
    rm -rf "$home"
    mkdir -p "$home/data/Chartwave/playlist" "$home/config/Chartwave"
    : >"$home/config/Chartwave/firstrun.jc"
    printf '"Tone","Bench","%02d:%02d","%s"\r\n' $((secs / 60)) $((secs % 60)) "$clip" \
        >"$home/data/Chartwave/playlist/default.lst"
}

echo "clip: $(basename "$clip"), $secs s; display $DISPLAY; audio: $audio; settle $SETTLE s, measure $MEASURE s"
sums="0 0 0 0 0 0 0 0 0 0 0 0 0 0"
run=1
while [ "$run" -le "$RUNS" ]; do
    echo "run $run:"
    XDG_RUNTIME_DIR="$tmp/runtime" first_start "$FLOOR" "$clip"
    median_start=$start_ms
    XDG_RUNTIME_DIR="$tmp/runtime" measure floor "$FLOOR" "$clip"
    f_start=$start_ms f_cpu=$cpu f_main=$main f_wakes=$wakes f_peak=$peak f_steady=$steady
    median_start=
    XDG_RUNTIME_DIR="$tmp/runtime" measure cadence "$FLOOR" --cadence "$clip"
    c_main=$main c_wakes=$wakes
    player_home "$run"
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$tmp/runtime" \
        CHARTWAVE_PLAY_FIRST=1 first_start "$PLAYER"
    median_start=$start_ms
    player_home "$run" # the measured run starts in a fresh folder too
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$tmp/runtime" \
        CHARTWAVE_PLAY_FIRST=1 measure player "$PLAYER"
    printf '  ratios  start %.2f (<= 1.2)   CPU %.2f (<= 1.3)   main thread %s %% (<= 0.3)   steady RSS %.2f (<= 1.15), peak %.2f\n' \
        "$(awk -v a="$start_ms" -v b="$f_start" 'BEGIN { print a / b }')" \
        "$(awk -v a="$cpu" -v b="$f_cpu" 'BEGIN { print (b > 0) ? a / b : 0 }')" "$main" \
        "$(awk -v a="$steady" -v b="$f_steady" 'BEGIN { print a / b }')" \
        "$(awk -v a="$peak" -v b="$f_peak" 'BEGIN { print a / b }')"
    sums=$(echo "$sums" | awk -v fs="$f_start" -v fc="$f_cpu" -v fm="$f_main" -v fr="$f_steady" -v fp="$f_peak" \
        -v ps="$start_ms" -v pc="$cpu" -v pm="$main" -v pr="$steady" -v pp="$peak" -v cm="$c_main" \
        -v fw="$f_wakes" -v pw="$wakes" -v cw="$c_wakes" \
        '{ printf "%f %f %f %f %f %f %f %f %f %f %f %f %f %f", $1+fs, $2+fc, $3+fm, $4+fr, $5+fp, $6+ps, $7+pc, $8+pm, $9+pr, $10+pp, $11+cm, $12+fw, $13+pw, $14+cw }')
    run=$((run + 1))
done

echo "$sums" | awk -v n="$RUNS" '{
    fs=$1/n; fc=$2/n; fm=$3/n; fr=$4/n; fp=$5/n; ps=$6/n; pc=$7/n; pm=$8/n; pr=$9/n; pp=$10/n; cm=$11/n
    fw=$12/n; pw=$13/n; cw=$14/n
    printf "mean of %d:\n", n
    printf "  floor   start %5.0f ms   CPU %5.2f %%   main thread %5.2f %%, %5.1f wake-ups/s   RSS peak %4.0f MB, steady %4.0f MB\n", fs, fc, fm, fw, fp/1024, fr/1024
    printf "  player  start %5.0f ms   CPU %5.2f %%   main thread %5.2f %%, %5.1f wake-ups/s   RSS peak %4.0f MB, steady %4.0f MB\n", ps, pc, pm, pw, pp/1024, pr/1024
    printf "  cadence main thread %5.2f %%, %5.1f wake-ups/s (the clock alone, no work in its ticks)\n", cm, cw
    rs = ps/fs; rc = (fc > 0) ? pc/fc : 0; rr = pr/fr
    printf "  ratios  start %.2f %s   CPU %.2f %s   main thread %.2f %% %s   steady RSS %.2f %s\n",
        rs, (rs <= 1.2 ? "ok" : "OVER 1.2"), rc, (rc <= 1.3 ? "ok" : "OVER 1.3"),
        pm, (pm <= 0.3 ? "ok" : "OVER 0.3"), rr, (rr <= 1.15 ? "ok" : "OVER 1.15")
    exit (rs <= 1.2 && rc <= 1.3 && pm <= 0.3 && rr <= 1.15) ? 0 : 1
}'
