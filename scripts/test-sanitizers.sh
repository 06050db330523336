#!/usr/bin/env bash
# Builds the unit and integration tests (and the development server they start) with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer in a build folder of its own, and runs them through
# ctest. Any sanitizer report fails the test that produced it. Leaks inside Qt's and the system's own
# libraries that are not ours to fix are suppressed by name in scripts/sanitizers/lsan.supp, each
# with its reason.
#
# Only the unit and integration suites run here: the UI suite and the app add build time on the
# 2-core CI machine without adding code paths the sanitizers would see differently.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${SANITIZER_BUILD_DIR:-build-sanitizers}
# A ctest name pattern narrows the run (and the build) to some of the tests, e.g. while working on one.
ONLY=${SANITIZER_TESTS:-}
EXCEPT=${SANITIZER_EXCLUDE:-}
# Warnings are errors in the normal build; here GCC's instrumentation adds flow-analysis warnings of
# its own (maybe-uninitialized and the like) that say nothing about the code.
WERROR=OFF

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=$WERROR \
  -DCORVANE_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

export QT_QPA_PLATFORM=offscreen
select=(-L '^(unit|integration)$')
if [ -n "$ONLY" ]; then select+=(-R "$ONLY"); fi
if [ -n "$EXCEPT" ]; then select+=(-E "$EXCEPT"); fi
mapfile -t targets < <(ctest --test-dir "$BUILD_DIR" -N "${select[@]}" | sed -n 's/^ *Test *#[0-9]*: //p')
if [ ${#targets[@]} -eq 0 ]; then
  echo "test-sanitizers: no unit or integration tests found" >&2
  exit 1
fi
extra=()
if ctest --test-dir "$BUILD_DIR" -N -L '^integration$' ${ONLY:+-R "$ONLY"} ${EXCEPT:+-E "$EXCEPT"} | grep -q 'Test *#'; then
  extra=(corvane-devserver)
fi
cmake --build "$BUILD_DIR" -j2 --target "${extra[@]}" "${targets[@]}"

supp="$PWD/scripts/sanitizers/lsan.supp"
# A report stops the process with a non-zero code, so ctest sees it as a failure.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 "${select[@]}"
