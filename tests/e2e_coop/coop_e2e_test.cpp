// Co-op games between real quillmoor processes on 127.0.0.1, headless and scripted: a host
// and two clients join, see each other, go through a door together, lose a client and part;
// a client that joins a host still on its character screen is refused; a chat line typed on
// one peer reaches every peer with its colour tags, also when its writer quits at once; a host
// registered with the host listing is found and joined through it; host and join say that
// they play in the window unless run headless.
#include <gtest/gtest.h>

#include <string>

#include "e2e/quillmoor_process.h"
#include "e2e_coop/coop_peer.h"
#include "support/save_prefs.h"

namespace {

using coop::Peer;
using coop::startHero;

/// The peers of one game: each has its save and its script in the test's folder.
struct Game {
  e2e::TempDir dir;
  std::string save(const std::string& who) const { return (dir / ("save-" + who)).string(); }
  std::unique_ptr<Peer> start(const std::string& who, std::vector<std::string> command,
                              const std::string& script) {
    command.insert(command.end(), {"--headless", "--save-dir", save(who), "--seed", "5",
                                   "--seconds", "80", "--script", dir.write(who + ".txt", script)});
    return std::make_unique<Peer>(command, (dir / (who + ".out")).string());
  }
  std::unique_ptr<Peer> host(const std::string& who, const std::string& script) {
    return start(who, {"host", "--port", "0", "--peer-timeout", "3000"}, script);
  }
  std::unique_ptr<Peer> client(const std::string& who, const std::string& port,
                               const std::string& script) {
    return start(who, {"join", "--address", "127.0.0.1", "--port", port}, script);
  }
  /// A key of a peer's save, as `quillmoor prefs` reads it.
  std::string pref(const std::string& who, const std::string& key) const {
    return testing_support::getPref(save(who), key);
  }
};

TEST(Coop, ThreePeersJoinMoveThroughADoorTogetherLoseAClientAndPartWithTheirHeroesSaved) {
  Game g;
  // Ann hosts. Once both friends are in her camp she sees Bob walk, and (the server decides
  // experience) gives him enough to reach level 3.
  auto ann =
      g.host("ann", startHero("Ann", 0) +
                        "at 0.3 wait log \"Is connected\" 2 within 25\n"
                        "at 0.3 wait \"Bob\" active == true\n"
                        "at 0.3 wait \"Cid\" active == true\n"
                        "at 0.3 wait \"Bob\" CharacterSystem magnitudeTemp > 0.05 within 20\n"
                        "at 0.3 call \"Bob\" CharacterStatus ApplayEXP 60\n"
                        // Bob's door takes every peer to the glade.
                        "at 0.3 wait log \"Load level adventure_glade\" within 25\n"
                        "at 0.3 wait log \"Teleported Camp Path\"\n"
                        "at 0.3 check \"Multiplayer\" MultiplayerManager DoorID == \"D1\"\n"
                        "at 0.3 wait \"Bob\" active == true\n"
                        "at 0.3 wait \"Cid\" active == true\n"
                        // Cid's process dies; the game goes on with Bob.
                        "at 0.3 wait log \"Quit! 127.0.0.1\" within 25\n"
                        "at 0.3 check \"Multiplayer\" MultiplayerManager IsPlaying == true\n"
                        "at 0.3 wait \"Bob\" active == true\n"
                        "at 0.3 check \"Ann\" CharacterStatus LEVEL == 1\n"
                        "at 0.3 quit\n");
  ASSERT_TRUE(ann->started());
  auto port = ann->valueAfter("log: Hosting on port ");
  ASSERT_TRUE(port) << ann->out();
  ASSERT_TRUE(ann->waitFor("Server initialized!")) << ann->out();

  auto bob = g.client(
      "bob", *port,
      startHero("Bob", 1) +
          "at 0.3 wait log \"Let's start at Level adventure_camp\" within 25\n"
          "at 0.3 wait \"Bob\" CharacterStatus LEVEL == 1 within 5\n"
          "at 0.3 wait \"Ann\" active == true\n"
          "at 0.3 wait \"Cid\" active == true within 25\n"
          // North to the camp's door by the arrow keys.
          "at 0.3 key down up\n"
          "at 0.3 wait \"Forest Path\" Teleporter entering == true within 15\n"
          "at 0.3 key up up\n"
          "at 0.3 wait \"Bob\" CharacterStatus LEVEL == 3 within 20\n"
          "at 0.3 call \"Forest Path\" Teleporter Enter\n"
          "at 0.3 wait log \"Teleported Camp Path\" within 15\n"
          "at 0.3 check \"Multiplayer\" MultiplayerManager DoorID == \"D1\"\n"
          "at 0.3 check \"Multiplayer\" MultiplayerManager CurrentLevel == \"adventure_glade\"\n"
          "at 0.3 check \"Bob\" CharacterStatus LEVEL == 3\n"
          "at 0.3 wait \"Ann\" active == true\n"
          // Ann leaves: back on the menu, Bob's hero kept in his save.
          "at 0.3 wait log \"Disconnected from server already!\" within 40\n"
          "at 0.3 wait \"Main Menu\" active == true\n"
          "at 0.3 quit\n");
  ASSERT_TRUE(bob->waitFor("Connected to server!")) << bob->out();
  auto cid = g.client("cid", *port,
                      startHero("Cid", 2) +
                          "at 0.3 wait log \"Let's start at Level adventure_camp\" within 25\n"
                          "at 0.3 wait \"Cid\" CharacterStatus LEVEL == 1 within 5\n"
                          "at 0.3 wait log \"Load level adventure_glade\" within 30\n"
                          "at 0.3 wait log \"Teleported Camp Path\" within 15\n"
                          "at 0.3 check \"Multiplayer\" MultiplayerManager DoorID == \"D1\"\n"
                          "at 0.3 wait \"Bob\" active == true\n"
                          "at 0.3 wait log \"waited\" 999 within 60\n");
  // Cid has arrived at the glade's door with the others; then its process is killed.
  ASSERT_TRUE(cid->waitFor("wait log \"waited\" 999")) << cid->out();
  cid->killHard();

  EXPECT_EQ(ann->finish(), 0) << ann->out();
  EXPECT_EQ(bob->finish(), 0) << bob->out();
  EXPECT_TRUE(bob->has("scene: MainMenu_casual")) << bob->out();
  // Each hero stays in its own player's save: Bob with the level the host gave him, Cid as
  // it was when it went through the door.
  EXPECT_NE(g.pref("bob", "GAME_CHARACTER").find("Bob|"), std::string::npos);
  EXPECT_NE(g.pref("bob", "LEVEL_Bob").find("3"), std::string::npos);
  EXPECT_NE(g.pref("cid", "GAME_CHARACTER").find("Cid|"), std::string::npos);
  EXPECT_NE(g.pref("cid", "LEVEL_Cid").find("1"), std::string::npos);
}

TEST(Coop, AClientJoiningAHostStillOnTheCharacterScreenIsRefused) {
  Game g;
  auto host = g.host("host",
                     "at 0.1 wait log \"Is connected\" within 25\n"
                     "at 0.1 wait log \"Quit! 127.0.0.1\" within 10\n"
                     "at 0.1 check \"Multiplayer\" MultiplayerManager IsPlaying == false\n"
                     "at 0.1 quit\n");
  auto port = host->valueAfter("log: Hosting on port ");
  ASSERT_TRUE(port) << host->out();
  auto dan =
      g.client("dan", *port,
               startHero("Dan", 0) +
                   "at 0.3 wait log \"Server Is Not Ready!\" within 25\n"
                   "at 0.3 check \"Multiplayer\" Popup Text == \"Server is not ready yet!\"\n"
                   "at 0.3 check \"Multiplayer\" Popup Active == true\n"
                   "at 0.3 check \"Multiplayer\" MultiplayerManager IsPlaying == false\n"
                   "at 0.3 check \"Main Menu\" active == true\n"
                   "at 0.3 quit\n");
  EXPECT_EQ(dan->finish(), 0) << dan->out();
  EXPECT_EQ(host->finish(), 0) << host->out();
  EXPECT_TRUE(dan->has("log: Callback from server!!")) << dan->out();
  EXPECT_FALSE(dan->has("Let's start at Level")) << dan->out();
}

TEST(Coop, AChatLineTypedOnOnePeerArrivesOnEveryPeerWithItsTags) {
  Game g;
  const std::string line = "\"Chat: <color=yellow>Bob : </color>hello\"";
  auto ann =
      g.host("ann", startHero("Ann", 0) +
                        "at 0.3 wait log \"Chat: <color=gray>127.0.0.1 is Joined!</color>\" 2 "
                        "within 25\n"
                        "at 0.3 wait log " +
                        line +
                        " within 25\n"
                        "at 0.3 check \"Multiplayer\" ChatLog showLog == true\n"
                        "at 0.3 wait log \"Quit! 127.0.0.1\" within 25\n"
                        "at 0.3 quit\n");
  auto port = ann->valueAfter("log: Hosting on port ");
  ASSERT_TRUE(port) << ann->out();
  ASSERT_TRUE(ann->waitFor("Server initialized!")) << ann->out();
  // Bob waits for Cid, then types the line after Return and sends it with Return.
  auto bob = g.client("bob", *port,
                      startHero("Bob", 1) +
                          "at 0.3 wait log \"Let's start at Level adventure_camp\" within 25\n"
                          "at 0.3 wait \"Cid\" active == true within 25\n"
                          "at 0.3 key down return\n"
                          "at 0.3 wait \"Multiplayer\" ChatLog ActiveChat == true within 2\n"
                          "at 0.3 key up return\n"
                          "at 0.3 call \"Multiplayer\" ChatLog SetChatText \"hello\"\n"
                          "at 0.3 key down return\n"
                          "at 0.3 wait \"Multiplayer\" ChatLog ActiveChat == false within 2\n"
                          "at 0.3 key up return\n"
                          "at 0.3 check \"Multiplayer\" ChatLog chattext == \"\"\n"
                          "at 0.3 wait log " +
                          line +
                          " within 1\n"
                          // Bob quits the moment his line is out: it still reaches everyone.
                          "at 0.3 quit\n");
  ASSERT_TRUE(bob->waitFor("Connected to server!")) << bob->out();
  auto cid = g.client("cid", *port,
                      startHero("Cid", 2) +
                          "at 0.3 wait log \"Let's start at Level adventure_camp\" within 25\n"
                          "at 0.3 wait log " +
                          line +
                          " within 25\n"
                          "at 0.3 check \"Multiplayer\" ChatLog showLog == true\n"
                          "at 0.3 quit\n");
  EXPECT_EQ(cid->finish(), 0) << cid->out();
  EXPECT_EQ(ann->finish(), 0) << ann->out();
  EXPECT_EQ(bob->finish(), 0) << bob->out();
  // Sent once, by Bob: every peer shows it once.
  for (Peer* p : {ann.get(), bob.get(), cid.get()}) {
    const std::string out = p->out();
    const std::string said = "log: Chat: <color=yellow>Bob : </color>hello";
    const std::size_t first = out.find(said);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(said, first + 1), std::string::npos) << out;
  }
}

