// Wrapped, aligned text on an ImGui draw list.
#include "app/desktop/ui_text.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace app::desktop {

TextAlign textAlignFromName(std::string_view name) {
  if (name == "left") return TextAlign::Left;
  if (name == "right") return TextAlign::Right;
  return TextAlign::Center;
}

void drawTextInBox(ImDrawList& list, ImFont* font, float size, float x, float y, float w, float h,
                   std::string_view text, unsigned rgba, TextAlign align, bool shadow) {
  if (text.empty() || !font || size <= 0.0f) return;
  // Word wrapping works from the baked size, so it needs this ratio: 18 px text on a 24 px font
  // gives 0.75.
  const float scale = size / font->FontSize;
  struct Line {
    const char* begin;
    const char* end;
  };
  std::vector<Line> lines;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (p < end) {
    const char* nl = std::find(p, end, '\n');
    const char* q = p;
    // Break each paragraph at the box's width.
    while (q < nl) {
      // A box without width turns wrapping off, and the paragraph stays one line.
      const char* brk = w > 0 ? font->CalcWordWrapPositionA(scale, q, nl, w) : nl;
      // Without this step q would not advance and the loop would never end.
      if (brk == q) brk = q + 1;  // a word wider than the box: at least one character
      lines.push_back({q, brk});
      q = brk;
      while (q < nl && *q == ' ') ++q;
    }
    // An empty paragraph still takes up a line, so a blank line between two words gives three
    // lines; a newline that ends the text adds none.
    if (nl == p) lines.push_back({p, p});
    p = nl < end ? nl + 1 : end;
  }
  const float lineHeight = size * 1.15f;
  // Text taller than the box spills out equally above and below: two 20 px lines take 46, so with
  // h = 20 top is y - 13.
  float top = y + (h - lineHeight * static_cast<float>(lines.size())) * 0.5f;
  const unsigned alpha = (rgba >> IM_COL32_A_SHIFT) & 0xff;
  // The shadow fades with the text, at 60% of its alpha: 255 gives 153.
  const unsigned shadowColour = IM_COL32(0, 0, 0, alpha * 3 / 5);
  const float off = std::max(1.0f, size / 18.0f);
  for (const Line& line : lines) {
    float width = font->CalcTextSizeA(size, 1e9f, 0.0f, line.begin, line.end).x;
    float left = align == TextAlign::Left    ? x
                 : align == TextAlign::Right ? x + w - width
                                             : x + (w - width) * 0.5f;
    if (shadow)
      list.AddText(font, size, {left + off, top + off}, shadowColour, line.begin, line.end);
    list.AddText(font, size, {left, top}, rgba, line.begin, line.end);
    top += lineHeight;
  }
}

}  // namespace app::desktop
