// The text forms of a hero save.
#include "adventure/saves/save_format.h"

#include <charconv>

namespace adventure {

// Converts a hero save between text and lists, and edits the hero list. Every reader builds on
// splitPieces, which gives one piece more than there are separators, so text ending in a separator
// yields a last empty piece that callers must expect. The bag's indices and counts are separate
// texts paired by position, so indexList and countList must be given the same stacks. readItems
// undoes the writers and counts what it cannot use.
std::vector<std::string> splitPieces(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string heroSuffix(std::string_view name, std::string_view prefix) {
  std::string s = "_";
  s.append(name).append(prefix);
  return s;
}

std::vector<std::string> heroNames(std::string_view list) {
  std::vector<std::string> names;
  for (auto& piece : splitPieces(list, '|'))
    if (!piece.empty()) names.push_back(std::move(piece));
  return names;
}

// Pass an `out` that does not back `list` or `name`, because it is cleared before they are last
// read. Removing "Ann" from "Ann|Bob|Ann|" gives "Bob|Ann|"; when nothing matches, `out` is the
// list unchanged.
bool removeHeroName(std::string_view list, std::string_view name, std::string& out) {
  auto pieces = splitPieces(list, '|');
  bool found = false;
  out.clear();
  for (const auto& piece : pieces) {
    if (!found && piece == name) {
      found = true;  // only the first match goes, as a duplicate in a hand-edited list would
      continue;
    }
    if (!piece.empty()) out += piece + "|";
  }
  if (!found) out = std::string(list);
  return found;
}

std::string heroNameProblem(std::string_view list, std::string_view name) {
  // Tested first because splitting the list yields an empty piece, which would otherwise report an
  // empty name as already existing.
  if (name.empty()) return "Enter a name for your hero";
  if (name.find('|') != std::string_view::npos) return "A name cannot contain |";
  for (const auto& piece : splitPieces(list, '|'))
    if (piece == name) return "A hero named " + std::string(name) + " already exists";
  return "";
}

std::string indexList(const std::vector<SavedStack>& stacks) {
  std::string s;
  for (const auto& st : stacks) s += std::to_string(st.index) + ",";
  return s;
}

std::string countList(const std::vector<SavedStack>& stacks) {
  std::string s;
  for (const auto& st : stacks) s += std::to_string(st.num) + ",";
  return s;
}

std::string wornList(const std::vector<SavedStack>& points) {
  // The "%" is written even with no points, and readItems needs it to treat the save as
  // restorable.
  std::string s = indexList(points) + "%";
  for (const auto& p : points) s += p.active ? "True," : "False,";
  return s;
}

bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Text such as "12x" stops early and fails here, yet `out` already holds 12, so use `out` only
  // after true.
  return ec == std::errc() && ptr == end;
}

SavedItems readItems(std::string_view indices, std::string_view counts, std::string_view worn) {
  SavedItems items;
  const std::size_t pct = worn.find('%');
  if (pct == std::string_view::npos) return items;
  items.hasWorn = true;
  // Empty pieces (the trailing ",") are no entries; a count is taken at the same position.
  auto idx = splitPieces(indices, ',');
  auto num = splitPieces(counts, ',');
  for (std::size_t i = 0; i < idx.size(); ++i) {
    if (idx[i].empty()) {
      if (i < num.size() && !num[i].empty()) ++items.skipped;  // a count without its item
      continue;
    }
    SavedStack st;
    // Either half failing drops the whole stack: "1,x,4," with "1,2,3," gives (1,1) and (4,3),
    // with one skipped.
    if (i >= num.size() || !parseInt(idx[i], st.index) || !parseInt(num[i], st.num)) {
      ++items.skipped;
      continue;
    }
    st.active = true;
    items.bag.push_back(st);
  }
  // Starts where the first loop ended, so no count is tallied twice.
  for (std::size_t i = idx.size(); i < num.size(); ++i)
    if (!num[i].empty()) ++items.skipped;  // a count without its item
  auto wIdx = splitPieces(worn.substr(0, pct), ',');
  auto wFlag = splitPieces(worn.substr(pct + 1), ',');
  for (std::size_t i = 0; i < wIdx.size(); ++i) {
    SavedStack p;
    if (wIdx[i].empty()) {
      // The trailing comma's piece; any other empty position keeps its place unworn.
      if (i + 1 < wIdx.size()) items.worn.push_back(p);
      continue;
    }
    const bool flagOk = i < wFlag.size() && (wFlag[i] == "True" || wFlag[i] == "False");
    // Position is the attachment point: "1,x,3,%True,True,True," leaves the second point unworn
    // and 3 still third.
    if (!parseInt(wIdx[i], p.index) || !flagOk) {
      ++items.skipped;
      items.worn.push_back(SavedStack{});  // keeps the later points at their positions
      continue;
    }
    p.active = wFlag[i] == "True";
    items.worn.push_back(p);
  }
  return items;
}

}  // namespace adventure
