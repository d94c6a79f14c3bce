// The local simulated store: a billing service that runs on the device itself, with its own
// product catalogue, owned purchases, and failures that tests and scripts can inject.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/store_billing.h"

namespace platform {

/// The four requests of the billing service, for failure injection.
enum class StoreStep { Connect, ProductDetails, Purchase, Consume };

/// "connect", "details", "purchase", "consume" (also "productdetails", any case).
std::optional<StoreStep> parseStoreStep(std::string_view name);
std::string_view storeStepName(StoreStep step);

/// When completion events reach the listeners.
enum class StoreDelivery {
  /// Right after the request that caused them, once every running listener has returned
  /// (so a chain connect -> details -> initialised completes within one call).
  Immediate,
  /// Only when deliverPending() is called: one link of a chain per call, like a store that
  /// answers a frame later.
  Queued,
};

/// A billing service simulated in-process. Not thread-safe: the game's main thread only.
///
/// Rules: requests other than connect() fail with ServiceUnavailable until connected; a
/// product must be registered and in the catalogue to be described or bought; a bought
/// product stays owned until consumed, and buying an owned product fails with
/// ItemAlreadyOwned; consuming a product that is not owned fails with ItemNotOwned. An
/// injected failure answers the request with its code and changes nothing.
class SimulatedStore : public StoreBilling {
 public:
  SimulatedStore();

  void registerProduct(std::string productId) override;
  int subscribe(StoreListener listener) override;
  void unsubscribe(int id) override;
  void connect() override;
  void requestProductDetails() override;
  void purchase(const std::string& productId) override;
  void consume(const std::string& productId) override;

  // ---- the catalogue ----
  /// Adds or replaces a product the store can sell. The store starts with the six gem packs.
  void addCatalogueProduct(StoreProduct product);
  bool inCatalogue(std::string_view productId) const;

  // ---- failure injection ----
  /// The next `times` requests of that step fail with `code` (its usual code when omitted).
  void failNext(StoreStep step, int times = 1, std::optional<StoreResponse> code = std::nullopt);
  /// Every request of that step fails until clearFailures().
  void failAlways(StoreStep step, std::optional<StoreResponse> code = std::nullopt);
  void clearFailures();
  /// The code an injected failure of the step uses by default.
  static StoreResponse defaultFailure(StoreStep step);

  // ---- delivery ----
  void setDelivery(StoreDelivery delivery) { delivery_ = delivery; }
  StoreDelivery delivery() const { return delivery_; }
  /// Events waiting for their listeners.
  std::size_t pendingEvents() const { return queue_.size(); }
  /// Delivers the events that were waiting when called (not those they cause); returns how
  /// many were delivered. Does nothing when called from inside a listener.
  std::size_t deliverPending();

  // ---- state, for tests and scripts ----
  bool connected() const { return connected_; }
  bool owned(std::string_view productId) const;
  bool registered(std::string_view productId) const;
  std::size_t subscriberCount() const { return listeners_.size(); }
  /// Back to a fresh process: nothing registered, subscribed, connected, owned or injected;
  /// Immediate delivery; the default catalogue.
  void reset();

  /// Applies one text command (headless scripts): "fail STEP [TIMES] [CODE]",
  /// "fail-always STEP [CODE]", "clear", "delivery immediate|queued", "deliver", "reset".
  /// Returns an error message, or an empty string when the command was applied.
  std::string applyCommand(std::string_view command);

 private:
  struct Failure {
    int remaining = 0;  ///< -1: always
    StoreResponse code = StoreResponse::Error;
  };
  /// The injected failure for this request, used up by one; nullopt when it succeeds.
  std::optional<StoreResponse> takeFailure(StoreStep step);
  void post(std::function<void()> event);
  void deliverOne();
  template <class Fn>
  void notify(Fn&& fn);
  static StoreResult result(StoreResponse code, std::string_view message = {});

  std::map<std::string, StoreProduct, std::less<>> catalogue_;
  std::set<std::string, std::less<>> registered_;
  std::map<std::string, std::string, std::less<>> owned_;  ///< product id -> order id
  std::vector<std::pair<int, StoreListener>> listeners_;
  std::map<StoreStep, Failure> failures_;
  std::deque<std::function<void()>> queue_;
  StoreDelivery delivery_ = StoreDelivery::Immediate;
  bool connected_ = false;
  bool delivering_ = false;
  int nextListener_ = 1;
  int nextOrder_ = 1;
};

/// The store of this process (the game's billing glue and the headless scripts share it).
SimulatedStore& localStore();

}  // namespace platform
