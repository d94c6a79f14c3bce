#!/usr/bin/env bash
# Reruns the asset generators (village, battle, tutorial, adventure levels, menu, items, skills,
# screen styles and icons) into a scratch folder and fails when the committed prefabs, scenes,
# tables or pictures differ from what the generators write now (edit the scripts, rerun them).
set -euo pipefail
root="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$root/assets/prefabs/buildings/make_village.py" --out "$out"
mkdir -p "$out/prefabs/hud"
python3 "$root/assets/prefabs/hud/make_village_hud.py" "$out/prefabs/hud/village_hud.json"
python3 "$root/assets/scenes/make_battle.py" "$out"
mkdir -p "$out/prefabs/tutorial"
python3 "$root/assets/prefabs/tutorial/make_village_tutorial.py" "$out/prefabs/tutorial/village_tutorial.json"
python3 "$root/assets/scenes/make_tutorial_battles.py" "$out"
python3 "$root/assets/scenes/make_adventure_test.py" --out "$out"
python3 "$root/assets/scenes/make_adventure_levels.py" --out "$out"
python3 "$root/assets/scenes/make_main_menu.py" --out "$out"
python3 "$root/assets/prefabs/items/make_items.py" --out "$out"
python3 "$root/assets/prefabs/skills/make_skills.py" --out "$out"
mkdir -p "$out/tables"
python3 "$root/assets/tables/make_opponent_names.py" "$out/tables/opponent_names.json"
python3 "$root/assets/tables/make_gui_skins.py" "$out/tables/gui_skins.json"
python3 "$root/assets/textures/make_icons.py" --out "$out"
status=0
for f in "$out"/prefabs/buildings/*.json "$out/prefabs/hud/village_hud.json" "$out/scenes/gameplay.json" \
    "$out"/prefabs/units/*.json "$out"/prefabs/battle/*.json "$out/scenes/battle.json" \
    "$out/scenes/BattleOn.json" "$out/tables/opponent_names.json" "$out/tables/gui_skins.json" \
    "$out/anims/controllers/beast_unit.json" "$out/prefabs/tutorial/village_tutorial.json" \
    "$out"/scenes/battle_tutorial*.json "$out/scenes/load_battle_tutorial.json" \
    "$out"/scenes/MainMenu_*.json "$out"/scenes/adventure_*.json "$out"/prefabs/adventure/*.json \
    $(cd "$out" && find prefabs/items prefabs/skills -name '*.json' | sed "s|^|$out/|") \
    "$out"/textures/*.png; do
  rel="${f#"$out"/}"
  if ! cmp -s "$f" "$root/assets/$rel"; then
    echo "assets/$rel differs from what its generator writes:"
    diff -u "$root/assets/$rel" "$f" | head -20 || true
    status=1
  fi
done
exit $status
