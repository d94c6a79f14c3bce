// Remote calls to typed receivers or reflected operations.
#include "adventure/common/remote_call_router.h"

#include <optional>
#include <vector>

#include "engine/data/registry.h"

namespace adventure {

namespace {

using Kind = engine::MethodInfo::Arg;

// The reflected form of a simple argument, when the operation takes that kind.
std::optional<std::string> asText(const RpcArg& arg, Kind kind) {
  if (kind == Kind::Int && std::holds_alternative<int>(arg))
    return std::to_string(std::get<int>(arg));
  if (kind == Kind::Float && std::holds_alternative<float>(arg))
    return std::to_string(std::get<float>(arg));
  if (kind == Kind::Bool && std::holds_alternative<bool>(arg))
    return std::string(std::get<bool>(arg) ? "true" : "false");
  if (kind == Kind::String && std::holds_alternative<std::string>(arg))
    return std::get<std::string>(arg);
  return std::nullopt;
}

}  // namespace

bool RemoteCallRouter::route(engine::GameObject& object, const std::string& name,
                             const RpcArgs& args) const {
  if (auto it = receivers_.find(name); it != receivers_.end()) return it->second(object, args);
  if (args.size() > 1) return false;
  // A receiver may remove components or the object: the list is taken first.
  std::vector<engine::Component*> comps;
  for (const auto& c : object.components()) comps.push_back(c.get());
  bool called = false;
  for (engine::Component* c : comps) {
    if (!c->enabled() || !c->type() || object.destroyed()) continue;
    const engine::MethodInfo* m = c->type()->method(name);
    if (!m) continue;
    if (args.empty() && m->arg == Kind::None) {
      m->invoke(*c, std::nullopt);
      called = true;
    } else if (args.size() == 1 && m->arg != Kind::None) {
      if (std::optional<std::string> text = asText(args[0], m->arg)) {
        m->invoke(*c, text);
        called = true;
      }
    }
  }
  return called;
}

}  // namespace adventure
