// Settings: the battle's settings menu: picture quality, multisampling, vertical sync,
// textures, shadows, brightness, volume and the battle camera's four speeds. Each choice is
// applied at once (to the picture settings the window draws with, the scene's ambient light,
// the master volume or the camera) and kept in the save; opening the menu pauses the battle.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/graphics_quality.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

struct BattleState;

class Settings : public engine::Component {
 public:
  // ---- set in the scene ----
  bool forceDefaults = false;  ///< write the defaults at every start
  bool multiplayer = false;
  engine::Ref<engine::UiDropdown> qualityDropdown, antiAliasingDropdown, VsyncDropdown,
      textureQualityDropdown, blendWeightsDropdown, anisotropicFilteringDropdown,
      shadowCascadesDropdown, shadowProjectionDropdown;
  engine::Ref<engine::UiSlider> brightnessSlider, volumeSlider, shadowDistanceSlider,
      camMoveSpeedSlider, camZoomSpeedSlider, camMouseSensitivitySlider, camClampAngleSlider;

  void awake() override;
  void start() override;
  void update() override;

  void SetQuality(int qualityLevel);
  void AntiAliasing(int antiAliasingOptions);
  void VSync(int vsync);
  void TextureQuality(int textureQuality);
  void SetBlendWeights(int weights);
  void SetAnisotropicFiltering(int Filtering);
  void SetShadowCascades(int cascades);
  void SetShadowProjection(int projection);
  void SetShadowDistance();
  void SetAmbientLight();
  void SetVolume();
  void Mute();
  void SetCamMoveSpeed();
  void SetCamZoomSpeed();
  void SetCamMouseSensitivity();
  void SetCamClampAngle();
  void GeneralPanelActive();
  void MusicPanelActive();
  void LightningPanelActive();
  void CameraPanelActive();
  void openSettingsMenu();
  void closeSettingsMenu();

  /// Multisampling samples of a drop-down entry (0, 1, 2, 3 → 0, 2, 4, 8).
  static int samplesOfEntry(int entry);
  /// The drop-down entry of a sample count (the highest entry not above it).
  static int entryOfSamples(int samples);

  static void reflect(engine::Reflect<Settings>& r);

 private:
  void writeDefaults();
  void applyStored();
  void applyAmbient(float brightness);
  void showPanel(const engine::ObjectRef& panel);
  float ambientNow() const;
  /// The slider's value, or `fallback` when the scene has no such slider.
  static float sliderValue(const engine::Ref<engine::UiSlider>& s, float fallback);
  static void setSlider(const engine::Ref<engine::UiSlider>& s, float v);
  static void setEntry(const engine::Ref<engine::UiDropdown>& d, int entry);

  BattleState* state_ = nullptr;
  engine::GraphicsQuality* quality_ = nullptr;
  engine::GraphicsQuality ownQuality_;  ///< used when the engine was given none
  platform::PrefsStore* prefs_ = nullptr;
  engine::ObjectRef generalPanel_, musicPanel_, lightingPanel_, cameraPanel_;
  /// The slider positions last applied: a slider the player moved applies its value.
  float seen_[7] = {};
};

}  // namespace battle
