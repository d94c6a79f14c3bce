// TutorialPurchase: the purchase and its restoration in a village the first scene reset.
#include "village/tutorial/tutorial_purchase.h"

#include <algorithm>

#include "state/save_keys.h"
#include "village/common/sound.h"
#include "village/tutorial/tutorial_steps.h"

namespace village {

// Counts purchases under one prefs key and charges their price to another, either on a call to
// comprar() or at scene start, when the saved step implies a purchase that the count lacks.
QUILL_COMPONENT(TutorialPurchase);

void TutorialPurchase::start() {
  auto& prefs = service<platform::PrefsStore>();
  const int step = prefs.getInt(state::SaveKeys::tutorial1);
  if (step < depois || step >= tutorial::kFinished || contagem.empty()) return;
  // A count above zero leaves nothing to restore, so a second scene start does not charge again.
  if (prefs.getInt(contagem) > 0) return;
  prefs.setInt(contagem, 1);
  pay();
  if (!construcao.empty() && prefs.getInt(construcao) == 0) prefs.setInt(construcao, 1);
}

void TutorialPurchase::pay() {
  if (carteira.empty()) return;
  auto& prefs = service<platform::PrefsStore>();
  // A purse of 50 and a price of 80 leave 0.
  prefs.setInt(carteira, std::max(0, prefs.getInt(carteira) - preco));
}

void TutorialPurchase::comprar() {
  if (contagem.empty()) return;
  auto& prefs = service<platform::PrefsStore>();
  prefs.setInt(contagem, prefs.getInt(contagem) + 1);
  pay();
  playSound(som);
}

}  // namespace village
