#!/usr/bin/env bash
# Builds Lumivue twice (normal, and with AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test in both builds. Ends with one summary line and a non-zero status on any failure.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh" || exit 1
mkdir -p "$here/build"
jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

passed=0
failed=0
run_suite() {
    local name=$1 dir=$2
    shift 2
    echo "== $name build"
    if ! bash "$here/scripts/build.sh" "$dir" "$@"; then
        echo "$name build failed"
        failed=$((failed + 1))
        return
    fi
    echo "== $name tests"
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 >"$dir/ctest.log" 2>&1
    grep -vE '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+:)' "$dir/ctest.log"
    # "97% tests passed, 2 tests failed out of 64"
    local summary total bad
    summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/ctest.log" | tail -1)
    if [ -z "$summary" ]; then
        echo "$name tests did not run to the end"
        failed=$((failed + 1))
        return
    fi
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

run_suite "normal" "$here/build/normal"
run_suite "sanitizer" "$here/build/asan" -DLUMIVUE_SANITIZE=ON

echo "Tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
