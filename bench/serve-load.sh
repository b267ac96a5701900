#!/usr/bin/env bash
# Load on quillmark serve: wrk's 50 connections for 10 seconds against a slot's page of the
# fully populated saved game (2 MB, made once and sent from memory), its live view, its JSON and
# the list of slots (made once per change of the folder, from memory too).
# Prints wrk's requests a second and latency percentiles; fails when any request failed or was
# answered other than 200.
#
#   bench/serve-load.sh [QUILLMARK]     (default: the bench preset's build, made here)
#
# Needs wrk (Debian package wrk); run as root, it installs it when missing.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/bench
CONNECTIONS=50
SECONDS_OF_LOAD=10
THREADS=4

if ! command -v wrk >/dev/null; then
    if ((EUID == 0)) && command -v apt-get >/dev/null; then
        apt-get install -y -qq --no-install-recommends wrk >/dev/null 2>&1 ||
            { apt-get update -qq && apt-get install -y -qq --no-install-recommends wrk >/dev/null; }
    else
        echo "wrk is missing: apt-get install --no-install-recommends wrk" >&2
        exit 2
    fi
fi

if (($# > 0)); then
    QUILLMARK=$(realpath "$1")
    SAVE=$(dirname "$QUILLMARK")/../../full/SAVE1.GAM
else
    cmake --preset bench >/dev/null
    cmake --build "$BUILD" --target quillmark sample_saves >/dev/null
    QUILLMARK=$BUILD/src/cli/quillmark
    SAVE=$BUILD/full/SAVE1.GAM
fi

WORK=$(mktemp -d)
SERVER=""
cleanup() {
    [[ -n $SERVER ]] && kill -TERM "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir "$WORK/game"
cp "$SAVE" "$WORK/game/SAVE1.GAM"

"$QUILLMARK" serve --port 0 "$WORK/game" 2>"$WORK/server.err" &
SERVER=$!
for _ in $(seq 100); do
    grep -q 'serving' "$WORK/server.err" 2>/dev/null && break
    sleep 0.1
done
PORT=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$WORK/server.err" | head -n 1)
[[ -n $PORT ]] || { cat "$WORK/server.err"; exit 1; }

failed=0
for target in / /saves/1/page /saves/1 /saves/1.json; do
    printf '\n==== %s: %d connections for %d s\n' "$target" "$CONNECTIONS" "$SECONDS_OF_LOAD"
    wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_OF_LOAD}s" --latency "http://127.0.0.1:$PORT$target" | tee "$WORK/wrk.txt"
    if grep -qE 'Non-2xx or 3xx responses|Socket errors' "$WORK/wrk.txt"; then
        echo "FAIL: requests to $target failed"
        failed=1
    fi
done
exit "$failed"
