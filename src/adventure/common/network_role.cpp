// The offline role used when no co-op frame provides one.
#include "adventure/common/network_role.h"

#include "engine/engine.h"

namespace adventure {

NetworkRole& offlineRole() {
  static NetworkRole offline;
  return offline;
}

NetworkRole& networkRole(engine::Engine& engine) {
  if (auto* role = engine.findService<NetworkRole>()) return *role;
  return offlineRole();
}

}  // namespace adventure
