#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each fuzz target briefly, then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}

scripts/install-deps.sh

# ccache keeps its cache in its default folder, so runs on the same machine share it.

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRISEL_SANITIZE=ON
cmake --build build/ci -j "$jobs"

# Fuzz targets are built with clang's libFuzzer in a tree of their own.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRISEL_FUZZ=ON -DBRISEL_TESTS=OFF -DBRISEL_BENCH=OFF
cmake --build build/fuzz -j "$jobs"
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=${target##*/fuzz_}
    work=build/fuzz/work/$name
    rm -rf "$work" && mkdir -p "$work/corpus"
    cp -r fuzz/corpus/"$name"/. "$work/corpus/" 2>/dev/null || true
    echo "fuzzing $name for ${fuzz_seconds}s"
    # The corpus path is absolute: a target may change its working folder.
    (cd "$work" && "$root/$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 \
        -close_fd_mask=3 "$root/$work/corpus" >fuzz.log 2>&1) || { tail -n 60 "$work/fuzz.log"; exit 1; }
done

ctest --test-dir build/ci --output-on-failure -j "$jobs" --timeout 300
