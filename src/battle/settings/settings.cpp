// The battle's settings menu.
#include "battle/settings/settings.h"

#include <cmath>

#include "battle/state/battle_state.h"
#include "engine/audio/audio_service.h"
#include "engine/engine.h"
#include "engine/shape.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

// Keeps graphics, sound and camera settings in step across three places: the stored preferences,
// the live engine or BattleState values, and the menu's controls. start() fills the preferences
// from the scene's present values when needed, then loads them into the other two. Later changes
// arrive through the setters, which update the live value and the preference together. Sliders are
// also polled in update() against seen_, so code that moves a slider itself must refresh its seen_
// entry or the move counts as a drag.
QUILL_COMPONENT(Settings);

using state::SaveKeys;

namespace {
// The watched sliders, in the order of seen_.
enum Slider { kBrightness, kVolume, kShadowDistance, kMove, kZoom, kSensitivity, kClamp };
}  // namespace

void Settings::reflect(engine::Reflect<Settings>& r) {
  r.field("forceDefaults", &Settings::forceDefaults)
      .field("multiplayer", &Settings::multiplayer)
      .field("qualityDropdown", &Settings::qualityDropdown)
      .field("antiAliasingDropdown", &Settings::antiAliasingDropdown)
      .field("VsyncDropdown", &Settings::VsyncDropdown)
      .field("textureQualityDropdown", &Settings::textureQualityDropdown)
      .field("blendWeightsDropdown", &Settings::blendWeightsDropdown)
      .field("anisotropicFilteringDropdown", &Settings::anisotropicFilteringDropdown)
      .field("shadowCascadesDropdown", &Settings::shadowCascadesDropdown)
      .field("shadowProjectionDropdown", &Settings::shadowProjectionDropdown)
      .field("brightnessSlider", &Settings::brightnessSlider)
      .field("volumeSlider", &Settings::volumeSlider)
      .field("shadowDistanceSlider", &Settings::shadowDistanceSlider)
      .field("camMoveSpeedSlider", &Settings::camMoveSpeedSlider)
      .field("camZoomSpeedSlider", &Settings::camZoomSpeedSlider)
      .field("camMouseSensitivitySlider", &Settings::camMouseSensitivitySlider)
      .field("camClampAngleSlider", &Settings::camClampAngleSlider)
      .method("SetQuality", &Settings::SetQuality)
      .method("AntiAliasing", &Settings::AntiAliasing)
      .method("VSync", &Settings::VSync)
      .method("TextureQuality", &Settings::TextureQuality)
      .method("SetBlendWeights", &Settings::SetBlendWeights)
      .method("SetAnisotropicFiltering", &Settings::SetAnisotropicFiltering)
      .method("SetShadowCascades", &Settings::SetShadowCascades)
      .method("SetShadowProjection", &Settings::SetShadowProjection)
      .method("SetShadowDistance", &Settings::SetShadowDistance)
      .method("SetAmbientLight", &Settings::SetAmbientLight)
      .method("SetVolume", &Settings::SetVolume)
      .method("Mute", &Settings::Mute)
      .method("SetCamMoveSpeed", &Settings::SetCamMoveSpeed)
      .method("SetCamZoomSpeed", &Settings::SetCamZoomSpeed)
      .method("SetCamMouseSensitivity", &Settings::SetCamMouseSensitivity)
      .method("SetCamClampAngle", &Settings::SetCamClampAngle)
      .method("GeneralPanelActive", &Settings::GeneralPanelActive)
      .method("MusicPanelActive", &Settings::MusicPanelActive)
      .method("LightningPanelActive", &Settings::LightningPanelActive)
      .method("CameraPanelActive", &Settings::CameraPanelActive)
      .method("openSettingsMenu", &Settings::openSettingsMenu)
      .method("closeSettingsMenu", &Settings::closeSettingsMenu);
}

