#!/usr/bin/env bash
# Builds the fuzzers (clang 14, libFuzzer, ASan, UBSan; only what they link) and runs them
# for a while: the scene loader on the shipped scenes and prefabs for half the time, the
# network packet decoder, the remote-call argument decoder and the host listing's request
# parser for a sixth each.
#   scripts/fuzz.sh [SECONDS] [libFuzzer flags...]   default 60 s in all, e.g. scripts/fuzz.sh 600 -jobs=2 -workers=2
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
net_dict="$(pwd)/fuzz/net.dict"
listing_dict="$(pwd)/fuzz/listing.dict"
sixth=$(( seconds / 6 > 0 ? seconds / 6 : 1 ))
half=$(( seconds - 3 * sixth > 0 ? seconds - 3 * sixth : 1 ))
cd build/fuzz
./fuzz/scene_loader_fuzz -max_total_time="$half" -timeout=20 -print_final_stats=1 \
  -dict="$dict" -artifact_prefix=findings/ "$@" corpus seeds
# The network fuzzers start from nothing: the dictionaries hold the headers and names.
for target in net_packet_fuzz net_args_fuzz listing_request_fuzz; do
  target_dict="$net_dict"
  [ "$target" = listing_request_fuzz ] && target_dict="$listing_dict"
  mkdir -p "corpus-$target"
  "./fuzz/$target" -max_total_time="$sixth" -timeout=20 -max_len=8200 -print_final_stats=1 \
    -dict="$target_dict" -artifact_prefix=findings/ "$@" "corpus-$target"
done
