#!/usr/bin/env bash
# Writes the golden end-to-end files (tests/e2e/golden/) again from the
# current program: the text dumps and picture hashes of every golden run.
# Use it only when a change is meant to change the screen, and review the
# diff before committing (tests/e2e/golden/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc 2>/dev/null || echo 2)" --target skelmar_app skelmar_missions test_e2e
SKELMAR_GOLDEN_UPDATE=1 build/release/tests/test_e2e --gtest_filter='Runs/Golden.*'
git status --short tests/e2e/golden