// Maps drop-down entries 0, 1, 2, 3 to 0, 2, 4, 8 samples. Entries below or above that range take
// the nearest end.
int Settings::samplesOfEntry(int entry) {
  if (entry <= 0) return 0;
  if (entry >= 3) return 8;
  return entry == 1 ? 2 : 4;
}

// Inverse of samplesOfEntry for the counts it yields; other counts round down, so 6 samples give
// entry 2, which means 4.
int Settings::entryOfSamples(int samples) {
  if (samples >= 8) return 3;
  if (samples >= 4) return 2;
  return samples >= 2 ? 1 : 0;
}

// The fallback covers a slider the scene leaves unset, so callers can pass the value already in
// force and change nothing.
float Settings::sliderValue(const engine::Ref<engine::UiSlider>& s, float fallback) {
  const engine::UiSlider* slider = s.get();
  return slider ? slider->value : fallback;
}

void Settings::setSlider(const engine::Ref<engine::UiSlider>& s, float v) {
  if (engine::UiSlider* slider = s.get()) slider->value = v;
}

void Settings::setEntry(const engine::Ref<engine::UiDropdown>& d, int entry) {
  // The value alone: select() would run the drop-down's calls and write the key again.
  if (engine::UiDropdown* dropdown = d.get()) dropdown->value = entry;
}

void Settings::awake() {
  state_ = &service<BattleState>();
  prefs_ = &service<platform::PrefsStore>();
  quality_ = engine().findService<engine::GraphicsQuality>();
  // Without a shared quality service the component works on its own copy, so quality_ is never
  // null after awake().
  if (!quality_) quality_ = &ownQuality_;
}

float Settings::ambientNow() const {
  if (const auto* light = scene().findFirst<engine::Light>()) {
    return (light->ambient.r + light->ambient.g + light->ambient.b) / 3.0f;
  }
  return 0.35f;
}

// Writes the same grey to every light, so a tinted ambient colour loses its hue.
void Settings::applyAmbient(float b) {
  for (engine::Light* light : scene().findAll<engine::Light>()) light->ambient = {b, b, b, 1.0f};
}

// Captures the values in force now, so it must run before applyStored() overwrites them.
void Settings::writeDefaults() {
  const engine::GraphicsQuality& q = *quality_;
  prefs_->setInt(SaveKeys::QualityLevel, q.qualityLevel);
  prefs_->setInt(SaveKeys::AntiAliasing, q.antiAliasing);
  prefs_->setInt(SaveKeys::Vsync, q.vsyncCount);
  prefs_->setInt(SaveKeys::textureQuality, q.textureQuality);
  prefs_->setFloat(SaveKeys::ambientLight, ambientNow());
  prefs_->setFloat(SaveKeys::volume, engine().audio().masterVolume());
  // Stored as a whole number: 52.7 becomes 52.
  prefs_->setInt(SaveKeys::shadowDistance, static_cast<int>(q.shadowDistance));
  // The preference holds the drop-down entry, half the cascade count: 4 cascades are stored as 2,
  // and applyStored() doubles them back.
  prefs_->setInt(SaveKeys::shadowCascades, q.shadowCascades / 2);
  // Camera defaults come from the sliders as the scene placed them. A missing slider stores 0, and
  // for the move speed start() treats 0 as nothing saved.
  prefs_->setFloat(SaveKeys::camMoveSpeed, sliderValue(camMoveSpeedSlider, 0.0f));
  prefs_->setFloat(SaveKeys::camZoomSpeed, sliderValue(camZoomSpeedSlider, 0.0f));
  prefs_->setFloat(SaveKeys::camMouseSensitivity, sliderValue(camMouseSensitivitySlider, 0.0f));
  prefs_->setFloat(SaveKeys::camClampAngle, sliderValue(camClampAngleSlider, 0.0f));
  prefs_->setInt(SaveKeys::blendWeights, q.blendWeights);
  prefs_->setInt(SaveKeys::anisotropicFiltering, q.anisotropicFiltering);
  prefs_->setInt(SaveKeys::shadowProjection, q.shadowProjection);
}

