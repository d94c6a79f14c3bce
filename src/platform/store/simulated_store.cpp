// The local simulated store: requests become completion events, delivered in order and never
// from inside a running listener; injected failures answer a request without changing state.
#include "platform/store/simulated_store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace platform {
namespace {

/// What the store sells when a process starts: the gem packs, cheapest first.
const std::array<StoreProduct, 6> kDefaultCatalogue{{
    {"gems100", "100 Gems", "$0.99"},
    {"gems500", "500 Gems", "$4.99"},
    {"gems1500", "1500 Gems", "$9.99"},
    {"gems5000", "5000 Gems", "$29.99"},
    {"gems15000", "15000 Gems", "$69.99"},
    {"gems30000", "30000 Gems", "$99.99"},
}};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char comes first because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The returned views point into `s`, so the text must outlive them. A run of blanks counts as one
// separator: " fail  purchase 2 " gives three words.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // Trailing blanks leave i equal to start at the end of the text; without this test they would
    // add an empty word.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

std::optional<int> number(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number: "2x", an empty word and a value too large for int all give
  // nullopt. "-3" does parse, so callers check the sign themselves.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<StoreStep> parseStoreStep(std::string_view name) {
  std::string n = lower(name);
  if (n == "connect") return StoreStep::Connect;
  if (n == "details" || n == "productdetails" || n == "product-details")
    return StoreStep::ProductDetails;
  if (n == "purchase") return StoreStep::Purchase;
  if (n == "consume") return StoreStep::Consume;
  return std::nullopt;
}

std::string_view storeStepName(StoreStep step) {
  switch (step) {
    case StoreStep::Connect:
      return "connect";
    case StoreStep::ProductDetails:
      return "details";
    case StoreStep::Purchase:
      return "purchase";
    case StoreStep::Consume:
      return "consume";
  }
  return "?";
}

SimulatedStore::SimulatedStore() {
  reset();
}

// Subscribers are dropped and ids start again at 1, so listeners must subscribe anew and an id
// from before must not be used. Queued answers are discarded without being delivered.
void SimulatedStore::reset() {
  catalogue_.clear();
  for (const StoreProduct& p : kDefaultCatalogue) catalogue_[p.productId] = p;
  registered_.clear();
  owned_.clear();
  listeners_.clear();
  failures_.clear();
  queue_.clear();
  delivery_ = StoreDelivery::Immediate;
  connected_ = false;
  delivering_ = false;
  nextListener_ = 1;
  nextOrder_ = 1;
}

// The catalogue is not consulted here. An id it lacks is accepted, then left out of the product
// details and refused by purchase() as ItemUnavailable.
void SimulatedStore::registerProduct(std::string productId) {
  registered_.insert(std::move(productId));
}

int SimulatedStore::subscribe(StoreListener listener) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void SimulatedStore::unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SimulatedStore::addCatalogueProduct(StoreProduct product) {
  std::string id = product.productId;
  // A product with the same id is replaced.
  catalogue_[id] = std::move(product);
}

bool SimulatedStore::inCatalogue(std::string_view productId) const {
  return catalogue_.find(productId) != catalogue_.end();
}

bool SimulatedStore::owned(std::string_view productId) const {
  return owned_.find(productId) != owned_.end();
}

bool SimulatedStore::registered(std::string_view productId) const {
  return registered_.find(productId) != registered_.end();
}

StoreResult SimulatedStore::result(StoreResponse code, std::string_view message) {
  StoreResult r;
  r.success = code == StoreResponse::Ok;
  r.responseCode = static_cast<int>(code);
  // An empty message falls back to the standard text of the response code.
  r.message = std::string(message.empty() ? storeResponseText(code) : message);
  return r;
}

// ---- requests ---------------------------------------------------------------------------

void SimulatedStore::connect() {
  std::optional<StoreResponse> failure = takeFailure(StoreStep::Connect);
  // The state changes at the request, not at delivery: with queued delivery, a purchase made right
  // after connect() is accepted before onConnected has run. A failed attempt leaves connected_ as
  // it was.
  if (!failure) connected_ = true;
  StoreResult r = failure ? result(*failure) : result(StoreResponse::Ok, "Setup successful.");
  post([this, r] {
    notify([&](const StoreListener& l) {
      if (l.onConnected) l.onConnected(r);
    });
  });
}

void SimulatedStore::requestProductDetails() {
  StoreResult r;
  std::vector<StoreProduct> products;
  // This test comes before takeFailure(), so a request refused for lack of a connection does not
  // use up an injected failure.
  if (!connected_) {
    r = result(StoreResponse::ServiceUnavailable);
  } else if (std::optional<StoreResponse> failure = takeFailure(StoreStep::ProductDetails)) {
    r = result(*failure);
  } else {
    r = result(StoreResponse::Ok);
    // Registered ids the store does not sell are simply not described, as a real store does.
    for (const std::string& id : registered_) {
      auto it = catalogue_.find(id);
      if (it != catalogue_.end()) products.push_back(it->second);
    }
  }
  // The event carries its own copy of the answer, so catalogue changes made before delivery do not
  // show in it.
  post([this, r, products = std::move(products)] {
    notify([&](const StoreListener& l) {
      if (l.onProductDetails) l.onProductDetails(r, products);
    });
  });
}

void SimulatedStore::purchase(const std::string& productId) {
  StoreResult r;
  StorePurchase p{productId, ""};
  // An injected failure is taken only when the purchase would otherwise succeed. After
  // failNext(Purchase, 1), buying an owned product answers ItemAlreadyOwned and the failure still
  // waits for the next valid purchase.
  if (!connected_) {
    r = result(StoreResponse::ServiceUnavailable);
  } else if (!registered(productId) || !inCatalogue(productId)) {
    r = result(StoreResponse::ItemUnavailable);
  } else if (auto it = owned_.find(productId); it != owned_.end()) {
    // The listener gets the order id of the purchase that is still held, not a new one.
    p.orderId = it->second;
    r = result(StoreResponse::ItemAlreadyOwned);
  } else if (std::optional<StoreResponse> failure = takeFailure(StoreStep::Purchase)) {
    r = result(*failure);
  } else {
    char order[32];
    // The number is padded to at least four digits: 1 gives "QM.0001" and 10000 gives "QM.10000".
    // Failed purchases use up no number.
    std::snprintf(order, sizeof order, "QM.%04d", nextOrder_++);
    p.orderId = order;
    // Ownership starts here, before onPurchased is told, and lasts until consume() succeeds; the
    // product cannot be bought again in between.
    owned_[productId] = p.orderId;
    r = result(StoreResponse::Ok);
  }
  post([this, r, p] {
    notify([&](const StoreListener& l) {
      if (l.onPurchased) l.onPurchased(r, p);
    });
  });
}

void SimulatedStore::consume(const std::string& productId) {
  StoreResult r;
  StorePurchase p{productId, ""};
  auto it = owned_.find(productId);
  if (!connected_) {
    r = result(StoreResponse::ServiceUnavailable);
  } else if (it == owned_.end()) {
    r = result(StoreResponse::ItemNotOwned);
  } else if (std::optional<StoreResponse> failure = takeFailure(StoreStep::Consume)) {
    p.orderId = it->second;  // still owned: a later consume may succeed
    r = result(*failure);
  } else {
    // Copied before the erase, which invalidates `it`.
    p.orderId = it->second;
    owned_.erase(it);
    r = result(StoreResponse::Ok);
  }
  post([this, r, p] {
    notify([&](const StoreListener& l) {
      if (l.onConsumed) l.onConsumed(r, p);
    });
  });
}

// ---- failures -----------------------------------------------------------------------------

StoreResponse SimulatedStore::defaultFailure(StoreStep step) {
  switch (step) {
    case StoreStep::Connect:
      return StoreResponse::BillingUnavailable;
    case StoreStep::ProductDetails:
      return StoreResponse::Error;
    case StoreStep::Purchase:
      return StoreResponse::UserCanceled;
    case StoreStep::Consume:
      return StoreResponse::Error;
  }
  return StoreResponse::Error;
}

void SimulatedStore::failNext(StoreStep step, int times, std::optional<StoreResponse> code) {
  // A count below 1 changes nothing, not even a failure set earlier. It also keeps out negative
  // counts, which would act like failAlways().
  if (times <= 0) return;
  // This replaces the step's earlier failure; counts do not add up. failNext(step, 3) followed by
  // failNext(step, 1) fails once.
  failures_[step] = Failure{times, code.value_or(defaultFailure(step))};
}

void SimulatedStore::failAlways(StoreStep step, std::optional<StoreResponse> code) {
  // The count -1 is never decremented by takeFailure(), so the step fails until the entry is
  // replaced or cleared.
  failures_[step] = Failure{-1, code.value_or(defaultFailure(step))};
}

void SimulatedStore::clearFailures() {
  failures_.clear();
}

std::optional<StoreResponse> SimulatedStore::takeFailure(StoreStep step) {
  auto it = failures_.find(step);
  if (it == failures_.end()) return std::nullopt;
  // Read before the entry may be erased below.
  StoreResponse code = it->second.code;
  // With a count of 2, the first call leaves 1, the second reaches 0 and erases the entry, and the
  // third finds no failure.
  if (it->second.remaining > 0 && --it->second.remaining == 0) failures_.erase(it);
  return code;
}

// ---- delivery -----------------------------------------------------------------------------

template <class Fn>
void SimulatedStore::notify(Fn&& fn) {
  // A listener may subscribe or unsubscribe while being told: tell the ones of this moment.
  auto listeners = listeners_;
  // A listener that an earlier one unsubscribes during this loop still gets this event, because
  // the loop runs over the copy.
  for (const auto& entry : listeners) fn(entry.second);
}

void SimulatedStore::post(std::function<void()> event) {
  queue_.push_back(std::move(event));
  // Queued events wait for deliverPending(). When a delivery is already running, its loop picks
  // the event up, so listeners are not re-entered.
  if (delivery_ != StoreDelivery::Immediate || delivering_) return;
  // Deliver the chain this request starts; requests made by listeners join the queue and
  // are answered after the listener returns.
  delivering_ = true;
  // The destructor clears the flag even when a listener throws; otherwise later requests would
  // only pile up in the queue.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{delivering_};
  while (!queue_.empty()) deliverOne();
}

void SimulatedStore::deliverOne() {
  // The event leaves the queue before it runs, because its listeners may post more events or call
  // reset(), which clears the queue.
  std::function<void()> event = std::move(queue_.front());
  queue_.pop_front();
  event();
}

std::size_t SimulatedStore::deliverPending() {
  // A call from inside a listener delivers nothing, so the running event finishes first.
  if (delivering_) return 0;
  delivering_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{delivering_};
  // The count is fixed before the loop, so events posted by listeners stay queued. With two
  // waiting and the first posting another, this call delivers two and leaves one.
  std::size_t n = queue_.size();
  // The queue can run empty early when a listener calls reset().
  for (std::size_t i = 0; i < n && !queue_.empty(); ++i) deliverOne();
  return n;
}

// ---- text commands --------------------------------------------------------------------------

std::string SimulatedStore::applyCommand(std::string_view command) {
  // The reply is empty when the command was carried out, otherwise it is a message saying what was
  // wrong.
  std::vector<std::string_view> w = words(command);
  if (w.empty()) return "empty store command";
  std::string verb = lower(w[0]);
  // A missing word and an unknown one both give nullopt, so for optional words the callers check
  // w.size() first.
  auto stepAt = [&](std::size_t i) -> std::optional<StoreStep> {
    return i < w.size() ? parseStoreStep(w[i]) : std::nullopt;
  };
  auto codeAt = [&](std::size_t i) -> std::optional<int> {
    return i < w.size() ? number(w[i]) : std::nullopt;
  };
  const std::string stepHelp = "expected a step: connect, details, purchase or consume";
  if (verb == "fail") {
    auto step = stepAt(1);
    if (!step) return "store fail: " + stepHelp;
    // The count comes before the code, so a code can be given only together with a count. "fail
    // purchase" alone fails the next purchase with UserCanceled.
    int times = 1;
    std::optional<StoreResponse> code;
    if (w.size() > 2) {
      auto t = codeAt(2);
      if (!t || *t <= 0) return "store fail: the count must be a whole number above 0";
      times = *t;
    }
    if (w.size() > 3) {
      auto c = codeAt(3);
      if (!c || *c <= 0) return "store fail: the response code must be a whole number above 0";
      code = static_cast<StoreResponse>(*c);
    }
    if (w.size() > 4) return "store fail: too many words";
    failNext(*step, times, code);
    return {};
  }
  if (verb == "fail-always") {
    auto step = stepAt(1);
    if (!step) return "store fail-always: " + stepHelp;
    std::optional<StoreResponse> code;
    if (w.size() > 2) {
      auto c = codeAt(2);
      if (!c || *c <= 0) return "store fail-always: the response code must be above 0";
      code = static_cast<StoreResponse>(*c);
    }
    if (w.size() > 3) return "store fail-always: too many words";
    failAlways(*step, code);
    return {};
  }
  // Commands without arguments must stand alone: "clear all" falls through to the unknown-command
  // reply.
  if (w.size() == 1 && verb == "clear") {
    clearFailures();
    return {};
  }
  if (w.size() == 1 && verb == "deliver") {
    deliverPending();
    return {};
  }
  if (w.size() == 1 && verb == "reset") {
    reset();
    return {};
  }
  if (verb == "delivery" && w.size() == 2) {
    std::string mode = lower(w[1]);
    if (mode == "immediate") {
      setDelivery(StoreDelivery::Immediate);
      return {};
    }
    if (mode == "queued") {
      setDelivery(StoreDelivery::Queued);
      return {};
    }
    return "store delivery: expected immediate or queued";
  }
  return "unknown store command '" + std::string(command) +
         "' (fail, fail-always, clear, delivery, deliver, reset)";
}

SimulatedStore& localStore() {
  // Built on the first call and shared by the whole process, so its state carries over between
  // users until reset().
  static SimulatedStore store;
  return store;
}

}  // namespace platform
