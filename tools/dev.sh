#!/usr/bin/env bash
# Set-up and build entry point.
#   tools/dev.sh run      install what is missing, build the editor alone, start it
#   tools/dev.sh test     install what is missing, build once in build/, run every behavioural test
#   tools/dev.sh ci       the full run: format, fuzzers, ASan+UBSan and TSan builds and their tests,
#                         the package and its checks, clang-tidy, the window tests on Xvfb, and the
#                         plain tests unless ZERIDUD_TESTED=1 says `test` has just run them
#   tools/dev.sh package  install what is missing, build, make build/zeridud_VERSION_amd64.deb
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
FUZZ_SECONDS="${ZERIDUD_FUZZ_SECONDS:-10}"
PACKAGES=(cmake make g++ clang pkg-config qt6-base-dev qt6-l10n-tools libgl-dev libftdi1-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev fonts-dejavu-core fonts-dejavu-extra umockdev libumockdev-dev
          dpkg-dev lintian desktop-file-utils appstream shared-mime-info udev qt6-qpa-plugins
          qt6-translations-l10n libsystemd-dev ola libola-dev dbus-daemon util-linux xvfb xauth
          clang-format clang-tidy ccache ninja-build)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {  # dir, cmake options...; BUILD_TARGETS, when set, limits what is built
    local dir="$1"; shift
    local tools=()
    # Ninja for a new build folder (a folder made with another generator keeps it); ccache so that a
    # second clone, a branch switch or a sanitizer build recompiles only what changed.
    if [ ! -f "$ROOT/$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then tools+=(-G Ninja); fi
    if command -v ccache >/dev/null; then
        tools+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        # Paths below the checkout count as relative, so that another clone or folder hits the cache
        # too; the line tables then name the files by the path of the build that filled it.
        export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
    fi
    # Line tables are all a sanitizer's or a crash's stack trace needs; full debug information made
    # every build about a third slower. A later -DCMAKE_BUILD_TYPE in "$@" wins.
    cmake -S "$ROOT" -B "$ROOT/$dir" "${tools[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        "$@" >/dev/null
    cmake --build "$ROOT/$dir" -j "$JOBS" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
}

run_ctest() {  # dir, ctest options...
    local dir="$1"; shift
    ctest --test-dir "$ROOT/$dir" --output-on-failure --timeout 300 -j "$JOBS" "$@"
}

step() {  # the next step's title, with the minutes spent so far
    printf '== %s (%d:%02d)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}

build_package() {
    rm -f "$ROOT"/build/zeridud_*.deb
    (cd "$ROOT/build" && cpack -G DEB -B "$ROOT/build" | tail -n 1)
}

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

plain_build() {
    configure_and_build build -DZERIDUD_WERROR=$werror
}

case "${1:-}" in
    run)
        install_missing
        # Only the editor: the first start on a fresh machine need not wait for the tests.
        BUILD_TARGETS=zeridud configure_and_build build -DZERIDUD_WERROR=$werror
        shift
        exec "$ROOT/build/bin/zeridud" "$@"
        ;;
    test)
        install_missing
        step "build (editor, zeridud-cli, tests, benchmarks)"
        plain_build
        step "all tests"
        run_ctest build
        step "done"
        ;;
    ci)
        install_missing
        step "formatting (clang-format)"
        find "$ROOT/src" "$ROOT/tests" "$ROOT/bench" "$ROOT/fuzz" "$ROOT/tools" \( -name '*.cpp' -o -name '*.h' \) -print0 |
            xargs -0 clang-format --dry-run --Werror
        step "fuzzers (${FUZZ_SECONDS}s each)"
        # Only the fuzz targets: the tests run in the builds below.
        fuzz_targets=$(cd "$ROOT/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//' | tr '\n' ' ')
        BUILD_TARGETS="$fuzz_targets" CXX=clang++ \
            configure_and_build build-fuzz -DZERIDUD_GUI=OFF -DZERIDUD_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
        for f in "$ROOT"/build-fuzz/bin/fuzz_*; do
            [ -x "$f" ] || continue
            corpus="$ROOT/fuzz/corpus/$(basename "$f")"
            mkdir -p "$ROOT/build-fuzz/corpus/$(basename "$f")"
            "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=512 -print_final_stats=0 \
                "$ROOT/build-fuzz/corpus/$(basename "$f")" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 3
        done
        # The sanitizer runs come last, so that a ctest summary ends the output.
        step "plain build and package"
        plain_build
        build_package
        "$ROOT/tools/check_package.sh" "$ROOT"/build/zeridud_*.deb
        step "clang-tidy (src, checks in .clang-tidy)"
        # After the plain build: its compile commands and generated headers are what clang-tidy reads.
        run-clang-tidy -p "$ROOT/build" -j "$JOBS" -quiet "$ROOT/src/.*\.cpp\$" >"$ROOT/build/clang-tidy.log" 2>&1 ||
            { grep -E "error:|warning:" "$ROOT/build/clang-tidy.log" | grep -v "warnings generated"; exit 1; }
        step "program editor on an X server (Xvfb)"
        # The timeline's clicks, drags and keys once more through a real X server's event path.
        xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb \
            "$ROOT/build/bin/test_program_editor_window" --gtest_brief=1
        xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb \
            "$ROOT/build/bin/test_app_playback" --gtest_brief=1 --gtest_filter='*AClickOnATile*'
        step "AddressSanitizer + UndefinedBehaviorSanitizer"
        # Warnings are judged in the plain build: sanitizer instrumentation makes GCC's flow warnings
        # report what is not there. The benchmarks are built there too; they run no test here.
        configure_and_build build-asan -DZERIDUD_GUI=OFF -DZERIDUD_ASAN=ON -DZERIDUD_BENCH=OFF
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan
        step "ThreadSanitizer"
        # The window and application tests too: the output tick, playback and transfer threads meet the
        # window code there.
        configure_and_build build-tsan -DZERIDUD_GUI=ON -DZERIDUD_TSAN=ON -DZERIDUD_BENCH=OFF
        tsan="halt_on_error=1 second_deadlock_stack=1"
        TSAN_OPTIONS="$tsan" run_ctest build-tsan -LE gui
        # Qt is not instrumented and locks its thread pool and event queues with futexes, which
        # ThreadSanitizer cannot see, so the allocations and copies Qt makes for itself look racy. The
        # window tests leave out accesses made by uninstrumented libraries; every access of our own code,
        # Qt's inline headers included, is still checked.
        TSAN_OPTIONS="$tsan ignore_noninstrumented_modules=1" run_ctest build-tsan -L gui
        if [ "${ZERIDUD_TESTED:-}" = 1 ]; then
            step "plain tests: run by tools/dev.sh test just before"
        else
            step "all tests"
            run_ctest build
        fi
        step "done"
        ;;
    package)
        install_missing
        plain_build
        build_package
        ;;
    *)
        echo "usage: tools/dev.sh run|test|ci|package" >&2
        exit 2
        ;;
esac
