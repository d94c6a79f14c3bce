// Delivers an arriving remote call to the addressed object: typed receivers for the calls with
// several arguments, and the components' reflected operations for the others.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "adventure/common/network_role.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace adventure {

/// Maps call names to the operations of the components that receive them.
class RemoteCallRouter {
 public:
  /// Registers `fn` of component type C as the receiver of `name`; the call's arguments must
  /// have exactly the operation's parameter types, in order.
  template <class C, class... A>
  void add(const std::string& name, void (C::*fn)(A...)) {
    receivers_[name] = [fn](engine::GameObject& object, const RpcArgs& args) {
      if (args.size() != sizeof...(A)) return false;
      bool called = false;
      // A receiver may change the object's components: the targets are taken first.
      std::vector<C*> targets;
      for (const auto& c : object.components())
        if (auto* t = dynamic_cast<C*>(c.get()); t && c->enabled()) targets.push_back(t);
      for (C* target : targets) {
        if (object.destroyed()) break;
        callWith(*target, fn, args, std::index_sequence_for<A...>{}, called);
      }
      return called;
    };
  }

  /// Runs the call on the object: its registered receiver, or else every component with a
  /// reflected operation of that name taking no argument or the call's one simple argument.
  /// False when nothing on the object took it.
  bool route(engine::GameObject& object, const std::string& name, const RpcArgs& args) const;

 private:
  template <class C, class... A, std::size_t... I>
  static void callWith(C& target, void (C::*fn)(A...), const RpcArgs& args,
                       std::index_sequence<I...>, bool& called) {
    // Every argument of the expected type, or the call is not this receiver's.
    if (!(std::holds_alternative<std::remove_cvref_t<A>>(args[I]) && ...)) return;
    (target.*fn)(std::get<std::remove_cvref_t<A>>(args[I])...);
    called = true;
  }
  std::unordered_map<std::string, std::function<bool(engine::GameObject&, const RpcArgs&)>>
      receivers_;
};

}  // namespace adventure
