// Parsing headless-run scripts. Every problem a script can have without running it is found
// here, before the save is opened.
#include "app/session/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session/script_check.h"
#include "engine/data/registry.h"

namespace app {

namespace {

using Kind = ScriptAction::Kind;

// One word of a script line. `quoted` tells a name in quotes from a bare keyword, so an object
// called "pref" or "log" can still be named; `pos` lets parseLine cut the action's text out of the
// raw line.
struct Token {
  std::string text;
  bool quoted = false;
  std::size_t pos = 0;  // where it starts in the line
};

// Reads the pieces of one script line and puts its place in front of each error. It keeps only a
// reference to the file name, so the string given to the constructor must outlive it.
class LineParser {
 public:
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  // Throws ScriptError with a text like "run.txt:12: bad time 'x'". It doesn't return, so callers
  // go on to use a pointer or an index right after the check that calls it.
  [[noreturn]] void fail(const std::string& problem) const {
    throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + problem);
  }

  // Splits at blanks and at quotes. There are no escapes inside quotes, "" gives an empty quoted
  // token, and a quote also ends a bare word: ab"c d" becomes the two tokens ab and c d. '\r'
  // counts as a blank so that lines ending in CRLF read the same.
  std::vector<Token> tokenize(const std::string& s) const {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r') {
        ++i;
      } else if (s[i] == '"') {
        std::size_t end = s.find('"', i + 1);
        if (end == std::string::npos) fail("unterminated quoted name");
        out.push_back({s.substr(i + 1, end - i - 1), true, i});
        i = end + 1;
      } else {
        std::size_t end = s.find_first_of(" \t\r\"", i);
        if (end == std::string::npos) end = s.size();
        out.push_back({s.substr(i, end - i), false, i});
        i = end;
      }
    }
    return out;
  }

  // Accepts a number only if it fills the whole text, so "5s" is refused. from_chars takes no
  // leading '+', so one is dropped first for values such as "+3600"; it does read "inf" and "nan",
  // which the isfinite test turns away.
  double number(const std::string& text, const char* what) const {
    std::string_view v = text;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d)) {
      fail(std::string("bad ") + what + " '" + text + "'");
    }
    return d;
  }

  // Splits at the first comma, so "10,20,30" fails on the y text "20,30". A blank beside the comma
  // would already have split the point into two tokens.
  glm::vec2 point(const std::string& text) const {
    auto comma = text.find(',');
    if (comma == std::string::npos) fail("bad screen point '" + text + "' (want X,Y)");
    const double x = number(text.substr(0, comma), "x coordinate");
    const double y = number(text.substr(comma + 1), "y coordinate");
    constexpr double kFarOffScreen = 1e6;  // pixels
    if (std::fabs(x) > kFarOffScreen || std::fabs(y) > kFarOffScreen) {
      fail("screen point '" + text + "' is far off any screen");
    }
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  /// A finger number 0..kMaxFinger; finger 0 is the pointer.
  int finger(const std::string& text) const {
    // from_chars leaves its target untouched when it finds no digits, so starting at -1 keeps a
    // failed read out of the valid range. Unlike number(), this takes no leading '+'.
    int f = -1;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || f < 0 ||
        f > ScriptAction::kMaxFinger) {
      fail("bad finger '" + text + "' (0 to " + std::to_string(ScriptAction::kMaxFinger) + ")");
    }
    // A touch of finger 0 and a drag without a finger must end up under the same key, or the run
    // loop could not tell that both hold the pointer.
    return f == 0 ? ScriptAction::kPointer : f;
  }

  // Both bounds are inclusive. `usage` completes the sentence "'tap' takes ...".
  void argCount(const std::string& action, std::size_t got, std::size_t min, std::size_t max,
                const char* usage) const {
    if (got < min || got > max) fail("'" + action + "' takes " + usage);
  }

 private:
  const std::string& file_;
  int line_;
};

