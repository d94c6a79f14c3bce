// procurarusuarios: the online opponent search: draws the opponent's name (out of the first
// 990 of `names`, or of the names table `namesTable` when the list is empty) and its victories
// when the online battle starts.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class procurarusuarios : public engine::Component {
 public:
  std::vector<std::string> names;  ///< opponent names set in the scene
  std::string namesTable;          ///< or a table of them (assets/tables/NAME.json, "names")
  std::string usuario;             ///< the opponent's name as read back every frame

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<procurarusuarios>& r) {
    r.field("names", &procurarusuarios::names)
        .field("namesTable", &procurarusuarios::namesTable)
        .field("usuario", &procurarusuarios::usuario);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kUser_;
};

}  // namespace battle
