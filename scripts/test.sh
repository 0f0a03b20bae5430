#!/usr/bin/env bash
# Installs what is missing, then builds and tests the tree twice: a Debug
# build (clang) with AddressSanitizer and UndefinedBehaviorSanitizer, which
# also builds the fuzz targets and runs each for a short while, and an
# optimised Release build, also with clang.
#
#   JOBS          parallel build jobs and fuzz runs (default: the core count)
#   TEST_JOBS     tests and test programs run at once (default: three per job)
#   FUZZ_SECONDS  how long each fuzz target runs (default 10; 0 skips them)
#
# The build trees are build/ci and build/ci-release. Every test
# runs in both builds: under the sanitizers each test program runs once whole
# (the two longest in shards; with ctest's own tests: the fuzz corpus
# replays and the peer tools), and in
# the Release build ctest runs each test in a process of its own. So a test
# that leaves state behind for the next fails in the whole run, and one that
# needs a state another left fails alone. One process per test under the
# sanitizers cost twenty times the whole runs' CPU (each process starts the
# sanitizers and the program's data afresh). A second whole run in the
# Release tree checked the first of these again, for a seventh of the run's
# time on two cores.
# Fuzz work, the whole runs and logs go to a scratch folder outside the
# source tree, kept only when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-10}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a whole number above 0, not '$jobs'" >&2
    exit 2
