// The save keys every upgradable building reads each frame, interned once.
#pragma once

#include "platform/prefs/prefs_store.h"

namespace village {

/// A building's own keys (suffixed with its id), the two currencies and the selection.
struct BuildingKeys {
  platform::PrefKey nivel;          ///< "nivel"+id: the level
  platform::PrefKey build;          ///< "build"+id: the construction state
  platform::PrefKey construindo;    ///< "construindo"+id: the builder slot working on it
  platform::PrefKey custoevolucao;  ///< "custoevolucao"+id: the price of the next upgrade
  platform::PrefKey moeda;          ///< "moeda": gold
  platform::PrefKey elixir;         ///< "elixir"
  platform::PrefKey building;       ///< "building": the building touched last

  void intern(platform::PrefsStore& prefs, int id);
};

}  // namespace village
