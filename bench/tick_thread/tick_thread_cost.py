#!/usr/bin/env python3
"""Helper of tick_thread_cost.sh.

  tick_thread_cost.py inputs DIR
      writes DIR/show.json (a project for `zeridud-cli build`) and DIR/fw.upg (a firmware file)
  tick_thread_cost.py report DIR TRACE THREAD_NAME
      reads the per-thread strace logs DIR/strace.TID, the allocation log DIR/alloc.log and the
      recording converter's TRACE, and prints what the thread named THREAD_NAME did during the transfer
"""

import bisect
import collections
import glob
import json
import os
import random
import re
import struct
import sys

# The output cycle ticks every 5 ms; the window is moved back by half a tick so that it holds whole
# ticks: the one that hands the first transfer frame to the converter, up to the one before the
# preview frame that follows the closing frame.
HALF_TICK_US = 2500

FRAME_BYTES = 513  # start code and 512 slots; preview frames are shorter

# Firmware file layout (see src/controller/firmware_file.h).
FW_HEADER_BYTES = (273, 274, 280, 281)
FW_BLOCK_COUNT_OFFSET = 282
FW_RECORDS_OFFSET = 514
FW_RECORD_STRIDE = 386


def write_inputs(directory):
    rng = random.Random(5)
    devices = [{"name": f"RGB {i + 1}", "startAddress": 1 + 3 * i, "endAddress": 3 + 3 * i,
                "deviceType": 0, "vizIndex": i + 1} for i in range(16)]
    programs = [[] for _ in range(31)]
    # A few dozen scenes over several programs, like a small real show.
    for n in range(60):
        programs[n % 5].append({"time": (20, 1, 600, 13100)[n % 4], "fade": (0, 255, 1)[n % 3],
                                "channels": [rng.randrange(256) for _ in range(48)]})
    with open(os.path.join(directory, "show.json"), "w") as f:
        json.dump({"version": 1, "devices": devices, "programs": programs}, f)

    # 88 firmware records and bytes 1..255, like the firmware files of the tests.
    blocks = 88
    seed = 9
    data = bytearray(1 + rng.randrange(255) for _ in range(FW_RECORDS_OFFSET + FW_RECORD_STRIDE * blocks))
    for offset, base in zip(FW_HEADER_BYTES, (0x30, 0x50, 0xA0, 0xC0)):
        data[offset] = base + seed % 16
    data[FW_BLOCK_COUNT_OFFSET] = blocks
    with open(os.path.join(directory, "fw.upg"), "wb") as f:
        f.write(data)


