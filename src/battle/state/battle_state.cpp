// The run's battle state as an engine service.
#include "battle/state/battle_state.h"

#include "engine/engine.h"

namespace battle {

std::unique_ptr<BattleState> attachBattleState(engine::Engine& engine) {
  auto state = std::make_unique<BattleState>();
  engine.provide<BattleState>(*state);
  return state;
}

}  // namespace battle