// Loads the graphics preferences into the live quality and the matching controls. Nothing is
// written back, so it can be run again, as SetQuality() does.
void Settings::applyStored() {
  engine::GraphicsQuality& q = *quality_;
  // The level first: it brings its own values, which the stored ones then replace.
  q.setQualityLevel(prefs_->getInt(SaveKeys::QualityLevel));
  setEntry(qualityDropdown, q.qualityLevel);
  q.blendWeights = prefs_->getInt(SaveKeys::blendWeights);
  setEntry(blendWeightsDropdown, q.blendWeights);
  // Passing through the entry snaps a stored count to one the drop-down can show, so control and
  // live value agree.
  const int aaEntry = entryOfSamples(prefs_->getInt(SaveKeys::AntiAliasing));
  q.antiAliasing = samplesOfEntry(aaEntry);
  setEntry(antiAliasingDropdown, aaEntry);
  q.vsyncCount = prefs_->getInt(SaveKeys::Vsync);
  setEntry(VsyncDropdown, q.vsyncCount);
  q.textureQuality = prefs_->getInt(SaveKeys::textureQuality);
  setEntry(textureQualityDropdown, q.textureQuality);
  q.anisotropicFiltering = prefs_->getInt(SaveKeys::anisotropicFiltering);
  setEntry(anisotropicFilteringDropdown, q.anisotropicFiltering);
  q.shadowDistance = static_cast<float>(prefs_->getInt(SaveKeys::shadowDistance));
  setSlider(shadowDistanceSlider, q.shadowDistance);
  const int cascades = prefs_->getInt(SaveKeys::shadowCascades);
  q.shadowCascades = 2 * cascades;
  setEntry(shadowCascadesDropdown, cascades);
  q.shadowProjection = prefs_->getInt(SaveKeys::shadowProjection);
  setEntry(shadowProjectionDropdown, q.shadowProjection);
  // One bump after the last field marks the whole batch as a single change.
  ++q.revision;
}

void Settings::start() {
  // A stored move speed of 0 stands for missing settings, so the full set is rewritten, not just
  // that key.
  if (forceDefaults || prefs_->getFloat(SaveKeys::camMoveSpeed) == 0.0f) writeDefaults();

  applyStored();
  const float brightness = prefs_->getFloat(SaveKeys::ambientLight);
  applyAmbient(brightness);
  setSlider(brightnessSlider, brightness);
  const float volume = prefs_->getFloat(SaveKeys::volume);
  engine().audio().setMasterVolume(volume);
  setSlider(volumeSlider, volume);
  // The camera settings live in BattleState, where other components read them; Mobile::update()
  // scales its camera step by movespeed.
  state_->movespeed = prefs_->getFloat(SaveKeys::camMoveSpeed);
  state_->zoomSpeed = prefs_->getFloat(SaveKeys::camZoomSpeed);
  state_->mouseSensitivity = prefs_->getFloat(SaveKeys::camMouseSensitivity);
  state_->clampAngle = prefs_->getFloat(SaveKeys::camClampAngle);
  setSlider(camMoveSpeedSlider, state_->movespeed);
  setSlider(camZoomSpeedSlider, state_->zoomSpeed);
  setSlider(camMouseSensitivitySlider, state_->mouseSensitivity);
  setSlider(camClampAngleSlider, state_->clampAngle);

  generalPanel_ = scene().find("General panel");
  musicPanel_ = scene().find("Music panel");
  lightingPanel_ = scene().find("Lighting panel");
  cameraPanel_ = scene().find("Camera panel");
  // Hides three of the four panels; the general one keeps the state the scene gave it.
  engine::setShown(musicPanel_, false);
  engine::setShown(lightingPanel_, false);
  engine::setShown(cameraPanel_, false);
  // Published through BattleState, because Mobile::update() checks this object to hide its buttons
  // while the menu is open.
  state_->settingsMenu = scene().find("Settings menu content");
  engine::setShown(state_->settingsMenu, false);

  // The order must match the Slider enum, since update() uses the enum values as indexes into
  // seen_.
  const engine::Ref<engine::UiSlider>* sliders[7] = {
      &brightnessSlider,   &volumeSlider,       &shadowDistanceSlider,
      &camMoveSpeedSlider, &camZoomSpeedSlider, &camMouseSensitivitySlider,
      &camClampAngleSlider};
  // Taken after the sliders have received their stored values, so loading them does not look like
  // a drag in the first update().
  for (int i = 0; i < 7; ++i) seen_[i] = sliderValue(*sliders[i], 0.0f);
}

