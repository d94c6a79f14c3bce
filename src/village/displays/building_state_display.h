// The building-state displays: one per building, showing the construction scaffold or the
// finished model by "build"+id, switching the building component on or off, and showing the
// selection arrow while the building is selected. Five variants differ in what they drive.
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

/// The shared design of ger_building, gerbuildin3, gerbuilding4, gerbuildingready and
/// ger_building2. `scriptgold` is the object carrying the driven building component (found
/// there by its registered type name); a missing one leaves that step undone.
class BuildingStateDisplay : public engine::Component {
 public:
  /// Building id.
  int tipo = 0;
  /// Copies of "build"+id and "nivel"+id.
  int build1 = 0;
  int nivel = 0;
  /// The scaled body (x scale 4.4 while selected), the selection arrow, the finished model,
  /// the construction scaffold, and the object with the driven building component.
  engine::ObjectRef base1, setaverde, pronto, progresso, scriptgold;

  /// x scale of the selected building's body.
  static constexpr float kSelectedScale = 4.4f;
  /// From this held amount on, a producer's arrow keeps its state (its bubble shows then).
  static constexpr float kHeldArrowLimit = 20.0f;

  void start() override;
  void update() override;
  /// Selects this building: "building" = id.
  void onMouseDown() override;

  /// The building component this display switches, if it drives one and finds it.
  engine::Component* driven();

 protected:
  /// How the display treats the building component and the arrow.
  enum class Rule {
    Producer,  ///< on while built (or upgrading above level 0); arrow below 20 held
    Building,  ///< on only when complete; arrow every frame
    ArrowOnly  ///< reads the keys and sets the arrow
  };
  BuildingStateDisplay(Rule rule, std::string_view drivenType)
      : rule_(rule), drivenType_(drivenType) {}

  template <class T>
  static void reflectFields(engine::Reflect<T>& r) {
    using D = BuildingStateDisplay;
    r.field("tipo", static_cast<int T::*>(&D::tipo))
        .field("base1", static_cast<engine::ObjectRef T::*>(&D::base1))
        .field("setaverde", static_cast<engine::ObjectRef T::*>(&D::setaverde))
        .field("pronto", static_cast<engine::ObjectRef T::*>(&D::pronto))
        .field("progresso", static_cast<engine::ObjectRef T::*>(&D::progresso))
        .field("scriptgold", static_cast<engine::ObjectRef T::*>(&D::scriptgold));
  }

  void bindKeys();
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildKey_, nivelKey_, buildingKey_;

 private:
  void showParts(bool scaffold, bool model);
  void drive(bool on);
  /// The arrow shows exactly while the body has the selected scale.
  void arrowBySelection();
  /// Below the limit, or when the producer cannot tell what it holds.
  bool producerHoldsLittle();

  Rule rule_;
  std::string_view drivenType_;
  engine::GameObject* drivenObject_ = nullptr;
  engine::Component* driven_ = nullptr;
};

/// Drives the gold mine's `goldmine`.
class ger_building : public BuildingStateDisplay {
 public:
  ger_building() : BuildingStateDisplay(Rule::Producer, "goldmine") {}
  static void reflect(engine::Reflect<ger_building>& r) { reflectFields(r); }
};

/// Drives the elixir collector's `elixirmine`.
class gerbuildin3 : public BuildingStateDisplay {
 public:
  gerbuildin3() : BuildingStateDisplay(Rule::Producer, "elixirmine") {}
  static void reflect(engine::Reflect<gerbuildin3>& r) { reflectFields(r); }
};

/// Drives the building's `prefeitura`: off while it is built or upgraded.
class gerbuilding4 : public BuildingStateDisplay {
 public:
  gerbuilding4() : BuildingStateDisplay(Rule::Building, "prefeitura") {}
  static void reflect(engine::Reflect<gerbuilding4>& r) { reflectFields(r); }
};

/// Drives nothing: reads the keys and sets the arrow.
class gerbuildingready : public BuildingStateDisplay {
 public:
  gerbuildingready() : BuildingStateDisplay(Rule::ArrowOnly, "") {}
  static void reflect(engine::Reflect<gerbuildingready>& r) { reflectFields(r); }
};

/// As gerbuildingready, and a building that was never built is complete from its start.
class ger_building2 : public BuildingStateDisplay {
 public:
  ger_building2() : BuildingStateDisplay(Rule::ArrowOnly, "") {}
  /// build1 = "build"+id.
  void awake() override;
  /// "build"+id = 2 when build1 is 0.
  void start() override;
  static void reflect(engine::Reflect<ger_building2>& r) { reflectFields(r); }
};

}  // namespace village
