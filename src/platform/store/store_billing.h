// The store billing service the game sells gem packs through: products, connect, product
// details, purchase and consume, each answered by a completion event.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Response codes of the billing service (the values the platform's store uses).
enum class StoreResponse : int {
  Ok = 0,
  UserCanceled = 1,
  ServiceUnavailable = 2,
  BillingUnavailable = 3,
  ItemUnavailable = 4,
  DeveloperError = 5,
  Error = 6,
  ItemAlreadyOwned = 7,
  ItemNotOwned = 8,
};

/// The text the service sends with a response code ("OK", "Item already owned", ...).
std::string_view storeResponseText(StoreResponse code);

/// What a completion event says: whether the request succeeded, the code and the message.
struct StoreResult {
  bool success = false;
  int responseCode = 0;
  std::string message;
};

/// A product as the store describes it.
struct StoreProduct {
  std::string productId;
  std::string title;
  std::string price;  ///< display text in the player's currency ("$0.99")
};

/// One purchase: the product bought and the store's order id for it.
struct StorePurchase {
  std::string productId;
  std::string orderId;
};

/// The four completion events. Any of them may be empty.
struct StoreListener {
  std::function<void(const StoreResult&)> onConnected;
  std::function<void(const StoreResult&, const std::vector<StoreProduct>&)> onProductDetails;
  std::function<void(const StoreResult&, const StorePurchase&)> onPurchased;
  std::function<void(const StoreResult&, const StorePurchase&)> onConsumed;
};

/// A store billing service. Every request is answered by exactly one completion event on the
/// game's main thread, never from inside a listener call that is still running.
class StoreBilling {
 public:
  virtual ~StoreBilling() = default;

  /// Adds a product id to the ones the game sells (before connect()).
  virtual void registerProduct(std::string productId) = 0;
  /// Subscribes to the completion events; returns an id for unsubscribe().
  virtual int subscribe(StoreListener listener) = 0;
  virtual void unsubscribe(int id) = 0;

  /// Connects to the service; answered by onConnected.
  virtual void connect() = 0;
  /// Asks for the details of the registered products; answered by onProductDetails.
  virtual void requestProductDetails() = 0;
  /// Buys one product; answered by onPurchased.
  virtual void purchase(const std::string& productId) = 0;
  /// Uses up a bought product so it can be bought again; answered by onConsumed.
  virtual void consume(const std::string& productId) = 0;
};

}  // namespace platform
