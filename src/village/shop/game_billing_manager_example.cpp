// The gem-pack store glue: the connect -> details chain, and purchase -> consume -> credit.
#include "village/shop/game_billing_manager_example.h"

#include <string>

#include "engine/log.h"
#include "platform/store/simulated_store.h"
#include "village/shop/game_data_example.h"
#include "village/shop/gem_packs.h"

namespace village {

namespace {

/// "<code> <message>", the tail of every response line.
std::string responseText(const platform::StoreResult& r) {
  return std::to_string(r.responseCode) + " " + r.message;
}

}  // namespace

void GameBillingManagerExample::init(platform::PrefsStore& prefs) {
  init(prefs, platform::localStore());
}

// Each call replaces the save that gems are credited to, but the store is taken only while
// ListnersAdded is false. A different store passed later is ignored until reset().
void GameBillingManagerExample::init(platform::PrefsStore& prefs, platform::StoreBilling& store) {
  prefs_ = &prefs;
  if (!ListnersAdded) {
    store_ = &store;
    for (const GemPack& pack : kGemPacks) store_->registerProduct(std::string(pack.productId));
    platform::StoreListener listener;
    listener.onConnected = &GameBillingManagerExample::onConnected;
    listener.onProductDetails = &GameBillingManagerExample::onProductDetails;
    listener.onPurchased = &GameBillingManagerExample::onPurchased;
    listener.onConsumed = &GameBillingManagerExample::onConsumed;
    subscription_ = store_->subscribe(std::move(listener));
    ListnersAdded = true;
  }
  // A store that failed to connect gets another chance when the shop opens again.
  if (_isInited || pending_) return;
  // Set before connect(), because a store may answer from inside that call: a failed answer clears
  // the flag in onConnected, and setting it afterwards would leave it true and block every later
  // retry.
  pending_ = true;
  store_->connect();
}

void GameBillingManagerExample::purchase(const std::string& SKU) {
  if (store_) store_->purchase(SKU);
}

void GameBillingManagerExample::consume(const std::string& SKU) {
  if (store_) store_->consume(SKU);
}

void GameBillingManagerExample::reset() {
  // Has to come before store_ and subscription_ are cleared, since both are needed to unsubscribe.
  if (store_ && ListnersAdded) store_->unsubscribe(subscription_);
  store_ = nullptr;
  prefs_ = nullptr;
  subscription_ = 0;
  pending_ = false;
  _isInited = false;
  ListnersAdded = false;
  creditedOrders_.clear();
  prices_.clear();
}

// The reference points at a shared empty string or into prices_. A later details answer changes
// the text behind it, and reset() invalidates it, so copy the price to keep it.
const std::string& GameBillingManagerExample::priceOf(std::string_view productId) {
  static const std::string kNone;
  auto it = prices_.find(productId);
  return it == prices_.end() ? kNone : it->second;
}

// ---- store events ---------------------------------------------------------------------------

void GameBillingManagerExample::onConnected(const platform::StoreResult& result) {
  if (result.success) {
    // pending_ stays true here because the details request continues the same chain;
    // onProductDetails clears it.
    store_->requestProductDetails();
  } else {
    pending_ = false;
  }
  engine::log("Connection Responce: " + responseText(result));
}

void GameBillingManagerExample::onProductDetails(
    const platform::StoreResult& result, const std::vector<platform::StoreProduct>& products) {
  // Cleared before the success check, so after failed details the next init() starts again from
  // connect().
  pending_ = false;
  if (!result.success) return;
  for (const platform::StoreProduct& p : products) {
    engine::log("Loaded product: " + p.title + " (" + p.productId + ") " + p.price);
    prices_[p.productId] = p.price;
  }
  _isInited = true;
}

void GameBillingManagerExample::onPurchased(const platform::StoreResult& result,
                                            const platform::StorePurchase& purchase) {
  const bool pack = gemPackIndex(purchase.productId).has_value();
  // A pack still owned from a purchase whose consume failed has been paid for: consuming it
  // now delivers those gems instead of leaving the pack unbuyable for good.
  const bool alreadyOwned =
      result.responseCode == static_cast<int>(platform::StoreResponse::ItemAlreadyOwned);
  // No gems are added at this point. They wait for onConsumed, so a failed consume credits nothing
  // and leaves the pack to the already-owned path on the next purchase.
  if (pack && (result.success || alreadyOwned)) consume(purchase.productId);
  engine::log("Purchased Responce: " + responseText(result));
}

void GameBillingManagerExample::onConsumed(const platform::StoreResult& result,
                                           const platform::StorePurchase& purchase) {
  if (result.success && prefs_) {
    std::optional<int> pack = gemPackIndex(purchase.productId);
    // insert().second is false for an order id already in the set, so a repeated answer for order
    // "A" credits once. An empty id cannot be told apart from another, so it counts as fresh each
    // time.
    const bool fresh = purchase.orderId.empty() || creditedOrders_.insert(purchase.orderId).second;
    if (pack && fresh) {
      GameDataExample ledger(*prefs_);
      // The pack index picks the ledger operation and the table row supplies the amount; the
      // answer itself carries only the product id.
      ledger.addForPack(*pack, kGemPacks[*pack].gems);
    }
  }
  engine::log("Cousume Responce: " + responseText(result));
}

}  // namespace village
