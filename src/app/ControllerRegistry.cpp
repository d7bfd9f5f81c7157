/*
 * Maps class names to factories and keeps the controllers made from them in creation order, which
 * lets the tear-down run from the back.
 */
#include "app/ControllerRegistry.h"

#include <algorithm>
#include <utility>

namespace ostrel {

void ControllerRegistry::registerClass(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

EventListenerPtr ControllerRegistry::getController(std::string_view name) {
  if (auto live = find(name)) return live;
  const auto factory = factories_.find(name);
  if (factory == factories_.end()) return nullptr;
  auto controller = factory->second();
  if (!controller) return nullptr;
  // Stored before initialize, so a request for the same name made during it finds this instance
  // instead of building a second.
  live_.push_back({std::string(name), controller});
  controller->initialize();
  return controller;
}

EventListenerPtr ControllerRegistry::find(std::string_view name) const {
  const auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.name == name; });
  return it == live_.end() ? nullptr : it->controller;
}

void ControllerRegistry::clearAll() {
  // A controller's clear may ask for another controller; whatever that makes is cleared as well.
  while (!live_.empty()) {
    // Taken off the list before clear runs, since clear may append to live_.
    auto newest = std::move(live_.back());
    live_.pop_back();
    newest.controller->clear();
  }
}

}  // namespace ostrel
