// Colour markup in GUI texts: "<color=yellow>Ann : </color>hello" as runs of plain text, each
// with its colour. Only colour tags are read; any other "<...>" is shown as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace engine {

/// A stretch of text in one colour.
struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// The colour a name in a colour tag stands for: a colour name ("yellow", "gray", ...) or
/// "#rrggbb" / "#rrggbbaa"; nullopt for anything else.
std::optional<Color> markupColor(std::string_view name);

/// Splits `text` into runs. "<color=X>" starts colour X until its "</color>" (tags nest);
/// an unknown colour, an unmatched "</color>" and any other tag stay text; a tag left open
/// colours to the end. Runs are never empty and neighbours differ in colour.
std::vector<TextRun> parseMarkup(std::string_view text, Color base);

/// The text without its colour tags (what a player reads).
std::string stripMarkup(std::string_view text);

}  // namespace engine