TEST(Coop, AHostRegisteredWithTheListingIsFoundAndJoinedThroughIt) {
  Game g;
  Peer listing({"listing", "--port", "0"}, (g.dir / "listing.out").string());
  auto lport = listing.valueAfter("listing on port ");
  ASSERT_TRUE(lport) << listing.out();
  auto ann = g.start("ann", {"host", "--port", "0", "--listed", "--listing-port", *lport},
                     startHero("Ann", 0) +
                         "at 0.3 wait log \"Server registered\"\n"
                         "at 0.3 wait \"Eve\" active == true within 25\n"
                         "at 0.3 quit\n");
  ASSERT_TRUE(ann->waitFor("log: Server registered")) << ann->out();
  auto eve = g.start("eve", {"join", "--listed", "--listing-port", *lport},
                     "at 0.1 wait \"Multiplayer\" MultiplayerManager refreshing == false\n" +
                         startHero("Eve", 1) +
                         "at 0.3 wait log \"Let's start at Level adventure_camp\" within 25\n"
                         "at 0.3 wait \"Ann\" active == true\n"
                         // Until Ann, having seen Eve's hero, ends the game.
                         "at 0.3 wait log \"Disconnected from server already!\" within 25\n"
                         "at 0.3 quit\n");
  EXPECT_EQ(eve->finish(), 0) << eve->out();
  EXPECT_EQ(ann->finish(), 0) << ann->out();
  EXPECT_TRUE(eve->has("log: Online Joining..Room ")) << eve->out();
  // A host without a public address of its own (most machines, behind a router) is listed
  // at its game socket as the listing sees it, and the joining client asks for an
  // introduction to it; the join above went through that. (A machine with a public address
  // hosts plainly: then neither line shows.)
  EXPECT_EQ(ann->has("log: Hosting behind address translation"),
            eve->has("log: Asking the listing to introduce this game to "))
      << ann->out() << eve->out();
}

TEST(Coop, HostAndJoinSayTheyPlayInTheWindowUnlessRunHeadless) {
  for (const char* command : {"host", "join"}) {
    const e2e::Result r = e2e::quillmoor({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_TRUE(r.outHas("(default: play in the window)")) << command << ": " << r.out;
    EXPECT_FALSE(r.outHas("required")) << command << ": " << r.out;
  }
}

}  // namespace
