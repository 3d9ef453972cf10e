#!/usr/bin/env bash
# One entry point for building, playing and testing the player.
#   ./build.sh play [GAME_FOLDER]   install what is missing, build, play (the demo by default)
#   ./build.sh test                 install what is missing, build, run every test headless
#   ./build.sh test-sanitize        the same tests built with AddressSanitizer and UBSan
#   ./build.sh bench                build and run the benchmarks
#   ./build.sh build                install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
# Clones in other folders (CI's, a second checkout) share compiled objects.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
jobs=$(nproc 2>/dev/null || echo 2)

headless_env() {
  export QT_QPA_PLATFORM=offscreen
  export GST_PLUGIN_FEATURE_RANK=fakeaudiosink:MAX
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
  export QT_LOGGING_RULES=${QT_LOGGING_RULES:-"qt.multimedia.*=false"}
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
}

configure_and_build() { # build-dir [cmake args...]
  local dir=$1; shift
  cmake -S "$top" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

cmd=${1:-play}
case "$cmd" in
  play)
    scripts/install-deps.sh
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    game=${2:-games/demo}
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: playing under a virtual X server (xvfb-run)."
      exec xvfb-run -a build/storyloom "$game"
    fi
    exec build/storyloom "$game" ;;
  build)
    scripts/install-deps.sh
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
  test)
    scripts/install-deps.sh
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    headless_env
    ctest --test-dir build --output-on-failure -j "$jobs" ;;
  test-sanitize)
    scripts/install-deps.sh
    configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTORYLOOM_SANITIZE=ON
    headless_env
    export ASAN_OPTIONS=${ASAN_OPTIONS:-"detect_leaks=1:abort_on_error=1"}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-"suppressions=$top/scripts/lsan.supp:print_suppressions=0"}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-"print_stacktrace=1:halt_on_error=1"}
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" ;;
  bench)
    scripts/install-deps.sh
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    headless_env
    build/storyloom-bench ;;
  *)
    echo "usage: ./build.sh play [GAME_FOLDER] | test | test-sanitize | bench | build" >&2
    exit 2 ;;
esac
