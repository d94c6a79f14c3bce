// Networked objects as scene objects: instantiateWithId with the view id, destroy by id.
#include "platform/net/net_frame_system.h"

#include "engine/log.h"

namespace net {

static_assert(kFirstViewId == engine::kFirstNetworkId, "view ids are engine network ids");

void bindToScene(NetService& service, engine::Engine& engine) {
  service.handlers().instantiate = [&engine](const Instantiation& made) {
    if (!engine.scene().instantiateWithId(made.prefab, made.view, made.position, made.rotation))
      engine::log("net: could not create " + made.prefab);
  };
  service.handlers().destroy = [&engine](ViewId view) {
    if (engine::GameObject* object = engine.scene().findById(view)) engine.scene().destroy(*object);
  };
}

}  // namespace net