// Checks a `call` against the registered component types alone. Whether the target object exists
// depends on the scene, so that is left to the run.
void checkCall(const LineParser& p, const ScriptAction& a) {
  const engine::ComponentType* type = engine::ComponentRegistry::global().find(a.component);
  if (!type) p.fail("no component type '" + a.component + "'");
  const engine::MethodInfo* m = type->method(a.method);
  if (!m) p.fail("component '" + a.component + "' has no operation '" + a.method + "'");
  using Arg = engine::MethodInfo::Arg;
  // Only this case needs a test of its own: the other kinds hand the argument, even an absent one,
  // to their parser below.
  if (m->arg == Arg::None && a.argument) {
    p.fail("operation '" + a.method + "' takes no argument");
  }
  // The parsed values are dropped; the parsers run here only for their exceptions, which are
  // rethrown with the script's file and line.
  try {
    switch (m->arg) {
      case Arg::None:
        break;
      case Arg::Int:
        engine::parseIntArg(a.argument);
        break;
      case Arg::Float:
        engine::parseFloatArg(a.argument);
        break;
      case Arg::Bool:
        engine::parseBoolArg(a.argument);
        break;
      case Arg::String:
        engine::parseStringArg(a.argument);
        break;
    }
  } catch (const std::exception& e) {
    p.fail("operation '" + a.method + "': " + e.what());
  }
}

bool isNumberText(const std::string& text) {
  return checkNumber(text).has_value();
}

