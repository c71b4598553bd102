#!/usr/bin/env bash
# The main job: builds everything, then runs the example script through korb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORB_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$build" >/dev/null
"$build/bin/korb" "$root/examples/list-commands.scr"
