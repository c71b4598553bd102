#!/usr/bin/env bash
# The main job: builds everything, then renders the example courtyard through korb. The drawing's
# render output settings save the image as courtyard.png in the current folder, so korb runs in the
# output folder (KORB_EXAMPLE_OUT, by default example-output in the build folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORB_BUILD_DIR:-$root/build}
out=${KORB_EXAMPLE_OUT:-$build/example-output}
"$root/scripts/build.sh" "$build" >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)
# A fresh image each time, without the question whether to replace the last one.
rm -f "$out/courtyard.png"
(cd "$out" && "$build/bin/korb" "$root/examples/courtyard.json" "$root/examples/render-courtyard.scr")
if [ ! -f "$out/courtyard.png" ]; then
  echo "run-example: the render wrote no image" >&2
  exit 1
fi
echo "The rendered image: $out/courtyard.png"
