// The data of a state-machine animator: parameters, states playing clips, transitions with
// conditions, exit times and cross-fade durations, and the default state (one layer).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace engine {

enum class ParamType { Bool, Int, Float, Trigger };

struct AnimatorParam {
  std::string name;
  int id = 0;  ///< Animator::stringToHash(name)
  ParamType type = ParamType::Bool;
  float defaultValue = 0.0f;
};

/// How a condition compares its parameter: bool true/false, numbers against a threshold,
/// or a trigger that is set.
enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct AnimatorCondition {
  int param = -1;  ///< index into the controller's parameters
  ConditionMode mode = ConditionMode::True;
  float threshold = 0.0f;
};

struct AnimatorStateDef {
  std::string name;
  std::string tag;
  std::string clipName;
  std::shared_ptr<const Clip> clip;
  float speed = 1.0f;
  bool loop = true;  ///< false: the state holds its last frame
};

struct AnimatorTransition {
  int from = -1;  ///< state index; -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  ///< normalised time of the source state
  float duration = 0.0f;  ///< seconds of cross-fade
};

struct AnimatorController {
  std::string name;
  std::shared_ptr<const ClipSet> clips;
  std::vector<AnimatorParam> params;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int stateIndex(std::string_view stateName) const;
  int paramIndex(std::string_view paramName) const;
  int paramIndexById(int id) const;
};

}  // namespace engine