class TraceFile:
    """The recording converter's text trace: `<µs since the open call> <call> <args>` a line."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.line_ends = []  # byte offset just past each line
        self.times = []
        self.open_index = None
        self.writes = []  # (µs, byte count, start code or None)
        offset = 0
        for raw in self.data.split(b"\n")[:-1]:
            offset += len(raw) + 1
            fields = raw.split(b" ")
            self.line_ends.append(offset)
            self.times.append(int(fields[0]))
            if fields[1] == b"open" and self.open_index is None:
                self.open_index = len(self.times) - 1
            if fields[1] == b"write":
                count = int(fields[2])
                start = int(fields[3][:2], 16) if len(fields) > 3 and fields[3] else None
                self.writes.append((int(fields[0]), count, start))

    def last_line_before(self, offset):
        """Index of the last whole line that ends at or before byte `offset`."""
        return bisect.bisect_right(self.line_ends, offset) - 1


SYSCALL = re.compile(r"^(\d+)\.(\d{6}) (\w+)\((.*)$")
RESULT = re.compile(r"\)\s+= (-?\d+|0x[0-9a-f]+|\?)")


def read_strace(directory):
    """All system calls of all threads, in time order: (µs, tid, name, args, result or None)."""
    calls = []
    for path in glob.glob(os.path.join(directory, "strace.*")):
        tid = int(path.rsplit(".", 1)[1])
        with open(path, errors="replace") as f:
            for line in f:
                m = SYSCALL.match(line)
                if not m:
                    continue  # signals and exits
                rest = m.group(4)
                results = RESULT.findall(rest)
                result = int(results[-1], 0) if results and results[-1] != "?" else None
                calls.append((int(m.group(1)) * 1000000 + int(m.group(2)), tid, m.group(3), rest, result))
    calls.sort(key=lambda c: c[0])
    return calls


def first_arg(args):
    m = re.match(r"\s*([^,)]*)", args)
    return m.group(1).strip()


def string_args(args):
    return re.findall(r'"((?:[^"\\]|\\.)*)"', args)


def named_threads(calls, name):
    """Tids that were given `name`: by prctl(PR_SET_NAME) or by writing a /proc/.../comm file."""
    tids = set()
    comm_fds = {}  # (tid that opened it, fd) -> named tid
    comm_path = re.compile(r'"/proc/(?:self|\d+)/task/(\d+)/comm"|"/proc/thread-self/comm"')
    for _, tid, call, args, result in calls:
        if call == "prctl" and args.startswith("PR_SET_NAME"):
            if string_args(args)[:1] == [name]:
                tids.add(tid)
        elif call in ("openat", "open") and result is not None and result >= 0:
            m = comm_path.search(args)
            if m:
                comm_fds[(tid, result)] = int(m.group(1)) if m.group(1) else tid
        elif call == "write" and comm_fds:
            fd = first_arg(args)
            key = next((k for k in comm_fds if str(k[1]) == fd and k[0] == tid), None)
            if key is not None:
                written = string_args(args)[:1]
                if written and written[0].removesuffix("\\n") == name:
                    tids.add(comm_fds[key])
        elif call == "close" and comm_fds:
            comm_fds = {k: v for k, v in comm_fds.items() if not (k[0] == tid and str(k[1]) == first_arg(args))}
    return sorted(tids)


def trace_writes(calls, trace_path):
    """(µs, bytes written, file offset after it, fd) for each write to the trace file, and its fds by time."""
    fds = set()
    out = []
    offset = 0
    wanted = {os.path.realpath(trace_path), trace_path, os.path.basename(trace_path)}
    for t, tid, call, args, result in calls:
        if call in ("openat", "open") and result is not None and result >= 0:
            paths = string_args(args)
            if paths and (paths[0] in wanted or os.path.realpath(paths[0]) in wanted) and "O_RDONLY" not in args:
                fds.add(result)
        elif call == "close" and first_arg(args).isdigit() and int(first_arg(args)) in fds:
            fds.discard(int(first_arg(args)))
        elif call in ("write", "writev", "pwrite64") and first_arg(args).isdigit() and int(first_arg(args)) in fds:
            if result is None or result <= 0:
                continue
            if call == "pwrite64":
                offset = int(args.rsplit(",", 1)[1].strip().rstrip(")")) + result
            else:
                offset += result
            out.append((t, result, offset, int(first_arg(args))))
    return out


def find_origin(trace, writes):
    """Wall-clock µs of the trace's time zero. A line is timed before its bytes are written, so each
    write bounds the origin from above; the tightest bound is a write made just after its last line."""
    best = None
    for t, _, offset, _ in writes:
        i = trace.last_line_before(offset)
        if i < 0 or trace.open_index is None or i < trace.open_index:
            continue  # lines before the open are timed from another origin
        bound = t - trace.times[i]
        best = bound if best is None else min(best, bound)
    return best


def read_alloc_log(path):
    records = []
    dropped = None
    if not os.path.exists(path):
        return records, None
    with open(path, "rb") as f:
        data = f.read()
    for tid, kind, ns, size in struct.iter_unpack("=iIqQ", data[: len(data) // 24 * 24]):
        if kind == 6:
            dropped = size
        else:
            records.append((tid, kind, ns, size))
    return records, dropped


ALLOC_KINDS = {1: "malloc (and operator new)", 2: "calloc", 3: "realloc", 4: "memalign family"}
GETTID_KIND = 5


def syscall_key(call, args, trace_fds):
    if call == "futex":
        parts = args.split(",")
        return "futex " + (parts[1].strip() if len(parts) > 1 else "?")
    if trace_fds and first_arg(args).isdigit() and int(first_arg(args)) in trace_fds:
        return call + " (trace file)"
    return call


def report(directory, trace_path, name):
    trace = TraceFile(trace_path)
    calls = read_strace(directory)
    tids = named_threads(calls, name)
    if not tids:
        sys.exit(f"no thread was named {name}")
    writes = trace_writes(calls, trace_path)
    if writes and writes[-1][2] != len(trace.data):
        print(f"warning: strace saw {writes[-1][2]} bytes written to the trace, the file has {len(trace.data)}")
    origin = find_origin(trace, writes)
    if origin is None:
        sys.exit("the trace file's writes were not seen; cannot place the transfer in time")

    frames = [(t, s) for t, n, s in trace.writes if n == FRAME_BYTES]
    if not frames:
        sys.exit("the trace holds no transfer frame")
    first = frames[0][0]
    last = frames[-1][0]
    after = [t for t, n, _ in trace.writes if t > last and n > 1]
    if after:
        end = after[0]
    else:
        # Closed straight after the closing frame: one frame spacing more.
        gaps = sorted(b[0] - a[0] for a, b in zip(frames, frames[1:]))
        end = last + (gaps[len(gaps) // 2] if gaps else 0)
    blocks = sum(1 for _, s in frames if s == 0)
    preamble = len(frames) - blocks
    start_us = origin + first - HALF_TICK_US
    end_us = origin + end - HALF_TICK_US
    seconds = (end_us - start_us) / 1e6

    trace_fds = {w[3] for w in writes}
    in_window = collections.Counter()
    whole = collections.Counter()
    life = {}
    for t, tid, call, args, _ in calls:
        if tid not in tids:
            continue
        key = syscall_key(call, args, trace_fds)
        whole[key] += 1
        lo, hi = life.get(tid, (t, t))
        life[tid] = (min(lo, t), max(hi, t))
        if start_us <= t < end_us:
            in_window[key] += 1

    allocs, dropped = read_alloc_log(os.path.join(directory, "alloc.log"))
    alloc_window = collections.Counter()
    alloc_sizes = collections.Counter()
    alloc_whole = 0
    shim_gettid = 0
    for tid, kind, ns, size in allocs:
        if tid not in tids:
            continue
        inside = start_us * 1000 <= ns < end_us * 1000
        if kind == GETTID_KIND:
            shim_gettid += inside
            continue
        alloc_whole += 1
        if inside:
            alloc_window[ALLOC_KINDS.get(kind, str(kind))] += 1
            alloc_sizes[size] += 1
    # The allocation counter's own gettid, made on the thread's first allocation, is not the program's.
    if shim_gettid and in_window["gettid"] >= shim_gettid:
        in_window["gettid"] -= shim_gettid
        if not in_window["gettid"]:
            del in_window["gettid"]

    total = sum(in_window.values())
    allocs_total = sum(alloc_window.values())
    print(f"thread {name}: tid {', '.join(map(str, tids))}")
    print(f"transfer: {seconds:.3f} s ({seconds * 1e6 / (2 * HALF_TICK_US):.0f} ticks), {preamble} preamble "
          f"frames, {blocks} block frames (248 blocks and the closing frame expected)")
    per_block = blocks if blocks else 1
    print(f"system calls: {total} ({total / per_block:.2f} per block, {total / seconds:.1f} per second)")
    for key, n in sorted(in_window.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {key:<44} {n:7d}  {n / per_block:8.2f} per block")
    if dropped is None:
        print("allocations: not counted (no allocation log; was the counting library preloaded?)")
    else:
        print(f"allocations: {allocs_total} ({allocs_total / per_block:.2f} per block, "
              f"{allocs_total / seconds:.1f} per second)")
        for key, n in sorted(alloc_window.items(), key=lambda kv: -kv[1]):
            print(f"  {key:<44} {n:7d}  {n / per_block:8.2f} per block")
        if alloc_sizes:
            common = ", ".join(f"{size} B x{n}" for size, n in alloc_sizes.most_common(8))
            print(f"  most frequent sizes: {common}")
        if dropped:
            print(f"warning: {dropped} allocations were not logged; raise MALLOC_COUNT_CAPACITY")
    span = sum(hi - lo for lo, hi in life.values()) / 1e6
    print(f"whole life of the thread ({span:.3f} s): {sum(whole.values())} system calls"
          + ("" if dropped is None else f", {alloc_whole} allocations"))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "inputs":
        write_inputs(sys.argv[2])
    elif len(sys.argv) == 5 and sys.argv[1] == "report":
        report(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