void Settings::update() {
  // A slider the player dragged applies its new value, as its bound call would.
  auto moved = [this](const engine::Ref<engine::UiSlider>& slider, Slider which) {
    const engine::UiSlider* s = slider.get();
    float& seen = seen_[which];
    // Exact comparison is enough, as seen holds a copy of the slider's earlier value. A missing
    // slider never counts as moved.
    if (!s || s->value == seen) return false;
    seen = s->value;
    return true;
  };
  // The setters take no argument and read the slider themselves, so a drag and a bound call follow
  // the same path.
  if (moved(brightnessSlider, kBrightness)) SetAmbientLight();
  if (moved(volumeSlider, kVolume)) SetVolume();
  if (moved(shadowDistanceSlider, kShadowDistance)) SetShadowDistance();
  if (moved(camMoveSpeedSlider, kMove)) SetCamMoveSpeed();
  if (moved(camZoomSpeedSlider, kZoom)) SetCamZoomSpeed();
  if (moved(camMouseSensitivitySlider, kSensitivity)) SetCamMouseSensitivity();
  if (moved(camClampAngleSlider, kClamp)) SetCamClampAngle();
}

// Only the level is stored before everything is reloaded, so the other stored settings still
// override the values the new level brings.
void Settings::SetQuality(int qualityLevel) {
  prefs_->setInt(SaveKeys::QualityLevel, qualityLevel);
  applyStored();
  // applyStored() has just set this slider, the only one it touches. Without the refresh, update()
  // could take the new value for a drag and store it again.
  seen_[kShadowDistance] = sliderValue(shadowDistanceSlider, 0.0f);
}

// Stores the sample count, not the entry: choosing entry 2 saves 4, which applyStored() turns back
// into entry 2.
void Settings::AntiAliasing(int antiAliasingOptions) {
  quality_->antiAliasing = samplesOfEntry(antiAliasingOptions);
  prefs_->setInt(SaveKeys::AntiAliasing, quality_->antiAliasing);
  ++quality_->revision;
}

void Settings::VSync(int vsync) {
  prefs_->setInt(SaveKeys::Vsync, vsync);
  quality_->vsyncCount = vsync;
  ++quality_->revision;
}

void Settings::TextureQuality(int textureQuality) {
  prefs_->setInt(SaveKeys::textureQuality, textureQuality);
  quality_->textureQuality = textureQuality;
  ++quality_->revision;
}

void Settings::SetBlendWeights(int weights) {
  prefs_->setInt(SaveKeys::blendWeights, weights);
  quality_->blendWeights = weights;
  ++quality_->revision;
}

void Settings::SetAnisotropicFiltering(int Filtering) {
  prefs_->setInt(SaveKeys::anisotropicFiltering, Filtering);
  quality_->anisotropicFiltering = Filtering;
  ++quality_->revision;
}

// Here the entry itself is stored and only the live count is doubled: entry 2 saves 2 and gives 4
// cascades.
void Settings::SetShadowCascades(int cascades) {
  prefs_->setInt(SaveKeys::shadowCascades, cascades);
  quality_->shadowCascades = 2 * cascades;
  ++quality_->revision;
}

