#!/usr/bin/env bash
# Seeds each fuzz target from the generated content and runs it for a bounded time.
#   tools/fuzz/fuzz.sh CONTENT_BUILD FUZZ_BUILD SECONDS [TARGET...]
# CONTENT_BUILD holds the generated content (assets/, manifest); FUZZ_BUILD the fuzz_* executables.
# New inputs are kept in FUZZ_BUILD/corpus/<target>, faults in FUZZ_BUILD/artifacts/.
set -uo pipefail

content=$(realpath "$1")
fuzz_build=$(realpath "$2")
seconds=$3
shift 3
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(Save Manifest GameData Scene Image Font Sound HttpAnswer)
here=$(dirname "$(realpath "$0")")
assets=$content/assets

# seed_files DIR FILE...: copies each file into the seed folder under its base name.
seed_files() {
  local dir=$1; shift
  for f in "$@"; do cp "$f" "$dir/$(basename "$f")"; done
}

make_seeds() {
  local target=$1 dir=$fuzz_build/seeds/$1
  rm -rf "$dir" && mkdir -p "$dir"
  case $target in
    Save)
      seed_files "$dir" "$here"/seeds/save/*
      cp "$content/manifest" "$dir/manifest" ;;
    Manifest)
      cp "$content/manifest" "$dir/manifest" ;;
    GameData)
      local i=0
      for f in game resources scenes behaviors; do
        { printf "\\x$(printf %02x $i)"; cat "$assets/data/$f.xml"; } > "$dir/$f.xml"
        i=$((i + 1))
      done ;;
    Scene)
      for xml in "$assets"/data/scene-*.xml; do
        local scn=${xml%.xml}.scn
        { cat "$xml"; printf -- '--tiles--'; [ -f "$scn" ] && cat "$scn"; } > "$dir/$(basename "${xml%.xml}")"
      done
      # Scenes that ask the physics mode for what no world can hold, a pile and long outlines.
      seed_files "$dir" "$here"/seeds/scene/* ;;
    Image)
      find "$assets/graphics" -name '*.png' -size -16k -exec cp {} "$dir/" \; ;;
    Font)
      for f in $(find "$assets/graphics" -name '*.fnt'); do cp "$f" "$dir/$(basename "$(dirname "$f")")-$(basename "$f")"; done ;;
    Sound)
      seed_files "$dir" "$assets"/sfx/*.ogg ;;
    HttpAnswer)
      local png
      png=$(find "$assets/graphics" -name '*.png' -size -4k | head -1)
      { printf 'HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n'; cat "$png"; } > "$dir/image"
      printf 'HTTP/1.1 200 OK\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\nscore=1200&name=Ace%%20Pilot&list=a+b%%2Cc' > "$dir/variables"
      printf 'HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found' > "$dir/missing" ;;
  esac
}

# run_target T: fuzzes one target; its exit status tells whether it found a fault.
run_target() {
  local t=$1
  ONDRIC_FUZZ_CONTENT=$content SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$fuzz_build/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=5 -print_final_stats=1 \
      -artifact_prefix="$fuzz_build/artifacts/$t-" "$fuzz_build/corpus/$t" "$fuzz_build/seeds/$t" \
      > "$fuzz_build/fuzz_$t.log" 2>&1
}

# Targets run side by side, FUZZ_JOBS at a time (default 1), each on one core.
jobs_at_once=${FUZZ_JOBS:-1}
failed=()
declare -A pid_of
mkdir -p "$fuzz_build/artifacts"
for t in "${targets[@]}"; do
  make_seeds "$t"
  mkdir -p "$fuzz_build/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  run_target "$t" &
  pid_of[$t]=$!
done
for t in "${targets[@]}"; do
  if ! wait "${pid_of[$t]}"; then
    failed+=("$t")
    grep -E "ERROR|SUMMARY|Test unit written|runtime error" "$fuzz_build/fuzz_$t.log" | head -20
  fi
  echo "-- fuzz_$t: $(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$fuzz_build/fuzz_$t.log" | tr -s ' \n' ' ')"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (logs in $fuzz_build/fuzz_<target>.log)"
  exit 1
fi
echo "fuzzing found no faults"
