// The platform's games-service connection (sign-in for achievements and leaderboards),
// simulated locally: connecting always works unless a test says otherwise.
#pragma once

namespace platform {

/// A games-service session that the player connects and disconnects by hand.
class GamesService {
 public:
  /// Signs in; false (and still disconnected) while sign-in is made to fail.
  bool connect();
  void disconnect() { connected_ = false; }
  bool connected() const { return connected_; }
  /// Makes the next sign-ins fail (tests and scripts).
  void setSignInFails(bool fails) { signInFails_ = fails; }
  /// Disconnected, sign-in working.
  void reset() { connected_ = signInFails_ = false; }

 private:
  bool connected_ = false;
  bool signInFails_ = false;
};

/// The games service of this process.
GamesService& localGamesService();

}  // namespace platform
