// The online stores' fillers, registered as "saque" (gold) and "saque2" (elixir).
#include "battle/campaign/store_filler.h"

#include "engine/engine.h"

namespace battle {

template <class Fill>
engine::Random& StoreFiller<Fill>::randomSource() {
  return engine().random();
}

template class StoreFiller<GoldFill>;
template class StoreFiller<ElixirFill>;

QUILL_COMPONENT_AS(saque, "saque", saque);
QUILL_COMPONENT_AS(saque2, "saque2", saque2);

}  // namespace battle
