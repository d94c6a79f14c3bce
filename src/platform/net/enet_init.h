// ENet's one-time initialisation, shared by every host the process opens.
#pragma once

namespace net {

/// Initialises ENet once per process (deinitialised at exit). False (logged) when it fails.
bool ensureEnet();

}  // namespace net
