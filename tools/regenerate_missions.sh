#!/usr/bin/env bash
# Rebuilds every shipped mission file from the recipes in missions/recipes
# (and the shared landmark and star files), then packs the large cell star
# file into missions/stars5.tar.gz (fixed owner and time stamps, gzip
# without a name or time, so the archive is the same on every run).
# Usage: tools/regenerate_missions.sh [build directory]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/missions}
cmake -S . -B "$build" -DSKELMAR_BENCH=OFF -DSKELMAR_HOST=OFF >/dev/null
cmake --build "$build" --target skelmar_mission_builder >/dev/null
"$build/tools/skelmar_mission_builder" --out missions --shared missions/recipes/*.recipe >/dev/null
tar -C missions --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -cf - stars5.dat \
  | gzip -9n > missions/stars5.tar.gz
rm missions/stars5.dat
echo "missions regenerated; reports in missions/*_report.txt"
