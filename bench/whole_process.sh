#!/usr/bin/env bash
# Whole-process figures of a Release build: headless passes, PNG shots, and
# the window host under a virtual X server (start-up and CPU per key).
#   bench/whole_process.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/release}" && pwd)
runs=${2:-7}
python3 "$here/whole_process.py" --build "$build" --runs "$runs"
xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$here/whole_process.py" --build "$build" --runs "$runs" --window
