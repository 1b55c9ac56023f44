#!/bin/bash
# What the output tick costs during a controller transfer: the system calls and heap allocations made
# by the output's writer thread, counted over one whole `zeridud-cli program` transfer on the
# recording converter and given per block and per second, so that two builds of zeridud-cli can be
# compared. Every call the tick makes into the kernel or the allocator can stall it on a busy machine.
#
#   tick_thread_cost.sh ZERIDUD_CLI [--shim LIBRARY] [--keep DIR]
#
# The system calls are counted by strace, the allocations by the LD_PRELOAD library built from
# malloc_count_shim.cpp (target malloc_count_shim, placed next to zeridud-cli; --shim names another
# copy, and without either the library is compiled into the work directory). Both are counted in the
# same run, over the same window: from the tick that hands the first preamble frame to the converter
# to the one before the preview frame that follows the closing frame, as the trace times them.
# --keep DIR keeps the inputs, the trace and the logs there. Prints numbers; run it by hand.
set -euo pipefail

usage() {
    echo "usage: $0 ZERIDUD_CLI [--shim LIBRARY] [--keep DIR]" >&2
    exit 2
}

[[ $# -ge 1 ]] || usage
cli=$(realpath "$1")
shift
shim=""
keep=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --shim) [[ $# -ge 2 ]] || usage; shim=$(realpath "$2"); shift 2 ;;
        --keep) [[ $# -ge 2 ]] || usage; keep="$2"; shift 2 ;;
        *) usage ;;
    esac
done
here=$(dirname "$(realpath "$0")")
thread_name=zeridud-writer

[[ -x "$cli" ]] || { echo "$cli: not an executable" >&2; exit 1; }
command -v strace >/dev/null || { echo "strace is missing (Debian: apt-get install strace)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is missing" >&2; exit 1; }

if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    work=$(realpath "$keep")
    rm -f "$work"/strace.* "$work"/alloc.log "$work"/trace.txt
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

if [[ -z "$shim" && -f "$(dirname "$cli")/libmalloc_count_shim.so" ]]; then
    shim="$(dirname "$cli")/libmalloc_count_shim.so"
fi
if [[ -z "$shim" ]]; then
    shim="$work/libmalloc_count_shim.so"
    c++ -std=c++20 -O2 -fno-exceptions -shared -fPIC -Wl,--as-needed -o "$shim" "$here/malloc_count_shim.cpp" -ldl
fi

python3 "$here/tick_thread_cost.py" inputs "$work"
"$cli" build "$work/show.json" "$work/show.prj"

# -ff: one log per thread, so no call is split across lines by another thread's.
strace -ff -ttt -o "$work/strace" -E "LD_PRELOAD=$shim" -E "MALLOC_COUNT_LOG=$work/alloc.log" \
    "$cli" program "$work/show.prj" --firmware "$work/fw.upg" --dmx-trace "$work/trace.txt" \
    >"$work/program.out" 2>"$work/program.err" || {
    echo "zeridud-cli program failed:" >&2
    cat "$work/program.err" >&2
    exit 1
}

echo "zeridud-cli: $cli"
python3 "$here/tick_thread_cost.py" report "$work" "$work/trace.txt" "$thread_name"
