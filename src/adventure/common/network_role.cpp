// The offline role used when no co-op frame provides one.
#include "adventure/common/network_role.h"

#include "engine/engine.h"

namespace adventure {

NetworkRole& networkRole(engine::Engine& engine) {
  static NetworkRole offline;
  if (auto* role = engine.findService<NetworkRole>()) return *role;
  return offline;
}

}  // namespace adventure
