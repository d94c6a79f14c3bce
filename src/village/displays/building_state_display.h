// The building-state displays: one per building, showing the construction scaffold or the
// finished model by "build"+id, switching the building component on or off, and showing the
// selection arrow while the building is selected. Five variants differ in what they drive:
//
//   ger_building      the gold mine's goldmine        on while built or upgrading above 0
//   gerbuildin3       the elixir collector's elixirmine   (the same rule)
//   gerbuilding4      the building's prefeitura       on only once complete
//   gerbuildingready  nothing                         reads the keys, sets the arrow
//   ger_building2     nothing                         as gerbuildingready; a never-built
//                                                     building is complete from its start
//
// `scriptgold` references the object carrying the driven component ("@." for the display's
// own object); a missing one leaves the switching undone.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"
#include "village/producers/prefeitura.h"
#include "village/producers/producer.h"

namespace village {

/// The shared design of the five displays.
class BuildingStateDisplay : public engine::Component {
 public:
  /// Building id.
  int tipo = 0;
  /// Copies of "build"+id and "nivel"+id.
  int build1 = 0;
  int nivel = 0;
  /// The scaled body (x scale 4.4 while selected), the selection arrow, the finished model
  /// and the construction scaffold.
  engine::ObjectRef base1, setaverde, pronto, progresso;

  /// x scale of the selected building's body.
  static constexpr float kSelectedScale = 4.4f;
  /// From this held amount on, a producer's arrow keeps its state.
  static constexpr float kHeldArrowLimit = 20.0f;

  void start() override;
  void update() override;
  /// Selects this building: "building" = id.
  void onMouseDown() override;

 protected:
  /// How the display treats the building component and the arrow.
  enum class Rule {
    Producer,  ///< on while built (or upgrading above level 0); arrow below 20 held
    Building,  ///< on only when complete; arrow every frame
    ArrowOnly  ///< reads the keys and sets the arrow
  };
  explicit BuildingStateDisplay(Rule rule) : rule_(rule) {}

  /// The driven building component, when this display drives one and it is set.
  virtual engine::Component* driven() const { return nullptr; }
  /// What the driven producer holds unclaimed; 0 when there is none.
  virtual float held() const { return 0.0f; }

  template <class T>
  static void reflectCommon(engine::Reflect<T>& r) {
    using D = BuildingStateDisplay;
    r.field("tipo", static_cast<int T::*>(&D::tipo))
        .field("base1", static_cast<engine::ObjectRef T::*>(&D::base1))
        .field("setaverde", static_cast<engine::ObjectRef T::*>(&D::setaverde))
        .field("pronto", static_cast<engine::ObjectRef T::*>(&D::pronto))
        .field("progresso", static_cast<engine::ObjectRef T::*>(&D::progresso));
  }

  void bindKeys();
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildKey_, nivelKey_, buildingKey_;

 private:
  void showParts(bool scaffold, bool model);
  void drive(bool on);
  /// The arrow shows exactly while the body has the selected scale.
  void arrowBySelection();
  void updateProducer();
  void updateBuilding();

  Rule rule_;
};

/// A display driving a producer (goldmine or elixirmine).
template <class ProducerType>
class ProducerStateDisplay : public BuildingStateDisplay {
 public:
  /// The driven producer.
  engine::Ref<ProducerType> scriptgold;

 protected:
  ProducerStateDisplay() : BuildingStateDisplay(Rule::Producer) {}
  engine::Component* driven() const override { return scriptgold.get(); }
  float held() const override {
    const ProducerType* p = scriptgold.get();
    return p ? p->heldAmount() : 0.0f;
  }
};

/// Drives the gold mine's `goldmine`.
class ger_building : public ProducerStateDisplay<goldmine> {
 public:
  static void reflect(engine::Reflect<ger_building>& r) {
    reflectCommon(r);
    r.field("scriptgold",
            static_cast<engine::Ref<goldmine> ger_building::*>(&ger_building::scriptgold));
  }
};

/// Drives the elixir collector's `elixirmine`.
class gerbuildin3 : public ProducerStateDisplay<elixirmine> {
 public:
  static void reflect(engine::Reflect<gerbuildin3>& r) {
    reflectCommon(r);
    r.field("scriptgold",
            static_cast<engine::Ref<elixirmine> gerbuildin3::*>(&gerbuildin3::scriptgold));
  }
};

/// Drives the building's `prefeitura`: off while it is built or upgraded.
class gerbuilding4 : public BuildingStateDisplay {
 public:
  /// The driven building component.
  engine::Ref<prefeitura> scriptgold;

  gerbuilding4() : BuildingStateDisplay(Rule::Building) {}
  static void reflect(engine::Reflect<gerbuilding4>& r) {
    reflectCommon(r);
    r.field("scriptgold", &gerbuilding4::scriptgold);
  }

 protected:
  engine::Component* driven() const override { return scriptgold.get(); }
};

/// Drives nothing: reads the keys and sets the arrow.
class gerbuildingready : public BuildingStateDisplay {
 public:
  /// Accepted for the same scene data as the other displays; nothing is driven.
  engine::ObjectRef scriptgold;

  gerbuildingready() : BuildingStateDisplay(Rule::ArrowOnly) {}
  static void reflect(engine::Reflect<gerbuildingready>& r) {
    reflectCommon(r);
    r.field("scriptgold", &gerbuildingready::scriptgold);
  }
};

/// As gerbuildingready, and a building that was never built is complete from its start.
class ger_building2 : public BuildingStateDisplay {
 public:
  /// Accepted for the same scene data as the other displays; nothing is driven.
  engine::ObjectRef scriptgold;

  ger_building2() : BuildingStateDisplay(Rule::ArrowOnly) {}
  /// build1 = "build"+id.
  void awake() override;
  /// "build"+id = 2 when build1 is 0.
  void start() override;
  static void reflect(engine::Reflect<ger_building2>& r) {
    reflectCommon(r);
    r.field("scriptgold", &ger_building2::scriptgold);
  }
};

}  // namespace village