void Settings::SetShadowProjection(int projection) {
  prefs_->setInt(SaveKeys::shadowProjection, projection);
  quality_->shadowProjection = projection;
  ++quality_->revision;
}

void Settings::SetShadowDistance() {
  const float d = sliderValue(shadowDistanceSlider, quality_->shadowDistance);
  quality_->shadowDistance = d;
  ++quality_->revision;
  // The live distance keeps its fraction while the preference drops it: 52.7 stays in use now, and
  // 52 comes back at the next load.
  prefs_->setInt(SaveKeys::shadowDistance, static_cast<int>(d));
}

void Settings::SetAmbientLight() {
  // With no slider the present mean brightness is applied and stored instead.
  const float b = sliderValue(brightnessSlider, ambientNow());
  applyAmbient(b);
  prefs_->setFloat(SaveKeys::ambientLight, b);
}

void Settings::SetVolume() {
  const float v = sliderValue(volumeSlider, engine().audio().masterVolume());
  engine().audio().setMasterVolume(v);
  prefs_->setFloat(SaveKeys::volume, v);
}

// Stores silence like any other volume. The earlier level is not kept, so sound returns only when
// a new volume is set.
void Settings::Mute() {
  engine().audio().setMasterVolume(0.0f);
  prefs_->setFloat(SaveKeys::volume, 0.0f);
  setSlider(volumeSlider, 0.0f);
  // Matches the slider's new 0, so the next update() does not call SetVolume() for it.
  seen_[kVolume] = 0.0f;
}

void Settings::SetCamMoveSpeed() {
  // With no slider the current speed is kept and saved again; the other camera setters work the
  // same way.
  state_->movespeed = sliderValue(camMoveSpeedSlider, state_->movespeed);
  prefs_->setFloat(SaveKeys::camMoveSpeed, state_->movespeed);
}

void Settings::SetCamZoomSpeed() {
  state_->zoomSpeed = sliderValue(camZoomSpeedSlider, state_->zoomSpeed);
  prefs_->setFloat(SaveKeys::camZoomSpeed, state_->zoomSpeed);
}

void Settings::SetCamMouseSensitivity() {
  state_->mouseSensitivity = sliderValue(camMouseSensitivitySlider, state_->mouseSensitivity);
  prefs_->setFloat(SaveKeys::camMouseSensitivity, state_->mouseSensitivity);
}

void Settings::SetCamClampAngle() {
  state_->clampAngle = sliderValue(camClampAngleSlider, state_->clampAngle);
  prefs_->setFloat(SaveKeys::camClampAngle, state_->clampAngle);
}

// Compares the resolved objects, showing the requested panel and hiding the others in one pass, so
// the caller need not know which was open.
void Settings::showPanel(const engine::ObjectRef& panel) {
  for (const engine::ObjectRef* p :
       {&generalPanel_, &musicPanel_, &lightingPanel_, &cameraPanel_}) {
    engine::setShown(*p, p->get() == panel.get());
  }
}

void Settings::GeneralPanelActive() {
  showPanel(generalPanel_);
}
void Settings::MusicPanelActive() {
  showPanel(musicPanel_);
}
void Settings::LightningPanelActive() {
  showPanel(lightingPanel_);
}
void Settings::CameraPanelActive() {
  showPanel(cameraPanel_);
}

void Settings::openSettingsMenu() {
  // Scale 0 halts scaled game time while the menu is open; closeSettingsMenu() must follow to
  // start it again.
  engine().time().timeScale = 0.0f;
  engine::setShown(state_->settingsMenu, true);
}

void Settings::closeSettingsMenu() {
  // Sets normal speed outright and does not restore whatever scale was in force before the menu
  // opened.
  engine().time().timeScale = 1.0f;
  engine::setShown(state_->settingsMenu, false);
}

}  // namespace battle
