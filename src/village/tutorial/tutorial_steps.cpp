// The tutorial's step table.
#include "village/tutorial/tutorial_steps.h"

namespace village::tutorial {

namespace {

using S = Screen;

// The screens a step shows, at most two (the attackers count as one screen, shown by 8 and 9).
using Shown = std::array<Screen, 2>;
constexpr Screen kNone = Screen::count;

Shown shownBy(int step) {
  switch (step) {
    case 0:
      return {S::tela1, S::tela1a};
    case 1:
      return {S::tela1, S::tela1b};
    case 2:
      return {S::tela1, S::tela1c};
    case 3:
      return {S::tela2, kNone};
    case 4:
      return {S::tela3, kNone};
    case 5:
      return {S::chopdefense, kNone};
    case 6:
      return {S::tela4, kNone};
    case 7:
      return {S::tela5, kNone};
    // Step 9 keeps the attackers of step 8 on the field: a village reopened at step 9 shows
    // them again, so the step can still end.
    case 8:
    case 9:
      return {S::orcs, kNone};
    case 10:
      return {S::tela6, S::tela7a};
    case 11:
      return {S::tela6, S::tela7b};
    case 12:
      return {S::tela6, S::tela7c};
    case 15:
      return {S::tela8, kNone};
    case 16:
      return {S::tela9, kNone};
    case 17:
      return {S::tela10, kNone};
    case 18:
      return {S::tela11, kNone};
    case 19:
      return {S::tela12, kNone};
    case 20:
      return {S::tela13, kNone};
    case 21:
      return {S::tela14, kNone};
    case 22:
      return {S::tela15, kNone};
    case 23:
      return {S::tela16, kNone};
    case 24:
      return {S::tela17, kNone};
    case 25:
      return {S::tela18, kNone};
    case 26:
      return {S::tela19, kNone};
    case 27:
      return {S::tela20, kNone};
    case 28:
      return {S::tela21, kNone};
    default:
      return {};
  }
}

Music musicOf(int step) {
  if (step >= 0 && step <= 2) return Music::One;
  if (step >= 3 && step <= 9) return Music::Two;
  if (step >= 10 && step <= 12) return Music::None;
  if (step >= 15 && step <= 26) return Music::One;
  if (step == 27 || step == 28) return Music::Two;
  return Music::Keep;
}

}  // namespace

StepView stepView(int step) {
  StepView v;
  if (step == kFinished) return v;  // the village manager hides the whole tutorial
  v.screens.fill(Show::Off);
  // The welcome frame stays up through the introduction and is only taken down by 3 to 12;
  // the frame of steps 10 to 12 is never taken down by the pass, its first text only by 11.
  if (step < 3 || step > 12) v.screens[static_cast<int>(S::tela1)] = Show::Keep;
  v.screens[static_cast<int>(S::tela6)] = Show::Keep;
  if (step != 11) v.screens[static_cast<int>(S::tela7a)] = Show::Keep;
  for (Screen s : shownBy(step)) {
    if (s != kNone) v.screens[static_cast<int>(s)] = Show::On;
  }
  v.music = musicOf(step);
  return v;
}

}  // namespace village::tutorial
