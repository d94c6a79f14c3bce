// The one place controllers ask whether they run offline or as the game's server.
#pragma once

namespace adventure {

/// True while no co-op session runs: every controller acts locally. The co-op frame replaces
/// this check once networked games exist; until then the networked branches never run.
inline bool netOffline() {
  return true;
}
/// True on the server of a co-op session.
inline bool netServer() {
  return false;
}

}  // namespace adventure
