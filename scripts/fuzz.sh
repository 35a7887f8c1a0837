#!/usr/bin/env bash
# scripts/fuzz.sh [TARGET[,TARGET...]|all] [SECONDS]
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the address and undefined-behaviour sanitizers, and
# runs one, several or all of them at once for SECONDS (default 60), on at most half of the cores. FUZZ_CORES sets how
# many, and FUZZ_FLAGS adds options of libFuzzer. Each target runs in build-fuzz/runs/<target>/, the only folder that it
# may write in: its corpus grows there from the seeds that the target's own writers make, and a crash, leak or hang
# leaves its input there beside fuzz.log. The exit status is 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

target=${1:-all}
seconds=${2:-60}
cores=${FUZZ_CORES:-$((($(nproc) + 1) / 2))}

install_packages
cmake --preset fuzz --log-level=WARNING >/dev/null
if [[ $target == all ]]; then
  cmake --build --preset fuzz --parallel "$cores" --target fuzz_targets
  targets=(build-fuzz/*_fuzz)
else
  IFS=, read -ra targets <<<"$target"
  cmake --build --preset fuzz --parallel "$cores" --target "${targets[@]/%/_fuzz}"
  targets=("${targets[@]/#/build-fuzz/}")
  targets=("${targets[@]/%/_fuzz}")
fi

# The runtime cannot track this C library's dynamically allocated thread-local blocks; see test.sh.
export ASAN_OPTIONS=intercept_tls_get_addr=0:allocator_may_return_null=1
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer
# The software renderer that shaders are compiled by would keep a cache of them in the home folder.
export MESA_SHADER_CACHE_DISABLE=true
started=build-fuzz/runs/.started
mkdir -p build-fuzz/runs
touch "$started"

run() {
  local program=$1 name folder
  name=$(basename "$program" _fuzz)
  folder=build-fuzz/runs/$name
  mkdir -p "$folder/corpus"
  (
    cd "$folder"
    KELT_FUZZ_SEEDS=corpus "../../$name"_fuzz >seeds.log 2>&1
    taskset -c "0-$((cores - 1))" "../../$name"_fuzz -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 ${FUZZ_FLAGS:-} corpus >fuzz.log 2>&1
  )
}

pids=()
for program in "${targets[@]}"; do
  run "$program" &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  name=$(basename "${targets[$i]}" _fuzz)
  if wait "${pids[$i]}"; then result=ok; else result=FOUND status=1; fi
  log=build-fuzz/runs/$name/fuzz.log
  printf '%-18s %-5s %s executions; %s\n' "$name" "$result" \
    "$(grep -ao 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' || true)" \
    "$(grep -aE '^#[0-9]+.*cov:' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+|exec/s: [0-9]+' | paste -sd ' ' || true)"
  [[ $result == ok ]] || tail -n 40 "$log" build-fuzz/runs/"$name"/seeds.log || true
done

# Nothing but the runs' own folders may have changed in the checkout, build-fuzz included: a reader that climbs out of
# its folder lands there first. The other build folders are left out, as a build may run beside the fuzzing.
own=(-path ./build-fuzz/runs/.started)
for program in "${targets[@]}"; do own+=(-o -path "./build-fuzz/runs/$(basename "$program" _fuzz)"); done
escaped=$(find . -path ./.git -prune -o \( -path './build*' -not -path './build-fuzz*' \) -prune -o \
  \( "${own[@]}" \) -prune -o -newer "$started" -not -path ./build-fuzz/runs -print)
if [[ -n $escaped ]]; then
  echo "Written outside the runs' folders:"
  echo "$escaped"
  status=1
fi
exit "$status"
