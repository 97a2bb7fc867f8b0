#!/usr/bin/env bash
# Memory and start-up figures of one or more builds, side by side:
#   title       peak resident memory of the game from launch until the title has settled
#   first frame seconds from launch until the first frame has been drawn (the game ends after it)
#   mission 1   peak resident memory of the game through screenrun's route (title, menu, hangar,
#               mission 1 to its boss and the results)
#   boss        autoplay's peak through the boss mission (scene 25, four stages, --hard)
#   survival    autoplay's resident memory along the survival hour (scene 29): after the first
#               waves it must stay flat
# The game runs in a virtual screen with software GL and no audio device, as in the tests.
#
#   tools/bench/memory.sh BUILD_DIR [BUILD_DIR ...]
#   SURVIVAL_SECONDS=3600 BOSS_SECONDS=300 tools/bench/memory.sh build /work/base/build
set -u
SURVIVAL_SECONDS=${SURVIVAL_SECONDS:-600}
BOSS_SECONDS=${BOSS_SECONDS:-300}
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# One virtual screen for the game's runs (screenrun starts its own).
start_screen() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$fifo" > /dev/null 2>&1 &
    SCREEN_PID=$!
    export DISPLAY=":$(head -1 "$fifo")"
    rm -f "$fifo"
}

# The highest VmHWM (kB) among the processes called NAME below ROOT, polled until ROOT ends.
peak_below() {
    local root=$1 name=$2 peak=0
    while kill -0 "$root" 2>/dev/null; do
        for pid in $(descendants "$root"); do
            [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = "$name" ] || continue
            local hwm
            hwm=$(awk '/^VmHWM/ {print $2}' /proc/"$pid"/status 2>/dev/null)
            [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
        done
        sleep 0.2
    done
    echo "$peak"
}

descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do
        echo "$child"
        descendants "$child"
    done
}

mb() { echo "$(( ($1 + 512) / 1024 )) MB"; }

measure() {
    local build
    build=$(cd "$1" && pwd)
    local work
    work=$(mktemp -d)
    echo "== $build"

    # Title: the warning screen hands over to the title by itself; the run ends once the title settled.
    (cd "$build" && XDG_DATA_HOME="$work/title" ONDRIC_TEST_SHOTS="$work/title" ONDRIC_TEST_LAST_SCENE=26 \
        ./ondric > "$work/title.log" 2>&1) &
    echo "title:       $(mb "$(peak_below $! ondric)") peak"

    # First frame: the best of five launches that end after their first frame.
    local best=""
    for _ in 1 2 3 4 5; do
        local start end t
        start=$(date +%s.%N)
        (cd "$build" && XDG_DATA_HOME="$work/first" ONDRIC_TEST_FRAMES=1 ./ondric > /dev/null 2>&1)
        end=$(date +%s.%N)
        t=$(awk "BEGIN {printf \"%.2f\", $end - $start}")
        if [ -z "$best" ] || awk "BEGIN {exit !($t < $best)}"; then best=$t; fi
    done
    echo "first frame: ${best} s (launch until the game ended after its first frame)"

    # Mission 1 through the real executable.
    "$build/screenrun" "$build/ondric" "$work/screenrun" > "$work/screenrun.log" 2>&1 &
    local run=$!
    local peak
    peak=$(peak_below $run ondric)
    wait $run
    echo "mission 1:   $(mb "$peak") peak (screenrun $( [ $? -eq 0 ] && echo passed || echo FAILED))"

    # The boss mission and the survival hour, headless.
    (cd "$build" && ./autoplay --scene 25 --seconds "$BOSS_SECONDS" --hard --seed 5 --every 30 \
        > "$work/boss.log" 2>&1) &
    peak=$(peak_below $! autoplay)
    echo "boss:        $(mb "$peak") peak (autoplay, $(grep -o 'bosses gone:.*' "$work/boss.log"))"
    (cd "$build" && ./autoplay --scene 29 --seconds "$SURVIVAL_SECONDS" --hard --seed 3 --every 60 \
        > "$work/survival.log" 2>&1) &
    peak=$(peak_below $! autoplay)
    echo "survival:    $(mb "$peak") peak; resident kB per minute: $(grep -o 'rss=[0-9]*' "$work/survival.log" \
        | cut -d= -f2 | tr '\n' ' ')"
    rm -rf "$work"
}

[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [BUILD_DIR ...]" >&2; exit 2; }
start_screen
trap 'kill $SCREEN_PID 2>/dev/null' EXIT
for build in "$@"; do measure "$build"; done
