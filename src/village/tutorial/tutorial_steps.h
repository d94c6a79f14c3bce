// The tutorial's step table: which screens each step shows, which it hides, and its music.
#pragma once

#include <array>
#include <cstdint>

namespace village::tutorial {

/// The screens (and the attackers) the sequencer shows and hides, in its field order.
enum class Screen : std::uint8_t {
  tela1,
  tela1a,
  tela1b,
  tela1c,
  tela2,
  tela3,
  chopdefense,
  tela4,
  orcs,
  tela5,
  tela6,
  tela7a,
  tela7b,
  tela7c,
  tela8,
  tela9,
  tela10,
  tela11,
  tela12,
  tela13,
  tela14,
  tela15,
  tela16,
  tela17,
  tela18,
  tela19,
  tela20,
  tela21,
  count
};
inline constexpr int kScreenCount = static_cast<int>(Screen::count);

/// What a step does with a screen this frame.
enum class Show : std::uint8_t { Keep, On, Off };

/// What a step does with the two tutorial music players.
enum class Music : std::uint8_t {
  Keep,  ///< leaves both as they are
  One,   ///< `musica1` on, `musica2` off
  Two,   ///< `musica2` on, `musica1` off
  None,  ///< both off
};

/// The view of one step: every screen's state and the music.
struct StepView {
  std::array<Show, kScreenCount> screens{};
  Music music = Music::Keep;

  Show operator[](Screen s) const { return screens[static_cast<int>(s)]; }
};

/// The first and last step and the ones that move by themselves.
inline constexpr int kAttackersStep = 8;   ///< shows the attackers and moves to 9 at once
inline constexpr int kAttackersFight = 9;  ///< ends when both attackers are destroyed
inline constexpr int kAfterAttackers = 10;
inline constexpr int kBattleStep = 12;      ///< leads into the tutorial battle
inline constexpr int kBackFromBattle = 15;  ///< written by the tutorial battle
inline constexpr int kTrainingStep = 26;    ///< ends when the army reaches kTrainedArmy
inline constexpr int kTrainedArmy = 18;
inline constexpr int kSecondBattleStep = 28;  ///< leads into the second tutorial battle
inline constexpr int kFinished = 30;
inline constexpr int kCannonBought = 6;  ///< the step `chama7` (the cannon purchase) writes

/// The view of `step` in the per-frame pass (steps without a row show nothing of their own).
StepView stepView(int step);

}  // namespace village::tutorial
