// Deployment scripts for the battle scenes' end-to-end runs: the battle started, deploy mode on,
// then per row a unit button pressed and ground points tapped, as the player would.
//
// The battle camera looks down at 38 degrees from (0, 34, -52), 55 degrees of view on
// 1280 x 720: the deployment ground's row z = -20 is drawn at y = 254 from the bottom (x = 640
// for x = 0, 15 pixels a unit), z = -24 at y = 206 and z = -16 at y = 295. The HUD's unit
// buttons sit along the bottom edge, below all of these.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

/// One unit button ("Unit k" of the character panel) and the screen points tapped for it.
struct DeployRow {
  int unit;
  std::vector<int> xs;  ///< x of each tap, pixels
  int y;                ///< the screen row of the taps
};

/// `count` x positions `spacing` pixels apart, centred on the screen's middle (x = 640).
inline std::vector<int> centredRow(int count, int spacing) {
  std::vector<int> xs;
  for (int i = 0; i < count; ++i)
    xs.push_back(640 + static_cast<int>((i - (count - 1) / 2.0) * spacing));
  return xs;
}

/// Presses the row's unit button at `at`, then taps each point a tenth of a second after the
/// one before (a touch lasts 0.05 s).
inline std::string deployRow(double at, const DeployRow& row) {
  const long start = std::lround(at * 100.0);  // hundredths: no drift in the script's times
  char line[128];
  std::snprintf(line, sizeof line, "at %.2f press \"/Battle HUD/Character panel/Unit %d\"\n",
                start / 100.0, row.unit);
  std::string s = line;
  for (std::size_t i = 0; i < row.xs.size(); ++i) {
    const long t = start + 10 * static_cast<long>(i + 1);
    std::snprintf(line, sizeof line, "at %.2f touch began 0 %d,%d\nat %.2f touch ended 0 %d,%d\n",
                  t / 100.0, row.xs[i], row.y, (t + 5) / 100.0, row.xs[i], row.y);
    s += line;
  }
  return s;
}

/// The rows one after another from `at`, each button pressed a tenth of a second after the
/// row before ends.
inline std::string deployRows(double at, const std::vector<DeployRow>& rows) {
  std::string s;
  for (const DeployRow& row : rows) {
    s += deployRow(at, row);
    at += 0.1 * static_cast<double>(row.xs.size() + 1);
  }
  return s;
}

/// Starts the battle (0.5 s) and switches deploy mode on (1.2 s).
inline std::string startAndDeployMode() {
  return "at 0.5 press \"/Battle HUD/Start panel/Start\"\n"
         "at 1.2 press \"/Mobile/Buttons/Deploy units button\"\n";
}

/// The army the battle tests field: two giants in front (1.5 s), six swordsmen in a row
/// (2 s), four archers behind (3 s), after the start and deploy mode.
inline std::string giantsSwordsmenArchers() {
  return startAndDeployMode() + deployRow(1.5, {3, {640, 598}, 295}) +
         deployRow(2.0, {0, {560, 590, 620, 650, 680, 710}, 254}) +
         deployRow(3.0, {1, {580, 620, 660, 700}, 206});
}

}  // namespace testing_support
