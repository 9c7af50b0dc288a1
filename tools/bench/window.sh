#!/usr/bin/env bash
# Whole-program figures of the game in a real window on a virtual X server with no GPU, beside a
# small reference game measured in the same run: time to the window, time to its first drawing,
# resident memory once settled, and the share of a core taken while nobody touches it.
#
#   tools/bench/window.sh [-r ROUNDS] [-q QUIET_SECONDS] [-d DISPLAY] [SKU...]
#
# The game is measured on a first start and, played on their own, on the stages given (0001 when
# none are). Each figure is taken ROUNDS times. The X server takes the display number given with
# -d, else a free one. Needs Xvfb, xdpyinfo, a C compiler, the DAMAGE
# headers (libxdamage-dev) and, for the yardstick, sgt-puzzles.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${WIMBLY_BUILD:-$here/build}
rounds=3
quiet=10
number=
while getopts "r:q:d:" option; do
    case $option in
        r) rounds=$OPTARG ;;
        q) quiet=$OPTARG ;;
        d) number=${OPTARG#:} ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
stages=("$@")
((${#stages[@]})) || stages=(0001)

game=$build/bin/wimbly
reference=/usr/games/sgt-fifteen
[[ -x $game ]] || { echo "build the game first: cmake --build build" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }
[[ -f /usr/include/X11/extensions/Xdamage.h ]] ||
    { echo "needs the DAMAGE headers (apt-get install libxdamage-dev)" >&2; exit 1; }
[[ -x $reference ]] || { echo "needs $reference (apt-get install sgt-puzzles)" >&2; exit 1; }

watch=$build/bench/window-watch
mkdir -p "$(dirname "$watch")"
if [[ ! -x $watch || $here/tools/bench/window-watch.c -nt $watch ]]; then
    cc -O2 -Wall -Wextra -o "$watch" "$here/tools/bench/window-watch.c" -lXdamage -lXfixes -lX11
fi

# A display of its own, so that nothing else draws on it. It keeps its state between programs, as
# a desktop session does (else toolkits that cache a probe of the display on it probe afresh on
# every start).
if [[ -z $number ]]; then
    number=$((90 + RANDOM % 400))
    while [[ -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done
elif [[ -e /tmp/.X$number-lock ]]; then
    echo "display :$number is taken" >&2
    exit 1
fi
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$data"' EXIT
export DISPLAY=":$number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

data=$(mktemp -d)
export XDG_DATA_HOME=$data/share XDG_CONFIG_HOME=$data/config

measure() {
    local label=$1
    shift
    for round in $(seq "$rounds"); do
        # Every start is a first start, on a record of its own.
        XDG_DATA_HOME=$(mktemp -d -p "$data")
        export XDG_DATA_HOME
        printf '%-22s %s\n' "$label" "$("$watch" -s 3 -q "$quiet" -- "$@")"
    done
}

# One untimed start of each first, so that font caches and the like are warm for all.
"$watch" -s 0 -q 0 -- "$reference" >/dev/null || true
"$watch" -s 0 -q 0 -- "$game" >/dev/null || true

measure "sgt-fifteen" "$reference"
measure "wimbly (first start)" "$game"
for sku in "${stages[@]}"; do
    measure "wimbly --stage $sku" "$game" --stage "$sku"
done
