// The values every component of a battle shares for the whole run: the result flags and kill
// counter, the deployment's army counts, tapped point, target marker and selection mode, the
// touch overlay's modes, the battle camera's speeds and the settings menu object.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/object_ref.h"

namespace engine {
class Engine;
}

namespace battle {

/// One per run (provided to the engine as a service), so two runs in one process never
/// share it. Only the resets the battle components do clear it; a scene load does not.
struct BattleState {
  // The battle manager's.
  int enemiesKilled = 0;       ///< opponent units killed (0 at battle start)
  bool gameOver = false;       ///< defeat or surrender
  bool victory = false;        ///< mission accomplished
  engine::ObjectRef StartMenu;  ///< the "Start panel" of the current battle
  // The deployment manager's.
  std::array<int, 12> tropa{};      ///< army of this battle by kind, lowered per placement
  glm::vec3 clickedPos{0.0f};       ///< point selected units were last sent to
  engine::ObjectRef target;         ///< the target marker "target"
  bool selectionMode = false;       ///< box selection instead of placement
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
};

/// Makes a fresh battle state and provides it to the engine; keep it alive as long as the
/// engine runs.
std::unique_ptr<BattleState> attachBattleState(engine::Engine& engine);

}  // namespace battle
