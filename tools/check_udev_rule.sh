#!/usr/bin/env bash
# Checks that a udev rule file parses and hands FTDI converters to the user at the seat: runs
# `udevadm test` on made-up USB devices with only this rule loaded. A private mount namespace holds
# the made-up /sys and /dev, so the machine's devices and rules are not touched. Needs root.
#   tools/check_udev_rule.sh RULE_FILE
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    rule="$(realpath "$1")"
    if ! command -v udevadm >/dev/null; then
        echo "note: udevadm is not installed; $rule is not checked"
        exit 0
    fi
    # Keep a copy: the rule's own folder is covered over inside.
    copy="$(mktemp -d)"
    trap 'rm -rf "$copy"' EXIT
    cp "$rule" "$copy/"
    unshare --mount --propagation private -- "$0" --inside "$copy/$(basename "$rule")"
    exit
fi

rule="$2"
name="$(basename "$rule")"
for dir in /sys /dev /run/udev /etc/udev/rules.d /usr/lib/udev/rules.d /usr/local/lib/udev/rules.d /lib/udev/rules.d; do
    [ -d "$dir" ] && ! [ -L "$dir" ] && mount -t tmpfs none "$dir"
done
cp "$rule" /usr/lib/udev/rules.d/
mknod -m 666 /dev/null c 1 3
mkdir -p /sys/bus/usb /dev/bus/usb/001

# vendor product: what the device node should end up as (mode group tag)
cases=(
    "0403 6001 660 plugdev uaccess"
    "0403 6010 660 plugdev uaccess"
    "0403 6011 660 plugdev uaccess"
    "0403 6014 660 plugdev uaccess"
    "0403 6015 660 plugdev uaccess"
    "0403 6002 644 root -"
    "1a86 7523 644 root -"
)
failed=0
minor=1
for c in "${cases[@]}"; do
    read -r vendor product mode group tag <<<"$c"
    dev="/sys/devices/pci0000:00/0000:00:14.0/usb1/1-$minor"
    node="bus/usb/001/$(printf %03d "$minor")"
    mkdir -p "$dev"
    ln -s ../../../../../bus/usb "$dev/subsystem"
    printf 'MAJOR=189\nMINOR=%s\nDEVNAME=%s\nDEVTYPE=usb_device\n' "$minor" "$node" >"$dev/uevent"
    echo "$vendor" >"$dev/idVendor"
    echo "$product" >"$dev/idProduct"
    mknod -m 644 "/dev/$node" c 189 "$minor"
    # The made-up /sys is a tmpfs, which udevadm refuses unless told not to check.
    out="$(SYSTEMD_DEVICE_VERIFY_SYSFS=0 udevadm test --action=add "$dev" 2>&1)"
    if grep -E "^/[^ ]*/$name:[0-9]+ " <<<"$out"; then
        echo "FAIL: $name does not parse" >&2
        exit 1
    fi
    got="$(stat -c '%a %G' "/dev/$node") $(grep -q '^TAGS=.*:uaccess:' <<<"$out" && echo uaccess || echo -)"
    if [ "$got" != "$mode $group $tag" ]; then
        echo "FAIL: $name on $vendor:$product gives '$got', expected '$mode $group $tag'" >&2
        failed=1
    fi
    minor=$((minor + 1))
done
[ "$failed" -eq 0 ] && echo "udev rule $name: ${#cases[@]} devices as expected"
exit "$failed"
