#!/usr/bin/env bash
# Checks a built zeridud .deb: desktop entry, AppStream data, lintian, then installs it on this
# machine, runs the programs from /usr/bin, checks the file associations and the udev rule, and
# removes it again. Needs root or sudo.
#   tools/check_package.sh build/zeridud_VERSION_amd64.deb
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="$(realpath "$1")"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

expect() {  # what, command...
    local what="$1"; shift
    "$@" >/dev/null || { echo "FAIL: $what" >&2; exit 1; }
}

tree="$(mktemp -d)"
installed=0
cleanup() {
    if [ "$installed" -eq 1 ]; then $sudo dpkg -P zeridud >/dev/null; fi
    rm -rf "$tree"
}
trap cleanup EXIT

echo "-- contents"
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
# validate-tree also checks that the metainfo's desktop entry is in the package.
appstreamcli validate-tree --no-net "$tree"
lintian --fail-on error,warning "$deb" 2>&1 | { grep -v 'running with root privileges' || true; }
# Both languages: a package without one of them still passes every check above.
for f in usr/share/man/man1/zeridud.1.gz usr/share/man/pl/man1/zeridud.1.gz \
         usr/share/zeridud/translations/zeridud_pl.qm usr/share/zeridud/translations/zeridud_en.qm; do
    expect "/$f in the package" test -s "$tree/$f"
done

echo "-- install"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall --no-install-recommends "$deb" >/dev/null
installed=1
expect "zeridud-cli --help from /usr/bin" bash -c "/usr/bin/zeridud-cli --help | grep '^Usage: zeridud-cli'"
# Starts far enough to load every library the editor links.
expect "zeridud --help from /usr/bin" bash -c "/usr/bin/zeridud --help | grep '^Usage: zeridud'"
# The package's MIME types and desktop entry reached the databases, so a double-clicked project
# opens in the editor.
expect "*.prj registered" grep ':application/x-zeridud-project:\*\.prj$' /usr/share/mime/globs2
expect "*.seq registered" grep ':application/x-zeridud-program:\*\.seq$' /usr/share/mime/globs2
expect "the editor opens projects" grep '^application/x-zeridud-project=.*io\.github\.zeridud\.Zeridud\.desktop' \
    /usr/share/applications/mimeinfo.cache
$sudo "$ROOT/tools/check_udev_rule.sh" /usr/lib/udev/rules.d/60-zeridud-ftdi.rules

echo "-- remove"
$sudo dpkg -r zeridud >/dev/null
installed=0
left="$(cd "$tree" && find . ! -type d | sed 's|^\.||' | while read -r f; do if [ -e "$f" ]; then echo "$f"; fi; done)"
if [ -n "$left" ]; then
    echo "FAIL: left after dpkg -r: $left" >&2
    exit 1
fi
if grep -q 'x-zeridud' /usr/share/mime/globs2 /usr/share/applications/mimeinfo.cache; then
    echo "FAIL: the MIME types stay registered after dpkg -r" >&2
    exit 1
fi
# Without conffiles nothing is left to purge but the package's record.
$sudo dpkg -P zeridud >/dev/null
echo "package $(basename "$deb"): checks passed"
