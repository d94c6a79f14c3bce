// `quillmoor prefs`: look into a save and change single keys.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace cli {

/// The flags and arguments of `quillmoor prefs`.
struct PrefsFlags {
  std::string saveDir;
  std::string key;
  std::string type;
  std::string value;
  CLI::App* dump = nullptr;
  CLI::App* get = nullptr;
  CLI::App* set = nullptr;
};

/// Declares the `prefs` subcommand with dump, get and set.
CLI::App* addPrefsCommand(CLI::App& app, PrefsFlags& flags);
int prefsCommand(const PrefsFlags& flags);

}  // namespace cli
