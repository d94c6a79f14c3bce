// ENet's one-time initialisation.
#include "platform/net/enet_init.h"

#include <enet/enet.h>

#include <cstdlib>

#include "engine/log.h"

namespace net {

// The static's initialiser runs once, on the first call; later calls return the stored result, so
// a failure isn't retried.
bool ensureEnet() {
  static const bool ready = [] {
    if (enet_initialize() != 0) {
      engine::log("net: ENet did not initialise");
      return false;
    }
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ready;
}

}  // namespace net
