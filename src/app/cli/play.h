// What `quillmoor` with no subcommand does: play the game.
#pragma once

namespace cli {

/// Plays the first scene in the default save directory. Until the window client exists this
/// is a headless run of 10 s of game time (into the village) that reports what happened.
int play();

}  // namespace cli
