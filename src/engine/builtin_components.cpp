// Registers the engine's own components (UI widgets, labels, camera, shapes, light,
// particles) so scene data can use them, most through a short object-level key ("text": {...}).
#include "engine/camera.h"
#include "engine/data/registry.h"
#include "engine/fx/particle_system.h"
#include "engine/shape.h"
#include "engine/ui.h"

namespace engine {

namespace {

// Describes the engine's own components to the component registry, so that scene data can name
// their fields and operations. Each reflect function binds text names to C++ members of one type,
// and registerBuiltinComponents() pairs that function with the type's registered name. The
// functions hold no state and run no component code themselves; the registry is the only thing
// changed. A new component needs an add() call at the end, plus a reflect function if scene data
// is to set its fields.
void reflectRect(Reflect<UiRect>& r) {
  r.field("anchor", &UiRect::anchor)
      .field("pivot", &UiRect::pivot)
      .field("position", &UiRect::position)
      .field("size", &UiRect::size)
      .objectKey("rect");
}
void reflectText(Reflect<UiText>& r) {
  r.field("text", &UiText::text)
      .field("color", &UiText::color)
      .field("fontSize", &UiText::fontSize)
      .field("align", &UiText::align)
      .objectKey("text");
}
void reflectImage(Reflect<UiImage>& r) {
  r.field("color", &UiImage::color)
      .field("fillAmount", &UiImage::fillAmount)
      .field("sprite", &UiImage::sprite)
      .objectKey("image");
}
void reflectSlider(Reflect<UiSlider>& r) {
  r.field("minValue", &UiSlider::minValue)
      .field("maxValue", &UiSlider::maxValue)
      .field("value", &UiSlider::value)
      .field("color", &UiSlider::color)
      .objectKey("slider");
}
void reflectButton(Reflect<UiButton>& r) {
  // Scene data calls the operation "press" while the C++ method is click(), so a search for one
  // name does not find the other.
  r.field("interactable", &UiButton::interactable)
      .field("onClick", &UiButton::onClick)
      .field("label", &UiButton::label)
      .field("color", &UiButton::color)
      .objectKey("button")
      .method("press", &UiButton::click);
}
void reflectDropdown(Reflect<UiDropdown>& r) {
  r.field("options", &UiDropdown::options)
      .field("value", &UiDropdown::value)
      .field("onValueChanged", &UiDropdown::onValueChanged)
      .method("select", &UiDropdown::select)
      .objectKey("dropdown");
}
void reflectTextMesh(Reflect<TextMesh>& r) {
  // The key "textMesh" keeps this component apart from UiText, which already uses "text"; both
  // have a field named "text" inside.
  r.field("text", &TextMesh::text)
      .field("color", &TextMesh::color)
      .field("characterSize", &TextMesh::characterSize)
      .objectKey("textMesh");
}
void reflectCamera(Reflect<Camera>& r) {
  // Several of these are plain numbers with a rule behind them: fieldOfView is vertical and in
  // degrees, and cullingMask has one bit per layer, so 5 (binary 101) shows layers 0 and 2. A
  // pixelRect with no width or height means the whole screen.
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask)
      .field("pixelRect", &Camera::pixelRect)
      .field("depth", &Camera::depth)
      .objectKey("camera");
}
void reflectShape(Reflect<Shape>& r) {
  r.field("mesh", &Shape::mesh)
      .field("size", &Shape::size)
      .field("offset", &Shape::offset)
      .field("color", &Shape::color)
      .objectKey("shape");
}
void reflectLight(Reflect<Light>& r) {
  r.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .objectKey("light");
}

}  // namespace

void registerBuiltinComponents(ComponentRegistry& registry) {
  registry.add<UiRect>("UiRect", &reflectRect);
  registry.add<UiText>("UiText", &reflectText);
  registry.add<UiImage>("UiImage", &reflectImage);
  registry.add<UiSlider>("UiSlider", &reflectSlider);
  registry.add<UiButton>("UiButton", &reflectButton);
  registry.add<UiDropdown>("UiDropdown", &reflectDropdown);
  registry.add<TextMesh>("TextMesh", &reflectTextMesh);
  registry.add<Camera>("Camera", &reflectCamera);
  registry.add<Shape>("Shape", &reflectShape);
  registry.add<Light>("Light", &reflectLight);
  // Added without a reflect function, so this file gives it no fields and no object-level key.
  registry.add<fx::ParticleSystem>("ParticleSystem");
}

}  // namespace engine
