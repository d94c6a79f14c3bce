// `quillmoor prefs dump | get KEY | set KEY TYPE VALUE`. Reading never changes the save
// directory (read-only, even while a game runs); a write is checked completely (value, the
// key's type in the catalogue and in the save) before the save is opened for writing.
#include "app/cli/prefs_command.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

#include "app/cli/escape_text.h"
#include "platform/prefs/prefs_db.h"
#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace cli {

namespace fs = std::filesystem;
using platform::PrefType;

// Registers the prefs subcommands and runs the chosen one against a save directory. prefsCommand()
// chooses by the subcommand pointers in PrefsFlags, so addPrefsCommand() must have filled the same
// struct first. dump() and get() look for the database file and then open the store for reading;
// set() checks the key, value, catalogue type and directory, then opens the store for writing and
// compares the type held there. The exit code is 1 for a missing key or a failed read or write,
// and 2 for a refused set.
CLI::App* addPrefsCommand(CLI::App& app, PrefsFlags& f) {
  CLI::App* prefs = app.add_subcommand("prefs", "Inspect and edit a save");
  prefs->add_option("--save-dir", f.saveDir, "Save directory (default: the user's data directory)");
  prefs->require_subcommand(1);
  // Lets --save-dir also stand after the subcommand, as in `prefs dump --save-dir X`. It must come
  // before the add_subcommand calls, since CLI11 subcommands take this setting from their parent
  // when they are created.
  prefs->fallthrough();
  f.dump = prefs->add_subcommand("dump", "Print every key as 'key type value', sorted by key");
  f.get = prefs->add_subcommand("get", "Print the value of one key");
  f.get->add_option("KEY", f.key, "Key name")->required();
  f.set = prefs->add_subcommand("set", "Write one key");
  f.set->add_option("KEY", f.key, "Key name")->required();
  f.set->add_option("TYPE", f.type, "int, float or string")
      ->required()
      ->check(CLI::IsMember({"int", "float", "string"}));
  f.set->add_option("VALUE", f.value, "The value")->required();
  return prefs;
}

namespace {

const char* typeName(PrefType t) {
  switch (t) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
    case PrefType::None:
      break;
  }
  return "none";
}

/// "an int", "a float", "a string".
std::string withArticle(PrefType t) {
  return std::string(t == PrefType::Int ? "an " : "a ") + typeName(t);
}

/// The value as text; floats in their shortest form that reads back as the same float,
/// strings escaped (one key is always one line).
std::string valueText(platform::PrefsStore& prefs, platform::PrefKey k) {
  switch (prefs.type(k)) {
    case PrefType::Int:
      return std::to_string(prefs.getInt(k));
    case PrefType::Float:
      return fmt::format("{}", prefs.getFloat(k));
    case PrefType::String:
      return escapeText(prefs.getString(k), /*escapeSpace=*/false);
    case PrefType::None:
      break;
  }
  return {};
}

