// The local games-service connection.
#include "platform/store/games_service.h"

#include "engine/log.h"

namespace platform {

bool GamesService::connect() {
  // The flag is only read here, so sign-in keeps failing until setSignInFails(false) or reset()
  // clears it.
  if (signInFails_) {
    engine::log("Games service: sign-in failed");
    return false;
  }
  connected_ = true;
  return true;
}

GamesService& localGamesService() {
  static GamesService service;
  return service;
}

}  // namespace platform
