// Registers the navigation components for scene data: "NavSurface", "NavObstacle" and
// "NavAgent" (a "destination" in the data is walked to from the start).
#include <nlohmann/json.hpp>

#include "engine/data/registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_components.h"

namespace engine {

// NavAgent names this struct as a friend, so that loading can set its private destination flags.
struct NavAgentDataAccess {
  static void readDestination(Component& c, const nlohmann::json& j, LoadContext& ctx) {
    auto& agent = static_cast<NavAgent&>(c);
    readField(j, agent.destination, ctx);
    // Setting the field alone would start nothing, since sync() requests a path only when this
    // flag is true. The point is stored as given; request() snaps it to the mesh after the agent
    // joins the crowd.
    agent.hasDestination_ = true;
    agent.pathDirty_ = true;
  }
  static void writeDestination(const Component& c, nlohmann::json& out) {
    writeField(static_cast<const NavAgent&>(c).destination, out);
  }
};

namespace {

void reflectSurface(Reflect<NavSurface>& r) {
  r.field("agentRadius", &NavSurface::agentRadius)
      .field("agentHeight", &NavSurface::agentHeight)
      .field("agentMaxClimb", &NavSurface::agentMaxClimb)
      .field("agentMaxSlope", &NavSurface::agentMaxSlope)
      .field("cellSize", &NavSurface::cellSize)
      .field("cellHeight", &NavSurface::cellHeight)
      .field("tileSize", &NavSurface::tileSize)
      .field("planeSize", &NavSurface::planeSize)
      .field("searchExtent", &NavSurface::searchExtent)
      .field("maxAgents", &NavSurface::maxAgents);
}

void reflectObstacle(Reflect<NavObstacle>& r) {
  r.field("center", &NavObstacle::center).field("size", &NavObstacle::size);
}

// The destination is not bound here, because a plain field would set the value without the flags
// that start the walk; NavRegistrar adds it with its own reader and writer.
void reflectAgent(Reflect<NavAgent>& r) {
  r.field("speed", &NavAgent::speed)
      .field("acceleration", &NavAgent::acceleration)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("isStopped", &NavAgent::isStopped)
      .method("resetPath", &NavAgent::resetPath);
}

struct NavRegistrar {
  NavRegistrar() {
    ComponentRegistry& registry = ComponentRegistry::global();
    registry.add<NavSurface>("NavSurface", &reflectSurface);
    registry.add<NavObstacle>("NavObstacle", &reflectObstacle);
    ComponentType& agent = registry.add<NavAgent>("NavAgent", &reflectAgent);
    agent.fields.push_back({"destination", &NavAgentDataAccess::readDestination,
                            &NavAgentDataAccess::writeDestination});
  }
};
// Constructing this object during static initialization is what registers the three types.
const NavRegistrar registrar;

}  // namespace

// Empty on purpose: NavRuntime's constructor calls it, and that reference makes the linker keep
// this object file when it sits in a static library. Without it the registrar could be dropped and
// the types would stay unregistered.
void linkNavComponents() {}

}  // namespace engine
