#!/bin/sh
# Runs the pyramid benchmark on Ondric's physics and the same scene on
# Chipmunk2D 7 (Debian's libchipmunk-dev) side by side, and prints the ratio
# of steps per second (Ondric / peer) for 20 and 40 rows. Both count
# processor time, so a busy machine disturbs the ratio less.
#
#   tools/bench/peer-pyramid.sh [build-dir]     (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}

if [ ! -f /usr/include/chipmunk/chipmunk.h ]; then
    echo "peer-pyramid: libchipmunk-dev is not installed (apt-get install libchipmunk-dev)" >&2
    exit 1
fi

cmake --build "$build" --target bench_pyramid >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/peer.c" <<'PEER'
/* The pyramid scene on the peer library: y grows upward here. */
#include <chipmunk/chipmunk.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char **argv) {
    int rows = argc > 1 ? atoi(argv[1]) : 20;
    int steps = 2000, count = 0, standing = 1;
    cpSpace *space = cpSpaceNew();
    cpSpaceSetIterations(space, 8);
    cpSpaceSetGravity(space, cpv(0, -10));
    cpShape *ground = cpBoxShapeNew(cpSpaceGetStaticBody(space), 2.0 * (rows + 20), 1.0, 0.0);
    cpShapeSetBody(ground, cpSpaceGetStaticBody(space));
    cpSpaceAddShape(space, ground);
    cpBodySetPosition(cpSpaceGetStaticBody(space), cpv(0, -0.5));
    cpSpaceReindexStatic(space);
    cpShapeSetFriction(ground, 0.6);
    int total = rows * (rows + 1) / 2;
    cpBody **bodies = malloc(sizeof(cpBody *) * total);
    cpVect *starts = malloc(sizeof(cpVect) * total);
    for (int row = 0; row < rows; ++row) {
        int n = rows - row;
        for (int i = 0; i < n; ++i) {
            cpBody *body = cpSpaceAddBody(space, cpBodyNew(1.0, cpMomentForBox(1.0, 1.0, 1.0)));
            cpVect at = cpv(i - (n - 1) * 0.5, 0.5 + row);
            cpBodySetPosition(body, at);
            cpShape *shape = cpSpaceAddShape(space, cpBoxShapeNew(body, 1.0, 1.0, 0.0));
            cpShapeSetFriction(shape, 0.6);
            cpShapeSetElasticity(shape, 0.0);
            bodies[count] = body;
            starts[count++] = at;
        }
    }
    struct timespec t0, t1;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
    for (int i = 0; i < steps; ++i) cpSpaceStep(space, 1.0 / 60.0);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
    double seconds = (t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) * 1e-9;
    for (int i = 0; i < count; ++i) {
        cpVect p = cpBodyGetPosition(bodies[i]);
        if (fabs(p.x - starts[i].x) > 0.25 || fabs(p.y - starts[i].y) > 0.25) standing = 0;
    }
    printf("pyramid rows=%d bodies=%d steps=%d seconds=%.3f steps_per_second=%.1f standing=%s\n", rows, count,
           steps, seconds, steps / seconds, standing ? "yes" : "no");
    return 0;
}
PEER
cc -O2 -o "$work/peer" "$work/peer.c" -lchipmunk -lm

field() { echo "$1" | sed -n "s/.*$2=\([^ ]*\).*/\1/p"; }
# The faster of three runs each, taken in turn, so that a busy machine
# disturbs the ratio less.
best() {
    best_line=""
    for line in "$@"; do
        if [ -z "$best_line" ] || awk -v a="$(field "$line" steps_per_second)" \
            -v b="$(field "$best_line" steps_per_second)" 'BEGIN { exit !(a > b) }'; then
            best_line=$line
        fi
    done
    echo "$best_line"
}
for rows in 20 40; do
    o1=$("$build/tools/bench/bench_pyramid" "$rows" | grep '^pyramid')
    p1=$("$work/peer" "$rows" | grep '^pyramid')
    o2=$("$build/tools/bench/bench_pyramid" "$rows" | grep '^pyramid')
    p2=$("$work/peer" "$rows" | grep '^pyramid')
    o3=$("$build/tools/bench/bench_pyramid" "$rows" | grep '^pyramid')
    p3=$("$work/peer" "$rows" | grep '^pyramid')
    ours=$(best "$o1" "$o2" "$o3")
    peer=$(best "$p1" "$p2" "$p3")
    echo "ondric: $ours"
    echo "peer:   $peer"
    ratio=$(awk -v a="$(field "$ours" steps_per_second)" -v b="$(field "$peer" steps_per_second)" \
        'BEGIN { printf "%.2f", a / b }')
    echo "rows=$rows ratio=$ratio (ondric steps per second / peer steps per second)"
done
