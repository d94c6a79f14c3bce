// temporizador: whole seconds left, rounded up, as "MM : SS".
#include "village/displays/temporizador.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/engine.h"
#include "village/common/labels.h"

namespace village {

// Each frame the time since the level loaded becomes a countdown, and the box is hidden once the
// limit is used up or was never positive.
QUILL_COMPONENT(temporizador);

void temporizador::update() {
  // With gameTimer 90 and 24.3 seconds elapsed, 65.7 rounds up to 66, shown as "01 : 06".
  const double left =
      std::ceil(static_cast<double>(gameTimer) - engine().time().timeSinceLevelLoad);
  if (gameTimer > 0.0f && left > 0.0) {
    const auto r = static_cast<long long>(left);
    seconds = static_cast<float>(r % 60);
    minutes = static_cast<float>(r / 60);
    remainingTime = fmt::format("{:02} : {:02}", r / 60, r % 60);
  } else {
    setShown(caixa, false);
    remainingTime = kOutText;
  }
  showText(tempotx, remainingTime);
}

}  // namespace village