bool hasControlCharacter(const std::string& text) {
  // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and count
  // as below 0x20.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

using Value = std::variant<int, float, std::string>;

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" leaves p short of e and is refused, as is a number too large for the type. A string takes
// the text as it is and cannot fail.
std::optional<Value> parseValue(PrefType type, const std::string& text) {
  const char* b = text.data();
  const char* e = b + text.size();
  if (type == PrefType::Int) {
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (text.empty() || ec != std::errc() || p != e) return std::nullopt;
    return v;
  }
  if (type == PrefType::Float) {
    float v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars accepts "inf" and "nan" as floats, so they need a check of their own.
    if (text.empty() || ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  return text;
}

// Whatever is not int or float counts as a string; the IsMember check on TYPE keeps other names
// from getting here.
PrefType typeFromName(const std::string& name) {
  if (name == "int") return PrefType::Int;
  if (name == "float") return PrefType::Float;
  return PrefType::String;
}

fs::path saveDirOf(const PrefsFlags& f) {
  return f.saveDir.empty() ? platform::PrefsStore::defaultSaveDir() : fs::path(f.saveDir);
}

bool saveExists(const fs::path& dir) {
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no save instead of throwing.
  return fs::exists(dir / "prefs.sqlite3", ec);
}

int dump(const fs::path& dir) {
  if (!saveExists(dir)) {
    std::cerr << "quillmoor prefs: no save in " << dir.string() << "\n";
    // A missing save is an empty dump, not a failure: standard output stays empty and the code is
    // 0, while get() returns 1.
    return 0;
  }
  auto prefs = platform::PrefsStore::read(dir);
  prefs->forEachSorted([&](const std::string& name, PrefType type) {
    // Spaces are escaped in the name only. A key "My Key" prints as My\x20Key, so the first two
    // spaces of a line part the columns and the value may hold spaces itself.
    std::cout << escapeText(name, /*escapeSpace=*/true) << ' ' << typeName(type) << ' '
              << valueText(*prefs, prefs->key(name)) << '\n';
  });
  return 0;
}

int get(const fs::path& dir, const std::string& key) {
  if (saveExists(dir)) {
    auto prefs = platform::PrefsStore::read(dir);
    platform::PrefKey k = prefs->key(key);
    if (prefs->has(k)) {
      std::cout << valueText(*prefs, k) << '\n';
      return 0;
    }
  }
  // Reached both without a save and without the key, so a caller sees the same code for either.
  std::cerr << "quillmoor prefs: no key '" << escapeText(key, false) << "' in the save in "
            << dir.string() << "\n";
  return 1;
}

int set(const fs::path& dir, const std::string& key, const std::string& typeText,
        const std::string& text) {
  auto fail = [](const std::string& message) {
    std::cerr << "quillmoor prefs set: " << message << "\n";
    return 2;
  };
  if (key.empty()) return fail("the key name is empty");
  if (hasControlCharacter(key)) {
    return fail("the key name '" + escapeText(key, false) +
                "' holds a control character; keys are plain text");
  }
  const PrefType type = typeFromName(typeText);
  std::optional<Value> value = parseValue(type, text);
  if (!value) return fail("'" + text + "' is not a valid " + typeText);
  // Every reader of a catalogue key reads it as one type; a key of another type would read
  // as its default everywhere.
  if (auto wanted = state::SaveKeys::typeOf(key); wanted && *wanted != type) {
    return fail("'" + key + "' is " + withArticle(*wanted) + " key, not " + typeText);
  }
  std::error_code ec;
  // A directory that does not exist passes; only a path that is something else is refused.
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    return fail(dir.string() + " is not a directory");
  }
  auto prefs = platform::PrefsStore::open(dir);
  platform::PrefKey k = prefs->key(key);
  // A key new to this save has no type to clash with. A clash returns before any of the setters
  // below has run.
  if (prefs->has(k) && prefs->type(k) != type) {
    return fail("'" + key + "' holds " + withArticle(prefs->type(k)) + " in this save, not " +
                typeText);
  }
  // parseValue() chose the alternative from `type`, so the setter matches the type checked above.
  if (auto* i = std::get_if<int>(&*value))
    prefs->setInt(k, *i);
  else if (auto* x = std::get_if<float>(&*value))
    prefs->setFloat(k, *x);
  else
    prefs->setString(k, std::get<std::string>(*value));
  prefs->flush();
  // Keys still unsaved after the flush are the sign of a failed write.
  if (prefs->unsavedKeys() > 0) {
    std::cerr << "quillmoor prefs set: '" << key << "' could not be saved (see the line above)\n";
    return 1;
  }
  return 0;
}

}  // namespace

int prefsCommand(const PrefsFlags& f) {
  const fs::path dir = saveDirOf(f);
  try {
    if (*f.dump) return dump(dir);
    if (*f.get) return get(dir, f.key);
    // require_subcommand(1) makes the parser insist on one subcommand, so set is what remains
    // here.
    return set(dir, f.key, f.type, f.value);
  } catch (const platform::prefs_db::DamagedSave& e) {
    std::cerr << "quillmoor prefs: " << e.what() << "; nothing was changed\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "quillmoor prefs: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace cli