fi
# The tests spend most of their time waiting (on loopback sockets, on the
# client's real-time play, on a spawned client's start): on two cores,
# ctest's one-test processes used half the processor run two at a time. Each test waits for its event with a
# guard, so running more at once than there are cores changes no result.
test_jobs=${TEST_JOBS:-$((jobs * 3))}
if ! [[ $test_jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "TEST_JOBS must be a whole number above 0, not '$test_jobs'" >&2
    exit 2
fi
if ! [[ $fuzz_seconds =~ ^[0-9]+$ ]]; then
    echo "FUZZ_SECONDS must be a whole number, not '$fuzz_seconds'" >&2
    exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/brisel-ci.XXXXXX")
finish() {
    local status=$?
    total
    if [ "$status" -eq 0 ]; then
        rm -rf "$scratch"
    else
        echo "failed after ${SECONDS}s; fuzz work and logs are kept in $scratch" >&2
    fi
}
trap finish EXIT

# Each step line gives the time since the start and the CPU time the steps'
# programs used so far: on a busy machine the first grows with the load, the
# second hardly. `times` runs in this shell (not in a subshell, which would
# count only its own children).
cpu_seconds() {
    awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
        "$scratch/times"
}
step() {
    times >"$scratch/times"
    printf '\n==== %s (%ds, cpu %ss)\n' "$1" "$SECONDS" "$(cpu_seconds)"
}
# The run's last line: what the whole run took, so that a change that makes
# CI slower shows in its log.
total() {
    times >"$scratch/times"
    printf '\ntotal: wall %ds, cpu %ss (user and system time of every program the run started)\n' \
        "$SECONDS" "$(cpu_seconds)"
}

scripts/install-deps.sh

# ccache keeps its cache in its default folder, so runs on the same machine share it.

# One clang tree serves the sanitized tests and the fuzz targets: the fuzz
# targets' coverage hooks in every unit cost the tests little, where a tree of
# their own compiled most of the code a second time. Line tables are all a
# sanitizer report needs to name its place; full debug information made the
# compile and the links of this tree a fifth slower.
step "sanitized Debug build, with the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRISEL_SANITIZE=ON \
    -DBRISEL_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only
cmake --build build/ci -j "$jobs"

# Runs one fuzz target in a work folder of its own and leaves "ok" or
# "failed" there.
fuzz_one() {
    local target=$1 name=${1##*/fuzz_}
    local work=$scratch/fuzz/$name
    mkdir -p "$work/corpus"
    cp -r fuzz/corpus/"$name"/. "$work/corpus/" 2>/dev/null || true
    # The corpus path and the place of a failing input are absolute: a target
    # may change its working folder (client_session runs in a run folder of
    # its own).
    if (cd "$work" && "$root/$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 \
        -close_fd_mask=3 -artifact_prefix="$work/" "$work/corpus" >fuzz.log 2>&1); then
        echo ok >"$work/result"
    else
        echo failed >"$work/result"
    fi
}

# libFuzzer takes a time limit of 0 as none: FUZZ_SECONDS=0 skips the runs.
targets=()
if [ "$fuzz_seconds" -gt 0 ]; then
    step "fuzzing each target for ${fuzz_seconds}s, $jobs at a time"
    for target in build/ci/fuzz/fuzz_*; do
        [ -x "$target" ] && targets+=("$target")
    done
fi
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    echo "fuzzing ${target##*/fuzz_}"
    fuzz_one "$target" &
done
wait
fuzz_failed=0
for target in "${targets[@]}"; do
    name=${target##*/fuzz_}
    if [ "$(cat "$scratch/fuzz/$name/result" 2>/dev/null)" != ok ]; then
        echo "fuzz target $name failed:" >&2
        tail -n 60 "$scratch/fuzz/$name/fuzz.log" >&2 || true
        fuzz_failed=1
    fi
done
[ "$fuzz_failed" -eq 0 ]

# Runs every test program of a build tree once as a whole, $test_jobs at a time,
# each in a scratch folder of its own (ctest runs one test per process, so
# only this finds a test that leaves state behind for the next). A program
# gets a generous guard against a hang; its log is kept in the scratch.
# The two longest programs run in shards (test_shell three, test_program
# two), each a process running its share of the tests in order: run as one,
# each went on for minutes after all the others had ended, one core busy and
# the other idle.
whole_one() {
    local program=$1 work=$2 shard=${3:-0} shards=${4:-1}
    mkdir -p "$work"
    if (cd "$work" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        BRISEL_TEST_DATA="$root/tests/data" timeout 1200 "$root/$program" \
        >"$work.log" 2>&1); then
        echo ok >"$work.result"
    else
        echo failed >"$work.result"
    fi
}

run_whole() {
    local tree=$1 programs=() program
    # The longest programs start first, so that the run does not end on a
    # long one started late: test_program (a small file, but each of its
    # tests starts the client, which under the sanitizers takes minutes in
    # all), then by size, the largest having the most tests.
    while IFS= read -r program; do
        [ -f "$program" ] && [ -x "$program" ] && programs+=("$program")
    done < <(ls "$tree"/tests/program/test_program 2>/dev/null
        ls -S "$tree"/tests/*/test_* | grep -v '/tests/program/test_program$')
    local runs=() run shards shard
    for program in "${programs[@]}"; do
        case "${program##*/}" in
        test_shell) shards=3 ;;
        test_program) shards=2 ;;
        *) shards=1 ;;
        esac
        for ((shard = 0; shard < shards; shard++)); do
            runs+=("$program $shard $shards")
        done
    done
    for run in "${runs[@]}"; do
        read -r program shard shards <<<"$run"
        while [ "$(jobs -rp | wc -l)" -ge "$test_jobs" ]; do
            wait -n || true
        done
        whole_one "$program" "$scratch/whole/$tree/${program##*/}.$shard" "$shard" "$shards" &
    done
    wait
    local failed=0 work
    for run in "${runs[@]}"; do
        read -r program shard shards <<<"$run"
        work=$scratch/whole/$tree/${program##*/}.$shard
        if [ "$(cat "$work.result" 2>/dev/null)" != ok ]; then
            echo "${program##*/} (shard $((shard + 1)) of $shards) failed when run whole:" >&2
            grep -a -e '^\[  FAILED  \]' -e 'ERROR: AddressSanitizer' -e 'runtime error' "$work.log" >&2 ||
                tail -n 60 "$work.log" >&2 || true
            failed=1
        fi
    done
    echo "${#programs[@]} test programs run whole, in ${#runs[@]} processes"
    [ "$failed" -eq 0 ]
}

step "sanitized Debug tests: fuzz corpus replays and peer tools"
ctest --test-dir build/ci --output-on-failure -j "$test_jobs" --timeout 300 \
    -R '^(fuzz_replay[.]|brisel_)' --output-log "$scratch/ctest-debug.log"

step "sanitized Debug test programs, each run whole"
run_whole build/ci

step "Release build"
# clang compiled the same batches at -O2 in 57% of gcc's time. Without the
# link-time optimisation: it would optimise the whole of every test program
# again at its link, more than the CI's time allows.
CC=clang CXX=clang++ cmake -S . -B build/ci-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRISEL_BENCH=OFF \
    -DBRISEL_LTO=OFF
cmake --build build/ci-release -j "$jobs"

step "Release tests"
ctest --test-dir build/ci-release --output-on-failure -j "$test_jobs" --timeout 300 \
    --output-log "$scratch/ctest-release.log"


step "all passed"
