// The values every component of a battle shares for the whole run: the result flags and kill
// counter, the deployment's army counts, tapped point, target marker and selection mode, the
// touch overlay's modes, the battle camera's speeds and the settings menu object.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "battle/state/tag_grid.h"
#include "engine/object_ref.h"

namespace engine {
class Engine;
}

namespace battle {

/// One per run (provided to the engine as a service), so two runs in one process never
/// share it. Only the resets the battle components do clear it; a scene load does not.
struct BattleState {
  // The battle manager's.
  int enemiesKilled = 0;        ///< opponent units killed (0 at battle start)
  bool gameOver = false;        ///< defeat or surrender
  bool victory = false;         ///< mission accomplished
  engine::ObjectRef StartMenu;  ///< the "Start panel" of the current battle
  // The deployment manager's.
  std::array<int, 12> tropa{};  ///< army of this battle by kind, lowered per placement
  glm::vec3 clickedPos{0.0f};   ///< point selected units were last sent to
  engine::ObjectRef target;     ///< the target marker "target"
  bool selectionMode = false;   ///< box selection instead of placement
  // The touch overlay's.
  bool camEnabled = true;
  bool deployMode = false;
  bool selectionModeMove = false;
  // The battle camera's (set by the settings menu; 0 until it has started in this run).
  float movespeed = 0.0f;
  float zoomSpeed = 0.0f;
  float mouseSensitivity = 0.0f;
  float clampAngle = 0.0f;
  engine::ObjectRef settingsMenu;  ///< "Settings menu content"

  // Finding the nearest unit or castle of a tag without scanning them all.
  TagGrid grid;
  /// Scan every object of the tag instead (the reference the benchmark compares with).
  bool naiveScan = false;
  /// Bumped whenever the battle creates or destroys a tagged object in the middle of a frame,
  /// so the grid's buckets are rebuilt for the next query.
  std::uint64_t changes = 0;
  /// The grid's build stamp: a new frame, or a change within it.
  std::uint64_t stamp(std::int64_t frame) const {
    return (static_cast<std::uint64_t>(frame) << 24) + (changes & 0xffffffu);
  }
};

/// Makes a fresh battle state and provides it to the engine; keep it alive as long as the
/// engine runs.
std::unique_ptr<BattleState> attachBattleState(engine::Engine& engine);

}  // namespace battle
