// Texts of the billing service's response codes.
#include "platform/store/store_billing.h"

namespace platform {

// The switch has no default label, so a value outside the enumerators, such as 42 cast to the
// type, falls through to the final return. The views point at string literals, so callers may keep
// them without copying.
std::string_view storeResponseText(StoreResponse code) {
  switch (code) {
    case StoreResponse::Ok:
      return "OK";
    case StoreResponse::UserCanceled:
      return "User canceled";
    case StoreResponse::ServiceUnavailable:
      return "Service unavailable";
    case StoreResponse::BillingUnavailable:
      return "Billing unavailable";
    case StoreResponse::ItemUnavailable:
      return "Item unavailable";
    case StoreResponse::DeveloperError:
      return "Developer error";
    case StoreResponse::Error:
      return "Error";
    case StoreResponse::ItemAlreadyOwned:
      return "Item already owned";
    case StoreResponse::ItemNotOwned:
      return "Item not owned";
  }
  return "Unknown response";
}

}  // namespace platform
