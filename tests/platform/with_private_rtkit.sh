#!/usr/bin/env bash
# Runs a command against a private system bus (its own dbus-daemon, config and socket), with the
# RealtimeKit stand-in on it unless --no-rtkit; DBUS_SYSTEM_BUS_ADDRESS points the command there.
# Needs root (the stand-in sets other processes' schedulers). Everything it starts it stops.
# A program given with --reachable is run from a copy that every user can reach, for a command that
# runs it as another user while the build tree is private (a clone in a home folder of mode 0700).
#
#   with_private_rtkit.sh [--no-rtkit] [--reachable PROGRAM] STAND_IN COMMAND...
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }

rtkit=yes
if [ "${1:-}" = "--no-rtkit" ]; then rtkit=no; shift; fi
reachable=""
if [ "${1:-}" = "--reachable" ]; then reachable="$2"; shift 2; fi
stand_in="$1"; shift

dir="$(mktemp -d /tmp/zeridud-bus.XXXXXX)"
chmod 755 "$dir"  # the command may run as another user
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

cat >"$dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile --nosyslog &
pids+=($!)
for _ in $(seq 100); do [ -S "$dir/system_bus_socket" ] && break; sleep 0.05; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/system_bus_socket"

if [ "$rtkit" = yes ]; then
    mkfifo "$dir/ready"
    "$stand_in" >"$dir/ready" &
    pids+=($!)
    read -r line <"$dir/ready"
    [ "$line" = ready ] || { echo "the RealtimeKit stand-in did not start" >&2; exit 1; }
fi

command=("$@")
if [ -n "$reachable" ]; then
    install -m 0755 "$reachable" "$dir/"
    for i in "${!command[@]}"; do
        if [ "${command[$i]}" = "$reachable" ]; then command[$i]="$dir/$(basename "$reachable")"; fi
    done
fi
"${command[@]}"
