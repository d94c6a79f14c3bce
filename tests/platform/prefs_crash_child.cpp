// Test helper: writes frames to a save as fast as it can until it is killed.
//
// Frame f sets "frame" = f and a batch of keys of all three types derived from f, so a
// reopened save is consistent exactly when every key agrees with "frame". It continues from
// the frame the save holds, prints "committed F" once frame F is durable, then prints
// "frame F" every 50 frames.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/prefs/prefs_store.h"
#include "prefs_crash_frame.h"

namespace {

void say(const std::string& line) {
  std::string out = line + "\n";
  if (write(STDOUT_FILENO, out.data(), out.size()) < 0) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_crash_child SAVE_DIR\n");
    return 2;
  }
  auto store = platform::PrefsStore::open(argv[1]);
  prefs_crash::FrameKeys keys(*store);
  int frame = store->getInt(keys.frame);
  bool first = true;
  for (;;) {
    ++frame;
    prefs_crash::writeFrame(*store, keys, frame);
    store->endFrame();
    if (first) {
      store->flush();
      say("committed " + std::to_string(frame));
      first = false;
    } else if (frame % 50 == 0) {
      say("frame " + std::to_string(frame));
    }
  }
}
