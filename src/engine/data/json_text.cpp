// Bounded JSON parsing for data files: a cheap scan of the raw text checks the nesting depth
// (and finds the object and field at any offset for messages), then the JSON library parses
// through a SAX wrapper that records where it failed instead of throwing its own codes.
#include "engine/data/json_text.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

/// One open array or object of the raw text.
struct Frame {
  bool object = false;
  bool expectKey = true;     // object: the next string is a key
  std::string key;           // object: key of the value being read
  std::size_t index = 0;     // array: index of the element being read
  std::string name, prefab;  // object: its "name" and "prefab" strings seen so far
};

/// Walks raw JSON text keeping the stack of open arrays and objects. It does not validate:
/// it only has to agree with a real parser on valid text, and stay linear on any text.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  /// Scans up to `end`. Returns the offset of the bracket that opens level `maxDepth + 1`,
  /// or npos when the text stays within it.
  std::size_t scan(std::size_t end, int maxDepth) {
    end = std::min(end, text_.size());
    for (std::size_t i = 0; i < end; ++i) {
      const char c = text_[i];
      if (c == '"') {
        std::string s;
        ++i;
        for (; i < text_.size() && text_[i] != '"'; ++i) {
          if (text_[i] == '\\' && i + 1 < text_.size()) ++i;
          s += text_[i];
        }
        gotString(std::move(s));
      } else if (c == '{' || c == '[') {
        Frame f;
        f.object = c == '{';
        stack_.push_back(std::move(f));
        if (static_cast<int>(stack_.size()) > maxDepth) return i;
      } else if (c == '}' || c == ']') {
        if (!stack_.empty()) stack_.pop_back();
      } else if (c == ':') {
        if (!stack_.empty() && stack_.back().object) stack_.back().expectKey = false;
      } else if (c == ',') {
        if (stack_.empty()) continue;
        Frame& top = stack_.back();
        if (top.object) {
          top.expectKey = true;
        } else {
          ++top.index;
        }
      }
    }
    return std::string::npos;
  }

  /// "FILE: object 'PATH': field 'F'" for the place the scan stopped at.
  std::string place(const std::string& file) const {
    std::vector<bool> isDef(stack_.size(), false);
    int lastDef = -1;
    for (std::size_t i = 0; i < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      if (!f.object) continue;
      if (i == 0) {
        isDef[i] = f.key != "objects";  // a prefab file is one object; a scene lists them
      } else if (i >= 2 && !stack_[i - 1].object) {
        const Frame& owner = stack_[i - 2];
        isDef[i] = (owner.key == "children" && isDef[i - 2]) || (owner.key == "objects" && i == 2);
      }
      if (isDef[i]) lastDef = static_cast<int>(i);
    }
    std::string out = file;
    if (lastDef >= 0) {
      std::string path;
      for (std::size_t i = 0; i <= static_cast<std::size_t>(lastDef); ++i) {
        if (!isDef[i]) continue;
        const Frame& f = stack_[i];
        path += "/" + (!f.name.empty() ? f.name : !f.prefab.empty() ? f.prefab : "GameObject");
      }
      out += ": object '" + path + "'";
    }
    std::string field;
    for (std::size_t i = lastDef < 0 ? 0 : static_cast<std::size_t>(lastDef); i < stack_.size();
         ++i) {
      const Frame& f = stack_[i];
      if (f.object) {
        if (f.expectKey && i + 1 == stack_.size()) break;  // between keys: no field yet
        if (!f.key.empty()) field += (field.empty() ? "" : ".") + f.key;
      } else if (!field.empty() || i > 0) {
        field += "[" + std::to_string(f.index) + "]";
      }
    }
    if (!field.empty()) out += ": field '" + field + "'";
    return out;
  }

 private:
  void gotString(std::string s) {
    if (stack_.empty() || !stack_.back().object) return;
    Frame& top = stack_.back();
    if (top.expectKey) {
      top.key = std::move(s);
    } else if (top.key == "name") {
      top.name = std::move(s);
    } else if (top.key == "prefab") {
      top.prefab = std::move(s);
    }
  }

  const std::string& text_;
  std::vector<Frame> stack_;
};

/// Builds the document like the library's own parser, but keeps where and why it failed.
class RecordingSax {
 public:
  explicit RecordingSax(json& result) : dom_(result, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return dom_.start_object(n); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t n) { return dom_.start_array(n); }
  bool end_array() { return dom_.end_array(); }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& ex) {
    failed = true;
    offset = position;
    if (ex.id == 406) {
      problem = "number " + token + " is out of range";
    } else {
      problem = "not valid JSON: " + readableJsonError(ex);
    }
    return false;
  }

  bool failed = false;
  std::size_t offset = 0;
  std::string problem;

 private:
  nlohmann::detail::json_sax_dom_parser<json> dom_;
};

}  // namespace

json parseDataText(const std::string& text, const std::string& file) {
  {
    Scanner depth(text);
    if (depth.scan(text.size(), kMaxJsonDepth) != std::string::npos) {
      throw JsonTextError(depth.place(file) + ": data nests deeper than " +
                          std::to_string(kMaxJsonDepth) + " levels");
    }
  }
  json result;
  RecordingSax sax(result);
  const bool ok = json::sax_parse(text, &sax);
  if (!ok || sax.failed) {
    // The offset is just past the character that failed; the place is where it stood.
    const std::size_t at = sax.offset > 0 ? sax.offset - 1 : 0;
    throw JsonTextError(describeTextPlace(text, at, file) + ": " +
                        (sax.problem.empty() ? std::string("not valid JSON") : sax.problem));
  }
  return result;
}

std::string describeTextPlace(const std::string& text, std::size_t offset,
                              const std::string& file) {
  Scanner s(text);
  s.scan(offset, std::numeric_limits<int>::max());
  return s.place(file);
}

std::string readableJsonError(const std::exception& e) {
  std::string s = e.what();
  if (s.rfind("[json.exception.", 0) == 0) {
    std::size_t close = s.find("] ");
    if (close != std::string::npos) s.erase(0, close + 2);
  }
  return s;
}

}  // namespace engine
