#!/usr/bin/env bash
# Builds and runs every benchmark (headless) and prints their medians.
# Usage: bench/run.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
./scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
benches=(startup_bench render_bench page_load_bench chapter_list_bench practice_open_bench search_bench exam_bench paper_bench backup_bench)
cmake --build "$build" --target orlendo orlendo-bank program_folder "${benches[@]}"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
for bench in "${benches[@]}"; do
  echo "== $bench"
  "$build/bench/$bench"
  echo
done
