// The resource shop's six offers: gems in, gold or elixir out.
#pragma once

#include <array>

namespace village {

enum class OfferResource { Gold, Elixir };

struct ResourceOffer {
  int gemPrice;
  int amount;
  OfferResource gives;
};

/// Offers 1 to 6 (comprar1 .. comprar6), in shop order.
inline constexpr std::array<ResourceOffer, 6> kResourceOffers{{
    {1, 200, OfferResource::Gold},
    {2, 450, OfferResource::Gold},
    {6, 1000, OfferResource::Gold},
    {1, 150, OfferResource::Elixir},
    {7, 1100, OfferResource::Elixir},
    {11, 1800, OfferResource::Elixir},
}};

}  // namespace village
