#!/usr/bin/env bash
# Builds the scene-loader fuzzer (clang 14, libFuzzer, ASan, UBSan; only what it links) and
# runs it on the shipped scenes and prefabs for a while.
#   scripts/fuzz.sh [SECONDS] [libFuzzer flags...]   default 60 s, e.g. scripts/fuzz.sh 600 -jobs=2 -workers=2
# A find is written to build/fuzz/findings/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
./scripts/setup.sh --test-tools
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# Seeds: every shipped scene and prefab, copied fresh (sub-folder names kept in the file name).
seeds=build/fuzz/seeds
corpus=build/fuzz/corpus
findings=build/fuzz/findings
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
find assets/scenes assets/prefabs -name '*.json' | while read -r f; do
  cp "$f" "$seeds/$(echo "${f#assets/}" | tr / _)"
done

# New inputs go to the first folder (kept between runs); -timeout catches a load that stops
# being linear, the default 2 GB RSS limit one that eats memory. Run inside build/fuzz so the
# logs of -jobs=N land there too.
dict="$(pwd)/fuzz/json.dict"
cd build/fuzz
./fuzz/scene_loader_fuzz -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
  -dict="$dict" -artifact_prefix=findings/ "$@" corpus seeds