bool isCheckOperator(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// check OBJECT TYPE FIELD OP VALUE | check OBJECT active OP VALUE | check pref KEY OP VALUE
void parseCheck(const LineParser& p, const std::vector<Token>& args, ScriptAction& a) {
  const char* usage =
      "an object, a component type and a field (or 'active', or 'pref KEY'), an operator "
      "(== != < <= > >=) and a value";
  const std::size_t n = args.size();
  p.argCount("check", n, 4, 5, usage);
  a.kind = Kind::Check;
  // Only a bare pref in first place selects the preference form; in quotes it is an object's name.
  // With five arguments a bare pref matches no form and ends in the usage error.
  const bool pref = !args[0].quoted && args[0].text == "pref";
  if (n == 4 && pref) {
    a.checkOf = ScriptAction::CheckOf::Pref;
    a.field = args[1].text;
  } else if (n == 4 && args[1].text == "active" && !args[1].quoted) {
    a.checkOf = ScriptAction::CheckOf::Active;
    a.target = args[0].text;
    a.field = "active";
  } else if (n == 5 && !pref) {
    a.checkOf = ScriptAction::CheckOf::Field;
    a.target = args[0].text;
    a.component = args[1].text;
    a.field = args[2].text;
    const engine::ComponentType* type = engine::ComponentRegistry::global().find(a.component);
    if (!type) p.fail("no component type '" + a.component + "'");
    // "moveDirection.x" reads one axis of a vector field.
    if (!type->field(a.field) && a.field.size() > 2 && a.field[a.field.size() - 2] == '.') {
      // Tried only when the whole name is not a field. For "moveDirection.x" the base is
      // "moveDirection" and k is 0, so axis 0 is read. If the base is unknown too, the name stays
      // whole and the error below shows it as written.
      const std::size_t k = std::string_view("xyzw").find(a.field.back());
      const std::string base = a.field.substr(0, a.field.size() - 2);
      if (k != std::string_view::npos && type->field(base)) {
        a.axis = static_cast<int>(k);
        a.field = base;
      }
    }
    if (!type->field(a.field)) {
      p.fail("component '" + a.component + "' has no field '" + a.field + "'");
    }
  } else {
    p.fail("'check' takes " + std::string(usage));
  }
  // Operator and value are counted from the end so that both lengths share this code: arguments 2
  // and 3 of four, or 3 and 4 of five.
  a.op = args[n - 2].text;
  if (args[n - 2].quoted || !isCheckOperator(a.op)) {
    p.fail("'" + a.op + "' is not a comparison (== != < <= > >=)");
  }
  a.expected = {args[n - 1].text, args[n - 1].quoted};
  // Ordering needs a bare number, so < "5" is refused, while == and != take any text.
  if (a.op != "==" && a.op != "!=" && (a.expected.quoted || !isNumberText(a.expected.text))) {
    p.fail("'" + a.op + "' compares numbers, and '" + a.expected.text + "' is not one");
  }
}

// wait CHECK [within S] | wait log "TEXT" [N] [within S]
void parseWait(const LineParser& p, std::vector<Token> args, ScriptAction& a) {
  double within = 10.0;
  // The suffix has to go before anything else is read, because parseCheck finds its operator and
  // value from the end. `log "Ready" 2 within 5` leaves three arguments and a limit of 5 s.
  if (args.size() >= 2 && !args[args.size() - 2].quoted && args[args.size() - 2].text == "within") {
    within = p.number(args.back().text, "number of seconds");
    if (within <= 0 || within > kMaxScriptTime) p.fail("'within' wants a positive time");
    args.resize(args.size() - 2);
  }
  if (!args.empty() && !args[0].quoted && args[0].text == "log") {
    p.argCount("wait log", args.size(), 2, 3, "a quoted text and maybe a count");
    a.waitLog = true;
    a.field = args[1].text;
    if (args.size() == 3) {
      const double n = p.number(args[2].text, "count");
      // The range tests come first, so the cast to int cannot overflow. 2.5 becomes 2, differs
      // from the original and is refused.
      if (n < 1 || n > 1e6 || n != static_cast<int>(n)) p.fail("bad count '" + args[2].text + "'");
      a.count = static_cast<int>(n);
    }
  } else {
    parseCheck(p, args, a);
  }
  // Set after parseCheck, which marks the action as Check; its other fields stay, and the run loop
  // repeats that check until it holds or the time is up.
  a.kind = Kind::Wait;
  a.within = within;
}

// Turns one line's tokens into an action. `t` must not be empty, and `raw` must be the very string
// the tokens came from, since their positions index into it.
ScriptAction parseLine(const LineParser& p, const std::vector<Token>& t, int line,
                       const std::string& raw) {
  if (t[0].quoted || t[0].text != "at") p.fail("a line starts with 'at TIME'");
  if (t.size() < 2) p.fail("missing time after 'at'");
  ScriptAction a;
  a.line = line;
  a.at = p.number(t[1].text, "time");
  if (a.at < 0) p.fail("negative time '" + t[1].text + "'");
  if (a.at > kMaxScriptTime) {
    p.fail("time '" + t[1].text + "' is later than the latest script time (" +
           std::to_string(static_cast<long long>(kMaxScriptTime)) + " s)");
  }
  if (t.size() < 3) p.fail("missing action after the time");
  const std::string& action = t[2].text;
  std::vector<Token> args(t.begin() + 3, t.end());
  const std::size_t n = args.size();

  // The report shows the action as written, from the action word on.
  a.text = raw.substr(t[2].pos);
  // Blanks left in front of a removed comment, or a '\r' from a CRLF ending, would otherwise show
  // in the report.
  while (!a.text.empty() &&
         (a.text.back() == ' ' || a.text.back() == '\t' || a.text.back() == '\r')) {
    a.text.pop_back();
  }

  if (action == "tap" || action == "press") {
    p.argCount(action, n, 1, 1, "one object name or path");
    a.kind = action == "tap" ? Kind::Tap : Kind::Press;
    a.target = args[0].text;
  } else if (action == "call") {
    p.argCount(action, n, 3, 4, "an object, a component type, an operation and maybe an argument");
    a.kind = Kind::Call;
    a.target = args[0].text;
    a.component = args[1].text;
    a.method = args[2].text;
    // Left unset when absent, which checkCall tells apart from an empty "" argument.
    if (n == 4) a.argument = args[3].text;
    checkCall(p, a);
  } else if (action == "key") {
    p.argCount(action, n, 2, 2, "'down' or 'up' and a key name");
    if (args[0].text != "down" && args[0].text != "up") {
      p.fail("'key' wants 'down' or 'up', not '" + args[0].text + "'");
    }
    a.kind = Kind::Key;
    a.down = args[0].text == "down";
    a.key = args[1].text;
  } else if (action == "drag") {
    // drag X1,Y1 X2,Y2 [SECONDS] [finger N]
    const char* usage = "X1,Y1 X2,Y2, maybe a duration in seconds and maybe 'finger N'";
    p.argCount(action, n, 2, 5, usage);
    a.kind = Kind::Drag;
    a.from = p.point(args[0].text);
    a.to = p.point(args[1].text);
    // At 1/60 s per frame this default gives 15 moving frames after the press, then the lift in
    // the next one. A duration of 0 jumps to the end in the frame after the press.
    a.seconds = 0.25;
    std::size_t i = 2;
    // The word finger decides whether a duration was given: in `0,0 10,0 finger 2` the index stays
    // at 2 and the default holds.
    if (i < n && args[i].text != "finger") a.seconds = p.number(args[i++].text, "duration");
    if (a.seconds < 0) p.fail("negative drag duration");
    if (i < n) {
      // Exactly two tokens must remain, which also keeps the read of args[i + 1] in range.
      if (args[i].text != "finger" || i + 2 != n) p.fail("'drag' takes " + std::string(usage));
      a.finger = p.finger(args[i + 1].text);
    }
  } else if (action == "touch") {
    // touch began|moved|ended FINGER X,Y
    p.argCount(action, n, 3, 3, "'began', 'moved' or 'ended', a finger number and X,Y");
    const std::string& phase = args[0].text;
    if (phase == "began") {
      a.phase = ScriptAction::Phase::Began;
    } else if (phase == "moved") {
      a.phase = ScriptAction::Phase::Moved;
    } else if (phase == "ended") {
      a.phase = ScriptAction::Phase::Ended;
    } else {
      p.fail("'touch' wants 'began', 'moved' or 'ended', not '" + phase + "'");
    }
    a.kind = Kind::Touch;
    a.finger = p.finger(args[1].text);
    // All three phases carry their position in `from`. Whether the finger is down at that moment
    // is known only during the run.
    a.from = p.point(args[2].text);
  } else if (action == "scroll") {
    p.argCount(action, n, 1, 1, "a number of wheel steps such as 1 or -2");
    a.kind = Kind::Scroll;
    a.scroll = static_cast<float>(p.number(args[0].text, "number of wheel steps"));
  } else if (action == "clock" || action == "wallclock") {
    p.argCount(action, n, 1, 1, "a number of seconds such as +3600 or -60");
    a.kind = action == "clock" ? Kind::Clock : Kind::WallClock;
    a.seconds = p.number(args[0].text, "number of seconds");
    // Far beyond any countdown; keeps the simulated clocks inside the calendar.
    constexpr double kCentury = 100 * 365.25 * 86400;
    // The limit holds for one line; several lines can add up to more, which clockRangeProblem
    // looks at for the run as a whole.
    if (std::fabs(a.seconds) > kCentury) p.fail("'" + action + "' moves at most 100 years at once");
  } else if (action == "check") {
    parseCheck(p, args, a);
  } else if (action == "wait") {
    parseWait(p, args, a);
  } else if (action == "pause" || action == "resume" || action == "quit") {
    p.argCount(action, n, 0, 0, "no arguments");
    a.kind = action == "pause" ? Kind::Pause : action == "resume" ? Kind::Resume : Kind::Quit;
  } else {
    p.fail("unknown action '" + action +
           "' (tap, press, call, key, drag, touch, scroll, clock, wallclock, check, wait, "
           "pause, resume, quit)");
  }
  return a;
}

}  // namespace

