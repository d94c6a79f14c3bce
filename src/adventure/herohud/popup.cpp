// The pop-up's box.
#include "adventure/herohud/popup.h"

#include "engine/gui.h"

namespace adventure {

// Shows one message in a centred box: ShowPopup stores the text and sets Active, onGui draws while
// that is set, and the Close button clears it.
QUILL_COMPONENT(Popup);

void Popup::reflect(engine::Reflect<Popup>& r) {
  r.field("skin", &Popup::skin)
      .field("bg", &Popup::bg)
      .field("Text", &Popup::Text)
      .field("Active", &Popup::Active)
      .method("ShowPopup", &Popup::ShowPopup);
}

void Popup::ShowPopup(const std::string& text) {
  Text = text;
  Active = true;
}

void Popup::onGui(engine::Gui& gui) {
  if (!Active) return;
  gui.setSkin(skin);
  gui.beginLayer(engine::GuiBand::Top);  // above everything, the screen's windows too
  const float w = gui.screenWidth(), h = gui.screenHeight();
  if (!bg.empty()) gui.drawTexture({0, 0, w, h}, bg);
  // Half the box's 400 x 300 is taken off the screen's centre: 1280 x 720 gives 440, 210.
  const float x = w / 2 - 200, y = h / 2 - 150;
  gui.box({x, y, 400, 300}, "");
  gui.setColor({0.0f, 0.0f, 0.0f, 1.0f});
  gui.setLabelStyle(20, true);
  gui.label({x + 20, y + 20, 360, 200}, Text);
  // Label style and colour are put back before the button, which would otherwise be tinted black.
  gui.setLabelStyle(16, false);
  gui.setColor({1.0f, 1.0f, 1.0f, 1.0f});
  if (gui.button({x + 135, y + 240, 130, 40}, "Close")) Active = false;
  gui.endLayer();
}

}  // namespace adventure
