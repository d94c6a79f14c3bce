// Reading colour markup into coloured runs.
#include "engine/text_markup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// Splits text with colour tags into runs that each have one colour. parseMarkup scans from left to
// right with a stack of open colours: an opening tag whose value markupColor resolves pushes one,
// a closing tag pops one, and the text between goes through append in the top colour, or the base
// colour when the stack is empty. Anything not accepted as a tag stays in the output as typed.
// stripMarkup runs the same parse and keeps only the text, so both agree on what a tag is.
struct NamedColor {
  std::string_view name;
  const char* hex;
};

// The colour names chat and labels use.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", "#00ffff"},    {"black", "#000000"},     {"blue", "#0000ff"},
    {"brown", "#a52a2a"},   {"cyan", "#00ffff"},      {"darkblue", "#0000a0"},
    {"fuchsia", "#ff00ff"}, {"green", "#008000"},     {"grey", "#808080"},
    {"gray", "#808080"},    {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
    {"magenta", "#ff00ff"}, {"maroon", "#800000"},    {"navy", "#000080"},
    {"olive", "#808000"},   {"orange", "#ffa500"},    {"purple", "#800080"},
    {"red", "#ff0000"},     {"silver", "#c0c0c0"},    {"teal", "#008080"},
    {"white", "#ffffff"},   {"yellow", "#ffff00"},
}};

// Deeper nesting than this is text: a hostile line cannot grow the stack without bound.
constexpr std::size_t kMaxDepth = 16;
constexpr std::string_view kOpen = "<color=", kClose = "</color>";

// `prefix` must already be lower case, since only `text` is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void append(std::vector<TextRun>& runs, std::string_view text, Color c) {
  if (text.empty()) return;
  // Equal neighbours merge: "a<color=red></color>b" gives the single run "ab".
  if (!runs.empty() && runs.back().color == c)
    runs.back().text += text;
  else
    runs.push_back({std::string(text), c});
}

}  // namespace

std::optional<Color> markupColor(std::string_view name) {
  // Quotes around the value are allowed: <color="red">.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  if (!name.empty() && name[0] == '#') return Color::parseHex(name);
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedColor& n : kNamedColors)
    if (n.name == lower) return Color::parseHex(n.hex);
  return std::nullopt;
}

std::vector<TextRun> parseMarkup(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  // `plainFrom` is the start of the text not yet emitted; it stays put when a '<' is rejected, so
  // that character lands in the next run.
  std::size_t plainFrom = 0, i = 0;
  auto current = [&] { return stack.empty() ? base : stack.back(); };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    std::size_t tagLength = 0;
    std::optional<Color> opened;
    bool closes = false;
    if (startsWithNoCase(rest, kClose) && !stack.empty()) {
      tagLength = kClose.size();
      closes = true;
    } else if (startsWithNoCase(rest, kOpen) && stack.size() < kMaxDepth) {
      const std::size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        opened = markupColor(rest.substr(kOpen.size(), end - kOpen.size()));
        // For "<color=red>hi" `end` is 10, so 11 characters are skipped; an unresolved colour
        // leaves 0 and the tag remains text.
        if (opened) tagLength = end + 1;
      }
    }
    if (tagLength == 0) {  // not a tag this parser reads: plain text
      ++i;
      continue;
    }
    // Must come before the push or pop, because current() reads the top of the stack.
    append(runs, text.substr(plainFrom, i - plainFrom), current());
    if (closes)
      stack.pop_back();
    else
      stack.push_back(*opened);
    i += tagLength;
    plainFrom = i;
  }
  // A colour still open here simply runs to the end of the text.
  append(runs, text.substr(plainFrom), current());
  return runs;
}

std::string stripMarkup(std::string_view text) {
  std::string plain;
  for (const TextRun& r : parseMarkup(text, Color{})) plain += r.text;
  return plain;
}

}  // namespace engine
