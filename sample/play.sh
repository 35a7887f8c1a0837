#!/usr/bin/env bash
# play.sh BUILD_FOLDER [kelt options]
# Packages the sample, publishes an update for it, starts its servers on free loopback ports, and plays it as a new
# player would. Without a display, or with --headless, the autopilot plays and leaves BUILD_FOLDER/screenshots/.
set -euo pipefail
sample=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
shift

work=$(mktemp -d)
trap '[[ -z ${server_PID:-} ]] || kill "$server_PID"; rm -rf "$work"' EXIT

# The player has 1.0.0. The server has 1.0.1, which is the same project with sample/update laid over it.
"$bin/kelt-tool" build "$sample/game" "$work/installed"
cp -r "$sample/game" "$work/project"
cp -r "$sample/update/." "$work/project"
"$bin/kelt-tool" build "$work/project" "$work/published" --version 1.0.1 --since "$work/installed"

coproc server { exec "$bin/kelt-sample-server" "$work/published/server"; }
read -r ports <&"${server[0]}"
[[ $ports =~ \"http\":([0-9]+) ]]
address=http://127.0.0.1:${BASH_REMATCH[1]}/

options=("$@")
[[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} || " $* " == *" --headless "* ]] || options=(--headless "${options[@]}")
if [[ " ${options[*]} " == *" --headless "* && " $* " != *" -- "* ]]; then
  rm -rf "$bin/screenshots"
  mkdir "$bin/screenshots"
  # Nobody answers a dialog there, so the client ends at the first error, with the reason as its last line.
  options=(--unattended "${options[@]}" -- --autopilot "$bin/screenshots")
fi

"$bin/kelt" "$work/installed/app" --data "$work/data" \
  --set PlatformData.host="$address" --set PlatformData.webUrl="$address" "${options[@]}"