// Without a set length, a script with a quit runs with no practical frame limit instead of the
// default seconds.
bool Script::hasQuit() const {
  return std::any_of(actions.begin(), actions.end(),
                     [](const ScriptAction& a) { return a.kind == Kind::Quit; });
}

// Throws at the first bad line. Blank and comment lines give no action but still count, so
// reported numbers match the file.
Script parseScript(const std::string& text, const std::string& file) {
  Script script;
  script.file = file;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    LineParser p(file, line);
    // A '#' outside quotes starts a comment.
    bool inQuotes = false;
    // In `"#3" # note` the first '#' is kept and the second cuts the line. Cutting only the tail
    // leaves the token positions valid.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') inQuotes = !inQuotes;
      if (raw[i] == '#' && !inQuotes) {
        raw.resize(i);
        break;
      }
    }
    std::vector<Token> tokens = p.tokenize(raw);
    // parseLine reads the first token without asking whether there is one.
    if (tokens.empty()) continue;
    script.actions.push_back(parseLine(p, tokens, line, raw));
  }
  // The run loop walks the actions with a single index, so times must ascend. The sort is stable
  // so that lines with the same time run in the order written.
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  return script;
}

// The error code overload keeps a missing path from throwing a filesystem error, so it ends in
// ScriptError like a directory does. An empty file gives a script with no actions.
Script loadScript(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    throw ScriptError(path + ": cannot read the script");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseScript(text.str(), path);
}

}  // namespace app
