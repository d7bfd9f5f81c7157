/*
 * Keeps the registrations in one list in the order they were added; onEvent walks a copy of the
 * matching pairs and asks before each call whether the pair still stands.
 */
#include "app/EventBus.h"

#include <algorithm>

namespace ostrel {

bool EventBus::addEventListener(EventKey key, const EventListenerPtr& listener) {
  if (!listener || !Events::travelsOnBus(key)) return false;
  // A pair taken out and added again gets a new serial, so a dispatch under way, which holds the
  // old one, skips it.
  pairs_.push_back({key, listener, listener.get(), nextSerial_++});
  return true;
}

bool EventBus::removeEventListener(EventKey key, const EventListener* listener) {
  const auto it =
      std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.key == key && p.identity == listener; });
  if (it == pairs_.end()) return false;
  pairs_.erase(it);
  return true;
}

void EventBus::removeAll(const EventListener* listener) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.identity == listener; });
}

std::vector<EventBus::Pair> EventBus::pairsFor(EventKey key) const {
  std::vector<Pair> out;
  for (const auto& pair : pairs_) {
    if (pair.key == key) out.push_back(pair);
  }
  return out;
}

bool EventBus::stillRegistered(std::uint64_t serial) const {
  return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.serial == serial; });
}

}  // namespace ostrel
