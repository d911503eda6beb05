# Sourced by tools/check --sanitize and tools/fuzz: the sanitizer build's folder,
# its configuration and the sanitizers' run-time options.

SAN_BUILD=${CHARTWAVE_SAN_BUILD_DIR:-build-san}
SAN_JOBS=${CHARTWAVE_JOBS:-$(nproc)}

# Tests and fuzz targets, no benchmarks, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer.
san_configure() {
  cmake -S . -B "$SAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_COMPILER=clang++ \
    -DCHARTWAVE_SANITIZE=ON -DCHARTWAVE_FUZZ=ON -DCHARTWAVE_BENCH=OFF >/dev/null
}

# Every finding ends the program with a report and a failure; leaks that are Qt's
# and the system libraries' own (caches kept for the process's life) are suppressed.
san_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$san_dir/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}
