// Parsing data-file text with bounds (size, nesting) and errors that say where in the file
// (which object, which field) the text went wrong, in words rather than library codes.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace engine {

/// Largest data file read, in bytes. The biggest shipped file (the village HUD prefab) is
/// about 120 KB; a file of this size already parses to tens of megabytes in memory.
inline constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;

/// Deepest nesting of JSON arrays and objects in a data file. Shipped files reach 14 levels;
/// every level of "children" costs two (the list and the object).
inline constexpr int kMaxJsonDepth = 64;

/// Text that is not valid JSON or breaks a bound; what() reads
/// "FILE: object 'PATH': field 'F': problem" (object and field when the place is in one).
struct JsonTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Parses `text` (named `file` in messages). The nesting depth is checked on the raw text
/// before the JSON library sees it. Throws JsonTextError.
nlohmann::json parseDataText(const std::string& text, const std::string& file);

/// "FILE: object 'PATH': field 'F'" for the place at byte `offset` of `text`: the object
/// definitions ("objects" and "children" entries) it lies in, named by their "name" (or
/// "prefab"), and the keys below the innermost one. Just "FILE" outside any object.
std::string describeTextPlace(const std::string& text, std::size_t offset, const std::string& file);

/// The readable part of a JSON library error (its "[json.exception.x.n] " code cut off).
std::string readableJsonError(const std::exception& e);

}  // namespace engine
