#!/usr/bin/env bash
# Installs what is missing, builds, and plays the sample game. Options go on to kelt.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_packages
build default kelt kelt-tool kelt-sample-server
exec sample/play.sh build "$@"
