#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each fuzz target briefly, then every test.
#
#   JOBS=n          parallel build and test jobs (default: the core count)
#   FUZZ_SECONDS=s  how long each fuzz target runs (default 20; 0 skips them)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-20}

scripts/install-deps.sh

# ccache keeps its cache in its default folder, so runs on the same machine share it.

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRISEL_SANITIZE=ON
cmake --build build/ci -j "$jobs"

# Fuzz targets are built with clang's libFuzzer in a tree of their own.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRISEL_FUZZ=ON -DBRISEL_TESTS=OFF -DBRISEL_BENCH=OFF
cmake --build build/fuzz -j "$jobs"
# Each target runs in a folder of its own under the system's temp folder, with
# a copy of its corpus: what it writes (the debug log, new inputs, a crash
# input) stays out of the build and source trees. A failing run's folder is
# kept and named.
fuzz_work=$(mktemp -d "${TMPDIR:-/tmp}/brisel-fuzz-XXXXXX")
if [ "$fuzz_seconds" -gt 0 ]; then
    for target in build/fuzz/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        name=${target##*/fuzz_}
        work=$fuzz_work/$name
        mkdir -p "$work/corpus"
        cp -r fuzz/corpus/"$name"/. "$work/corpus/" 2>/dev/null || true
        echo "fuzzing $name for ${fuzz_seconds}s"
        (cd "$work" && "$root/$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 \
            -close_fd_mask=3 "$work/corpus" >fuzz.log 2>&1) || {
            tail -n 60 "$work/fuzz.log"
            echo "fuzz run of $name failed; its folder: $work"
            exit 1
        }
    done
fi
rm -rf "$fuzz_work"

ctest --test-dir build/ci --output-on-failure -j "$jobs" --timeout 300
