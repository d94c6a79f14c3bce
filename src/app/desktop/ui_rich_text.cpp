// Laying out coloured runs line by line, breaking at spaces across run boundaries.
#include "app/desktop/ui_rich_text.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>

#include "app/desktop/imgui_colour.h"

namespace app::desktop {

namespace {

struct Piece {
  std::string_view text;
  engine::Color color;
  float x;
};
using RichLine = std::vector<Piece>;

// Words (a word with its trailing spaces) of each run placed on lines no wider than `w`.
std::vector<RichLine> layOut(ImFont* font, float size, float w,
                             const std::vector<engine::TextRun>& runs) {
  std::vector<RichLine> lines(1);
  float x = 0;
  auto width = [&](std::string_view s) {
    return font->CalcTextSizeA(size, 1e9f, 0.0f, s.data(), s.data() + s.size()).x;
  };
  for (const engine::TextRun& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        lines.emplace_back();
        x = 0;
        rest.remove_prefix(1);
        continue;
      }
      // The next word and the spaces after it, up to a line break.
      std::size_t end = 0;
      while (end < rest.size() && rest[end] != ' ' && rest[end] != '\n') ++end;
      while (end < rest.size() && rest[end] == ' ') ++end;
      std::string_view word = rest.substr(0, end);
      float ww = width(word);
      if (x > 0 && x + ww > w && word.front() != ' ') {
        lines.emplace_back();
        x = 0;
      }
      lines.back().push_back({word, run.color, x});
      x += ww;
      rest.remove_prefix(end);
    }
  }
  return lines;
}

}  // namespace

void drawRunsBottomLeft(ImDrawList& list, ImFont* font, float size, float x, float y, float w,
                        float h, const std::vector<engine::TextRun>& runs, float alpha) {
  if (runs.empty() || !font || size <= 0.0f) return;
  const std::vector<RichLine> lines = layOut(font, size, w, runs);
  const float lineHeight = size * 1.15f, off = std::max(1.0f, size / 18.0f);
  list.PushClipRect({x, y}, {x + w + off, y + h + off}, true);
  float top = y + h - lineHeight * static_cast<float>(lines.size());
  for (const RichLine& line : lines) {
    if (top + lineHeight > y)  // wholly or partly in the box
      for (const Piece& p : line) {
        const char* b = p.text.data();
        const char* e = b + p.text.size();
        list.AddText(font, size, {x + p.x + off, top + off},
                     IM_COL32(0, 0, 0, static_cast<int>(150 * alpha * p.color.a)), b, e);
        list.AddText(font, size, {x + p.x, top}, packed(p.color, alpha), b, e);
      }
    top += lineHeight;
  }
  list.PopClipRect();
}

}  // namespace app::desktop
