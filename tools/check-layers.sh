#!/usr/bin/env bash
# Includes run down the layers only: runtime < platform < physics < engine < scripts < app.
# Lists every include of a higher layer and fails if there is one.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
layers=(runtime platform physics engine scripts app)
status=0
for ((i = 0; i < ${#layers[@]}; ++i)); do
  above=("${layers[@]:i+1}")
  [ ${#above[@]} -eq 0 ] && continue
  pattern="#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "${above[*]}"))/"
  if grep -rnE "$pattern" "$src/${layers[i]}"; then
    echo "${layers[i]} includes a layer above it (above)" >&2
    status=1
  fi
done
# A relative include could climb out of its layer unseen.
if grep -rnE '#[[:space:]]*include[[:space:]]*"\.\./' "$src"; then
  echo "relative includes (above) hide which layer they reach" >&2
  status=1
fi
[ $status -eq 0 ] && echo "Includes run down the layers only."
exit $status
