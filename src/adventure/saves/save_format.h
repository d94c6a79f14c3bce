// The text forms of a hero save: the hero list "Ann|Bob|", the bag lists "1,2,4," / "1,1,3,",
// the worn entries "1,0,0,%True,False,False,", and the checks a new hero's name must pass.
// Reading never throws: a piece that is not a number, or has no partner at the same position,
// is skipped and counted, so one damaged save cannot stop a load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace adventure {

/// Splits at `sep` keeping empty pieces ("Ann|" gives "Ann" and "").
std::vector<std::string> splitPieces(std::string_view text, char sep);
/// The per-hero key suffix: "_" + name + prefix.
std::string heroSuffix(std::string_view name, std::string_view prefix);

/// The hero list's names, in creation order (empty pieces dropped).
std::vector<std::string> heroNames(std::string_view list);
/// The list without `name` (each remaining name followed by "|"); false when it is absent.
bool removeHeroName(std::string_view list, std::string_view name, std::string& out);

/// Why a new hero's name cannot be used, or "" when it can: an empty name, one that holds the
/// list's separator "|", or one already in the list.
std::string heroNameProblem(std::string_view list, std::string_view name);

/// One bag stack or worn entry as saved.
struct SavedStack {
  int index = 0;
  int num = 0;
  bool active = false;
};

/// The bag and worn entries read from a save, with what had to be skipped.
struct SavedItems {
  std::vector<SavedStack> bag;   ///< stacks in bag order
  std::vector<SavedStack> worn;  ///< one per attachment point position found in the text
  bool hasWorn = false;          ///< the worn text holds "%" (the lists are restored)
  int skipped = 0;               ///< pieces that were not numbers or had no partner
};

/// "1,2,4," for the indices of `stacks`, and "1,1,3," for their counts.
std::string indexList(const std::vector<SavedStack>& stacks);
std::string countList(const std::vector<SavedStack>& stacks);
/// "1,0,0,%True,False,False,": every attachment point's index, then its worn flag.
std::string wornList(const std::vector<SavedStack>& points);

/// Reads the three texts of a save (a missing key reads "").
SavedItems readItems(std::string_view indices, std::string_view counts, std::string_view worn);

/// An integer written in decimal with nothing else; false otherwise.
bool parseInt(std::string_view text, int& out);

}  // namespace adventure
