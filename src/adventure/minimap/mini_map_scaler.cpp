// The minimap's place on screen.
#include "adventure/minimap/mini_map_scaler.h"

#include "engine/engine.h"

namespace adventure {

QUILL_COMPONENT(MiniMapScaler);

void MiniMapScaler::reflect(engine::Reflect<MiniMapScaler>& r) {
  r.field("MiniMapCamera", &MiniMapScaler::MiniMapCamera)
      .field("Size", &MiniMapScaler::Size)
      .field("Skin", &MiniMapScaler::Skin);
}

void MiniMapScaler::awake() {
  if (!MiniMapCamera) {
    if (auto* own = gameObject().getComponent<engine::Camera>()) MiniMapCamera = own;
  }
}

void MiniMapScaler::update() {
  if (!MiniMapCamera) awake();
  if (!MiniMapCamera) return;
  // The camera's rectangle counts from the bottom of the screen; Size counts from the top.
  const float h = static_cast<float>(engine().screenHeight());
  MiniMapCamera->pixelRect = {10.0f, h - Size.y - Size.h, Size.w, Size.h};
}

}  // namespace adventure

namespace adventure {

void MiniMapScaler::onGui(engine::Gui& gui) {
  if (!MiniMapCamera || !MiniMapCamera->isActiveAndEnabled()) return;
  // A light frame round the map keeps its edge apart from the scene behind it.
  constexpr float kFrame = 2.0f;
  const engine::GuiRect r = screenRect();
  gui.setSkin(Skin);
  gui.setColor({0.92f, 0.9f, 0.8f, 0.95f});
  gui.drawTexture({r.x - kFrame, r.y - kFrame, r.w + 2 * kFrame, kFrame}, "");
  gui.drawTexture({r.x - kFrame, r.y + r.h, r.w + 2 * kFrame, kFrame}, "");
  gui.drawTexture({r.x - kFrame, r.y, kFrame, r.h}, "");
  gui.drawTexture({r.x + r.w, r.y, kFrame, r.h}, "");
  gui.setColor({1, 1, 1, 1});
  gui.setSkin("");
}

}  // namespace adventure
