#!/usr/bin/env bash
# Runs the client against the demo server (headless by default, where a
# scripted input opens the bag and uses its potion; --window shows it in a
# window on the current display): installs what is missing,
# builds the client and the demo server when needed, starts the demo server
# on 127.0.0.1 and runs `brisel` in a run folder of its own. Headless, the
# demo account is on its command line and the login goes by itself; in a
# window a person logs in on the login screen with the mouse and keys (the
# account and password to type are printed). The client's trace (states,
# windows, records by type and size) goes to the terminal; the demo
# server's lines to demo-server.log in the run folder, which is kept and
# named at the end.
#
#   --window       show the client in a window (needs a display); log in
#                  there by hand
#   --headless     no window, whatever the display (the default)
#   --sanitize     build and run the sanitized Debug client (AddressSanitizer
#                  and UndefinedBehaviorSanitizer, as the tests run it) in
#                  build/run-sanitize, instead of the optimised one in build/run
#
#   BUILD_DIR      build tree (default build/run, or build/run-sanitize)
#   JOBS           parallel build jobs (default: the core count)
#   DEMO_PASSWORD  the password the client logs in with (default: the demo
#                  account's own; any other shows the refusal)
#
# Exit status: the client's (0 after a visit to the map, 1 when the login
# was refused or a window was asked for without a display); 3 after a
# headless visit whose debug log names a role data line that is missing.
set -euo pipefail
display_switch=--headless
sanitize=0
for arg in "$@"; do
    case $arg in
    --window | --headless) display_switch=$arg ;;
    --sanitize) sanitize=1 ;;
    *)
        echo "usage: $0 [--window | --headless] [--sanitize]" >&2
        exit 2
        ;;
    esac
done
# A window needs a display; without one the login screen would wait for a
# person who cannot reach it.
if [ "$display_switch" = --window ] && [ -z "${DISPLAY:-}" ]; then
    echo "--window needs a display: run it on a desktop or as xvfb-run -a $0 --window" >&2
    exit 1
fi
cd "$(dirname "$0")/.."
root=$PWD
if [ "$sanitize" = 1 ]; then
    build=${BUILD_DIR:-build/run-sanitize}
    build_type=Debug
    sanitize_option=ON
else
    build=${BUILD_DIR:-build/run}
    build_type=Release
    sanitize_option=OFF
fi
jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a whole number above 0, not '$jobs'" >&2
    exit 2
fi
world=$root/data/demo/world.ini
ini_value() { # section key: the value in the demo world file
    awk -F= -v s="[$1]" -v k="$2" '
        /^\[/ { in_s = ($0 == s) }
        in_s && $1 == k { sub(/\r$/, "", $2); print $2; exit }' "$world"
}
account=$(ini_value Account Name)
password=${DEMO_PASSWORD:-$(ini_value Account Password)}

scripts/install-deps.sh
# A person plays the optimised client: the sanitized Debug one costs several
# times the processor on a still map. A tree configured the other way before
# is configured again.
cached() { # the value of a cache entry of the build tree, empty without one
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" 2>/dev/null
}
if [ ! -f "$build/build.ninja" ] || [ "$(cached CMAKE_BUILD_TYPE)" != "$build_type" ] ||
    [ "$(cached BRISEL_SANITIZE)" != "$sanitize_option" ]; then
    # The same compiler as the test command's trees, and about twice as fast
    # as gcc on a first build.
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
        -DBRISEL_SANITIZE="$sanitize_option"
fi
cmake --build "$build" -j "$jobs" --target brisel brisel_demo_server

run=$(mktemp -d "${TMPDIR:-/tmp}/brisel-run.XXXXXX")
cp -r data/demo/run/. "$run"/
server_pid=
finish() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap finish EXIT

# In a window the server waits for the person: the NPCs offer the windows,
# the link stays open until the player leaves, and after a log-out or a
# lost link the person logs in again.
# Headless the scripted player logs out at the end of the visit: the server
# waits for that before it would close the link itself.
server_opts=(--leave-wait 120)
[ "$display_switch" = --window ] && server_opts=(--stay)
"$root/$build/tests/peer/brisel_demo_server" --world "$world" --port-file "$run/port" "${server_opts[@]}" \
    >"$run/demo-server.log" 2>&1 &
server_pid=$!
# The server writes its port once it listens (a guard, not a measure).
for _ in $(seq 300); do
    [ -s "$run/port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$run/port" ]; then
    echo "the demo server did not start; see $run/demo-server.log" >&2
    exit 2
fi
port=$(cat "$run/port")
sed "s/@PORT@/$port/" data/demo/server.dat.in >"$run/server.dat"

echo "run folder: $run (demo server on 127.0.0.1 port $port)"
status=0
if [ "$display_switch" = --window ]; then
    echo "log in on the login screen: click the group \"Demo\" and its server, click the"
    echo "account field and type \"$account\", click the password field and type"
    echo "\"$password\", then press Enter (or click Enter)"
    (cd "$run" && "$root/$build/brisel" --window vornstart) || status=$?
    # The server stayed up for every login while the client ran; it ends
    # with the client (it never ends by itself).
    finish
else
    # Headless, a scripted player uses the bag's potion and fights the demo
    # battle's second round.
    (cd "$run" && env -u DISPLAY "$root/$build/brisel" --headless vornstart "$account" "$password" Demo \
        --input="$root/data/demo/input.txt") ||
        status=$?
fi
wait "$server_pid" 2>/dev/null || true
server_pid=
echo "client exit status $status; the demo server's log: $run/demo-server.log"
# Headless, the visit is the data's test too: a role data line that a step
# could not act without fails the run.
if [ "$display_switch" = --headless ] && [ -d "$run/debug" ] &&
    grep -h "role data: no " "$run"/debug/* >&2; then
    echo "the role data lacks the lines above (debug log in $run/debug)" >&2
    [ "$status" -eq 0 ] && status=3
fi
exit "$status"
