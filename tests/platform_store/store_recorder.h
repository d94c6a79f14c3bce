// A listener that writes down every completion event of a store, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/store/store_billing.h"

namespace store_test {

// Turns the four callbacks of a store into one list that a test can read back in order: each
// handler appends an Event tagged with its kind, leaving empty what that callback does not supply.
struct Event {
  std::string kind;  ///< "connected", "details", "purchased", "consumed"
  platform::StoreResult result;
  std::string productId, orderId;
  std::vector<platform::StoreProduct> products;
};

class Recorder {
 public:
  // The handlers capture this, so the Recorder must outlive every copy of the listener and stay at
  // the same address.
  platform::StoreListener listener() {
    platform::StoreListener l;
    l.onConnected = [this](const platform::StoreResult& r) {
      events.push_back({"connected", r, "", "", {}});
    };
    l.onProductDetails = [this](const platform::StoreResult& r,
                                const std::vector<platform::StoreProduct>& p) {
      events.push_back({"details", r, "", "", p});
    };
    l.onPurchased = [this](const platform::StoreResult& r, const platform::StorePurchase& p) {
      events.push_back({"purchased", r, p.productId, p.orderId, {}});
    };
    l.onConsumed = [this](const platform::StoreResult& r, const platform::StorePurchase& p) {
      events.push_back({"consumed", r, p.productId, p.orderId, {}});
    };
    return l;
  }
  // Needs at least one recorded event; back() on an empty vector is undefined.
  const Event& last() const { return events.back(); }
  std::vector<Event> events;
};

}  // namespace store_test
