#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests. Options go on to ctest.
# PRESET=asan or PRESET=tsan runs them under the sanitizers. The asan preset keeps the runtime from tracking
# dynamically allocated thread-local blocks: it guesses their bounds from a header that this C library no longer
# writes, and now and then scans a wild range at exit. The blocks are still scanned, as allocations of the loader.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_packages
build "${PRESET:-default}"
ctest --preset "${PRESET:-default}" --parallel "$(nproc)" "$@"
