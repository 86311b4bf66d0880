#!/usr/bin/env bash
# Builds the order text fuzzer with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for a bounded time from the seeds.
#   run-fuzzer.sh BUILD_DIR [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
seconds=${2:-30}
mkdir -p "$out"
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root" "$root/curve/StrToInt.cpp" "$root/tests/fuzz/StrToIntFuzzer.cpp" -o "$out/strtoint_fuzzer"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$out/strtoint_fuzzer" -max_total_time="$seconds" -max_len=256 -print_final_stats=1 \
    -artifact_prefix="$out/" "$corpus" "$root/tests/fuzz/corpus"
