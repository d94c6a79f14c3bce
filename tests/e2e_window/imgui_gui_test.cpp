// The immediate-mode GUI pass and the retained widgets in a real window (under a private
// Xvfb): scripted pointer presses reach ImGui's buttons, inside and outside GUI windows, and
// the engine hears that the pointer was over the UI only when it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/desktop/desktop_client.h"
#include "e2e_window/xvfb_server.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "support/temp_assets.h"

namespace guiprobe {

/// Draws a panel with a button, a label and a window with a button of its own, and notes
/// what the player did with them.
class GuiProbe : public engine::Component {
 public:
  int presses = 0, insidePresses = 0, clicks = 0;
  std::vector<bool> overUiAtPress;  // pointerOverUi in each frame the pointer went down

  void update() override {
    engine::Input& in = gameObject().scene().engine().input();
    if (in.getMouseButtonDown(0)) overUiAtPress.push_back(in.pointerOverUi);
  }
  void onGui(engine::Gui& gui) override {
    gui.box({400, 200, 300, 200}, "Panel");
    if (gui.button({450, 250, 200, 60}, "Hello")) ++presses;
    gui.label({450, 330, 200, 30}, "A label");
    gui.beginWindow("probe", {800, 100, 300, 200}, "Window");
    if (gui.button({20, 40, 120, 40}, "Inside")) ++insidePresses;
    gui.endWindow();
  }
  void click() { ++clicks; }

  static void reflect(engine::Reflect<GuiProbe>& r) { r.method("click", &GuiProbe::click); }
};

}  // namespace guiprobe

QUILL_COMPONENT_AS(guiprobe::GuiProbe, "GuiProbe", GuiProbe);

#ifdef QUILL_E2E_SANITIZED
#include <sanitizer/lsan_interface.h>
// Mesa's software driver and D-Bus leave allocations behind when the GL library is unloaded
// at exit, in modules the leak checker can no longer name, so allocations made once the
// window exists are not leak-checked in this program (the test turns the checker off, which
// holds whatever ASAN_OPTIONS the test runner sets); test_desktop_batches and the headless
// runs check the game's own code for leaks.
#define QUILL_STOP_LEAK_CHECKS() __lsan_disable()
#else
#define QUILL_STOP_LEAK_CHECKS() ((void)0)
#endif

namespace {

TEST(ImGuiFrontEnd, ScriptedPointerPressesReachGuiAndRetainedButtons) {
  if (!e2e::XvfbServer::program()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
  QUILL_STOP_LEAK_CHECKS();
  e2e::XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", xvfb.display().c_str(), 1);

  testing_support::TempAssets assets;
  assets.scene("gui", R"({"objects": [
    {"name": "Probe", "components": [{"type": "GuiProbe"}]},
    {"name": "Button", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [40, 500],
                                "size": [160, 60]},
     "button": {"label": "Retained", "onClick": [
       {"target": "@/Probe", "component": "GuiProbe", "method": "click"}]}}
  ]})");
  testing_support::TempAssets save;  // a fresh folder for the save
  app::desktop::DesktopOptions o;
  o.session.assetDir = assets.root();
  o.session.saveDir = save.root() / "save";
  o.session.firstScene = "gui";
  o.fixedDt = 1.0 / 60.0;
  o.vsync = false;
  o.pauseOnFocusLoss = false;
  // Screen points have the origin at the bottom left of the 1280 x 720 window.
  o.script = app::parseScript(
      "at 0.2 drag 550,440 550,440 0.05\n"  // the Hello button (top-left 550,280)
      "at 0.5 drag 880,560 880,560 0.05\n"  // Inside, in the window at 800,100 (880,160)
      "at 0.8 drag 100,100 100,100 0.05\n"  // open ground: no UI there
      "at 1.0 press \"/Button\"\n",         // the retained button, clicked where it is
      "gui.txt");
  std::ostringstream out, err;
  app::desktop::DesktopClient client(o, out, err);
  ASSERT_TRUE(client.loadFirstScene());
  for (int i = 0; i < 75 && client.frame(); ++i) {
  }
  auto* probe = client.session().engine().scene().find("Probe")->getComponent<guiprobe::GuiProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->presses, 1) << out.str();
  EXPECT_EQ(probe->insidePresses, 1) << out.str();
  EXPECT_EQ(probe->clicks, 1) << out.str();
  EXPECT_EQ(probe->overUiAtPress, (std::vector<bool>{true, true, false, true})) << out.str();
  EXPECT_GT(client.lastFrame().uiDrawCalls, 0);
  client.finish();
  unsetenv("DISPLAY");
}

}  // namespace
