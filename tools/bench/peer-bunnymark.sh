#!/bin/sh
# Runs bench_bunnymark and the same workload in LÖVE 11 (Debian's `love`,
# installed here when missing) in one run, on one virtual display with Mesa's
# software GL, and prints the ratios: frame time (ondric / peer, lower is
# better) per sprite count and the 60 fps sprite count (ondric / peer, higher
# is better). Each side runs `reps` times, taken in turn; the medians count.
#
#   tools/bench/peer-bunnymark.sh [--bunny] [build-dir] [reps] [N ...]
#
# Defaults: build, 3 repetitions, the sprite counts of bench_bunnymark. Given
# counts replace those (the 60 fps count is still found by bisection). --bunny:
# both sides draw the bunny-shaped sprite instead of the rounded square.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
shape=
if [ "${1:-}" = --bunny ]; then
    shape=--bunny
    shift
fi
build=${1:-$root/build}
reps=${2:-3}
[ $# -gt 2 ] && shift 2 || set --

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" $shape "$build" "$reps" "$@"
fi
# Page-fault churn in the GL driver's large allocations would otherwise decide the result.
export GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=268435456
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

if ! command -v love >/dev/null 2>&1; then
    echo "peer-bunnymark: installing love" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends love >/dev/null
fi
# Built when missing; after a change build it first (cmake --build build --target bench_bunnymark).
bench=$build/tools/bench/bench_bunnymark
[ -x "$bench" ] || cmake --build "$build" --target bench_bunnymark >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" $shape --save-image "$work/bunny.png"
cat > "$work/conf.lua" <<'CONF'
function love.conf(t)
    t.window.title = "bunnymark"
    t.window.width = 1280
    t.window.height = 800
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
CONF
cat > "$work/main.lua" <<'MAIN'
-- The bunnymark workload: the same image, motion and random numbers as
-- bench_bunnymark. A frame is events + motion + draw + buffer swap.
local W, H, SIDE = 1280, 800, 32
local MAXX, MAXY = W - SIDE, H - SIDE
local WARMUP, TIMED, GRAVITY = 30, 300, 0.5
local image, bunnies, seed

local function random()
    seed = (seed * 16807) % 2147483647
    return seed / 2147483647
end

local function populate(n)
    seed = 12345
    bunnies = {}
    for i = 1, n do
        local x = random() * MAXX
        local y = random() * MAXY
        local vx = random() * 10
        local vy = random() * 10 - 5
        bunnies[i] = { x = x, y = y, vx = vx, vy = vy }
    end
end

local function move()
    for i = 1, #bunnies do
        local b = bunnies[i]
        b.x = b.x + b.vx
        b.y = b.y + b.vy
        b.vy = b.vy + GRAVITY
        if b.x > MAXX then
            b.vx = -b.vx
            b.x = MAXX
        elseif b.x < 0 then
            b.vx = -b.vx
            b.x = 0
        end
        if b.y > MAXY then
            b.vy = b.vy * -0.85
            b.y = MAXY
            if random() > 0.5 then b.vy = b.vy - random() * 6 end
        elseif b.y < 0 then
            b.vy = 0
            b.y = 0
        end
    end
end

local drawCalls = 0
local function frame()
    love.event.pump()
    for name in love.event.poll() do
        if name == "quit" then os.exit(0) end
    end
    move()
    love.graphics.origin()
    love.graphics.clear(0, 0, 0, 1)
    local draw = love.graphics.draw
    for i = 1, #bunnies do
        local b = bunnies[i]
        draw(image, b.x, b.y)
    end
    drawCalls = love.graphics.getStats().drawcalls
    love.graphics.present()
end

local function pageFaults()
    local f = io.open("/proc/self/stat")
    local line = f:read("*l")
    f:close()
    local fields = {}
    for v in line:sub(line:find(")", 1, true) + 2):gmatch("%S+") do fields[#fields + 1] = v end
    return tonumber(fields[8]) + tonumber(fields[10])  -- minflt, majflt
end

local function measure(n)
    populate(n)
    for _ = 1, WARMUP do frame() end
    local faults = pageFaults()
    local start = love.timer.getTime()
    for _ = 1, TIMED do frame() end
    local ms = (love.timer.getTime() - start) * 1000 / TIMED
    io.write(string.format("bunnymark n=%d ms_per_frame=%.3f draw_calls=%d faults_per_frame=%.1f\n", n, ms,
        drawCalls, (pageFaults() - faults) / TIMED))
    io.flush()
    return ms
end

function love.run()
    love.graphics.setDefaultFilter("linear", "linear")
    image = love.graphics.newImage("bunny.png")
    local counts = {}
    for _, a in ipairs(love.arg.parseGameArguments(arg)) do
        if tonumber(a) then counts[#counts + 1] = tonumber(a) end
    end
    if #counts == 0 then counts = { 1000, 5000, 10000, 20000, 50000 } end
    local limit = 1000 / 60
    local held, missed = 0, 0
    for _, n in ipairs(counts) do
        local ms = measure(n)
        if ms <= limit and n > held then held = n end
        if ms > limit and (missed == 0 or n < missed) then missed = n end
    end
    if missed > held then
        while missed - held > math.max(100, math.floor(held / 100)) do
            local mid = math.floor((held + missed) / 2)
            if measure(mid) <= limit then held = mid else missed = mid end
        end
        io.write(string.format("bunnymark fit60 n=%d\n", held))
    end
    io.flush()
    return function() return 0 end
end
MAIN

# Ours and the peer's in turn, so that changes in the machine's load hit both.
: > "$work/ours"
: > "$work/peer"
i=1
while [ "$i" -le "$reps" ]; do
    "$bench" $shape "$@" | sed "s/^/rep=$i /" | tee -a "$work/ours" | sed 's/^/ondric: /'
    love "$work" "$@" 2>/dev/null | grep '^bunnymark' | sed "s/^/rep=$i /" | tee -a "$work/peer" | sed 's/^/peer:   /'
    i=$((i + 1))
done

# Medians over the repetitions, then the ratios.
awk '
function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function field(name,   i) { for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
FNR == 1 { side = FILENAME ~ /ours$/ ? "ours" : "peer" }
/ fit60 / { fit[side] = fit[side] " " field("n"); next }
{
    n = field("n")
    if (!(n in listed)) { listed[n] = 1; order[++count] = n }
    ms[side, n] = ms[side, n] " " field("ms_per_frame")
    calls[side, n] = field("draw_calls")
}
END {
    for (k = 1; k <= count; ++k) {
        n = order[k]
        # Counts that both sides ran in every repetition (not the bisection steps).
        if (split(ms["ours", n], x, " ") < reps || split(ms["peer", n], y, " ") < reps) continue
        o = median(ms["ours", n]); p = median(ms["peer", n])
        printf "n=%s ondric_ms=%.3f peer_ms=%.3f draw_calls=%s/%s frame_time_ratio=%.2f (ondric / peer)\n", \
            n, o, p, calls["ours", n], calls["peer", n], o / p
    }
    if (fit["ours"] != "" && fit["peer"] != "") {
        o = median(fit["ours"]); p = median(fit["peer"])
        printf "fit60 ondric=%d peer=%d count_ratio=%.2f (ondric / peer)\n", o, p, o / p
    }
}' reps="$reps" "$work/ours" "$work/peer"
