// Registers the networked-prefab marker.
#include "adventure/common/network_prefab.h"

namespace adventure {

QUILL_COMPONENT(NetworkPrefab);

}  // namespace adventure
