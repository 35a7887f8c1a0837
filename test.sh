#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests. Options go on to ctest.
# PRESET=asan or PRESET=tsan runs them under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_packages
build "${PRESET:-default}"
ctest --preset "${PRESET:-default}" --parallel "$(nproc)" "$@"
