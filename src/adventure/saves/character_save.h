// One entry of the character screen's hero list.
#pragma once

#include <string>

namespace adventure {

/// A listed hero: its name, level and class index as saved.
struct CharacterSave {
  std::string Name;
  int Level = 0;
  int CharacterBaseIndex = 0;  ///< class index
};

}  // namespace adventure
