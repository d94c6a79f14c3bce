// Doors between adventure scenes: the local hero in the door's zone may enter, and the door of
// the same DoorID in the next scene is where the heroes arrive.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// A door: offers "Enter - " + DoorName while the local hero is within 3 units of it.
class Teleporter : public engine::Component {
 public:
  std::string DoorName;
  std::string SceneNameToGo;    ///< the scene behind the door
  std::string DoorID = "D1";    ///< arrivals come out at the door of this id
  glm::vec3 SpawnOffset{0.0f};  ///< where an arriving hero stands, from the door
  bool ShowGUI = true;          ///< draws the enter button
  std::string skin;
  bool entering = false;     ///< the local hero is at the door
  engine::ObjectRef player;  ///< that hero

  void update() override;
  void onGui(engine::Gui& gui) override;
  void onTriggerEnter(engine::Collider& other) override;

  /// Goes through the door: the level change to SceneNameToGo, arriving at DoorID.
  void Enter();

  static void reflect(engine::Reflect<Teleporter>& r) { reflectDoor(r); }
  /// The door's fields, shared by both kinds of door.
  template <class T>
  static void reflectDoor(engine::Reflect<T>& r) {
    r.template field<std::string>("DoorName", &T::DoorName)
        .template field<std::string>("SceneNameToGo", &T::SceneNameToGo)
        .template field<std::string>("DoorID", &T::DoorID)
        .template field<glm::vec3>("SpawnOffset", &T::SpawnOffset)
        .template field<bool>("ShowGUI", &T::ShowGUI)
        .template field<std::string>("skin", &T::skin)
        .template field<bool>("entering", &T::entering)
        .template field<engine::ObjectRef>("player", &T::player)
        .method("Enter", static_cast<void (T::*)()>(&T::Enter));
  }

 protected:
  /// Whether the door enters by itself while the hero is at it.
  virtual bool entersByItself() const { return false; }

 private:
  bool warned_ = false;
};

/// A door that enters by itself, without a button.
class TeleporterHitEnter : public Teleporter {
 public:
  static void reflect(engine::Reflect<TeleporterHitEnter>& r) { reflectDoor(r); }

 protected:
  bool entersByItself() const override { return true; }
};

}  // namespace adventure
