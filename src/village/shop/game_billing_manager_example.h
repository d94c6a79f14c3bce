// The store glue of the gem-pack shop, one per process: registers the six packs with the
// store, connects, loads the product details, and runs each purchase through purchase ->
// consume -> credit, logging the store's responses.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_store.h"
#include "platform/store/store_billing.h"

namespace village {

class GameBillingManagerExample {
 public:
  static constexpr const char* COINS_ITEM1 = "gems100";
  static constexpr const char* COINS_ITEM2 = "gems500";
  static constexpr const char* COINS_ITEM3 = "gems1500";
  static constexpr const char* COINS_ITEM4 = "gems5000";
  static constexpr const char* COINS_ITEM5 = "gems15000";
  static constexpr const char* COINS_ITEM6 = "gems30000";

  /// True once the store has delivered the product details.
  static inline bool _isInited = false;
  /// True once the glue listens to the store's events.
  static inline bool ListnersAdded = false;

  /// Registers the packs and subscribes (once per process) and connects. Called again while
  /// the store is not ready and nothing is pending, it tries to connect again. Bought gems
  /// are credited to `prefs`; `store` defaults to the process's local store.
  static void init(platform::PrefsStore& prefs);
  static void init(platform::PrefsStore& prefs, platform::StoreBilling& store);
  static bool isInited() { return _isInited; }
  /// The store's display price of a product ("$0.99"); empty until its details arrived.
  static const std::string& priceOf(std::string_view productId);

  /// Starts buying a product; the purchase event consumes it, the consume event credits it.
  static void purchase(const std::string& SKU);
  /// Uses up a bought product (normally called by the purchase event).
  static void consume(const std::string& SKU);

  /// Back to the state of a fresh process (unsubscribes; tests).
  static void reset();

 private:
  static void onConnected(const platform::StoreResult& result);
  static void onProductDetails(const platform::StoreResult& result,
                               const std::vector<platform::StoreProduct>& products);
  static void onPurchased(const platform::StoreResult& result,
                          const platform::StorePurchase& purchase);
  static void onConsumed(const platform::StoreResult& result,
                         const platform::StorePurchase& purchase);

  static inline platform::StoreBilling* store_ = nullptr;
  static inline platform::PrefsStore* prefs_ = nullptr;
  static inline int subscription_ = 0;
  /// A connect or a details request is on its way: init does not ask again.
  static inline bool pending_ = false;
  /// Orders already credited: a consume answer that reaches the game twice pays out once.
  static inline std::set<std::string> creditedOrders_;
  /// Display prices by product id, from the store's product details.
  static inline std::map<std::string, std::string, std::less<>> prices_;
};

}  // namespace village
