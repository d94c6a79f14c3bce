// Writing a level-table row to the save.
#include "village/producers/level_table.h"

#include "state/save_keys.h"

namespace village {

void LevelRowKeys::intern(platform::PrefsStore& prefs, int id) {
  hitpoint = state::SaveKeys::hitpoint.intern(prefs, id);
  custoevolucao = state::SaveKeys::custoevolucao.intern(prefs, id);
  tempobuild = state::SaveKeys::tempobuild.intern(prefs, id);
}

// An empty cell leaves the earlier value in the save; a category 20 row, for example, writes just
// its price and duration.
void writeLevelRow(platform::PrefsStore& prefs, const LevelRowKeys& keys, const LevelRow& row) {
  if (row.capacity && keys.capacity.valid()) prefs.setInt(keys.capacity, *row.capacity);
  if (row.hitpoint) prefs.setInt(keys.hitpoint, *row.hitpoint);
  prefs.setInt(keys.custoevolucao, row.custoevolucao);
  // Whole seconds stay exact as a float below 2^24; the longest prefeitura duration is 1'209'600.
  prefs.setFloat(keys.tempobuild, static_cast<float>(row.tempobuild));
}

}  // namespace village
