#!/usr/bin/env bash
# Builds the libFuzzer targets over the wire decoders (JSON entities, error bodies, WebSocket frames)
# with clang (ASan + UBSan) and runs each for SECONDS (default 60). Exits non-zero when any target finds a crash; its input is kept in the
# build folder under artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
BUILD_DIR=${BUILD_DIR:-build-fuzz}
TARGETS=(fuzz_envelope fuzz_entities fuzz_error_body fuzz_web_socket_frames)

cmake -S tests/fuzz -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD_DIR" -j2 --target "${TARGETS[@]}"

mkdir -p "$BUILD_DIR/artifacts"
# Qt keeps a few process-wide allocations until exit; they are not leaks of the decoders.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${TARGETS[@]}"; do
    name=${target#fuzz_}
    corpus="$BUILD_DIR/corpus/$name"
    mkdir -p "$corpus"
    echo "== $target for ${SECONDS_PER_TARGET}s"
    if ! "$BUILD_DIR/$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$name-" \
        "$corpus" "tests/fuzz/corpus/$name" 2>"$BUILD_DIR/$target.log"; then
        echo "!! $target found a crash; see $BUILD_DIR/$target.log and $BUILD_DIR/artifacts/"
        tail -40 "$BUILD_DIR/$target.log"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD_DIR/$target.log" | sed 's/^/   /' || true
    fi
done
exit $status
