// The names of the scenes the village and battle game loads by name.
#pragma once

namespace state::scenes {

/// The first scene the game opens: it runs the new-game reset and moves on to the village.
inline constexpr char kStart[] = "start";
/// The village.
inline constexpr char kGameplay[] = "gameplay";
/// Loading scene on the way back to the village (it also empties the army used in battle).
inline constexpr char kLoadGameplay[] = "load_gameplay";
/// Loading scene of a campaign battle.
inline constexpr char kLoadBattle[] = "load_battle";
/// Loading scene of an online battle.
inline constexpr char kLoadBattleOn[] = "load_battleon";
/// The online battle.
inline constexpr char kBattleOn[] = "BattleOn";
/// Loading scene of the tutorial battle.
inline constexpr char kLoadBattleTutorial[] = "load_battle_tutorial";
/// The campaign battle that "load_battle" leads to.
inline constexpr char kBattle[] = "battle";
/// The tutorial battle that "load_battle_tutorial" leads to.
inline constexpr char kBattleTutorial[] = "battle_tutorial";
/// The second tutorial battle, fought with the army the player trained.
inline constexpr char kBattleTutorial2[] = "battle_tutorial2";
/// The two variants of the hero adventure's main menu.
inline constexpr char kMainMenuCasual[] = "MainMenu_casual";
inline constexpr char kMainMenuCreator[] = "MainMenu_creator";
/// Opened from the leaderboard screen.
inline constexpr char kWeaponScene[] = "WeaponScene";

}  // namespace state::scenes
