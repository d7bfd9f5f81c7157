#pragma once
// The live controllers, at most one per class, made on first request: asking for a controller
// switches it on. The end of a session clears them all, newest first.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/EventBus.h"

namespace ostrel {

class ControllerRegistry {
public:
  using Factory = std::function<EventListenerPtr()>;

  ControllerRegistry() = default;
  ControllerRegistry(const ControllerRegistry&) = delete;
  ControllerRegistry& operator=(const ControllerRegistry&) = delete;

  // Makes `name` known; the factory only constructs, the registry initializes.
  void registerClass(std::string name, Factory factory);
  template <class T>
  void registerClass() {
    registerClass(std::string(T::kClassName), [] { return std::make_shared<T>(); });
  }

  // The live instance of that class, made, stored and initialized when there is none; null for a
  // name that no class has.
  EventListenerPtr getController(std::string_view name);
  template <class T>
  std::shared_ptr<T> get() {
    return std::dynamic_pointer_cast<T>(getController(T::kClassName));
  }
  // The live instance, without making one.
  [[nodiscard]] EventListenerPtr find(std::string_view name) const;
  template <class T>
  [[nodiscard]] std::shared_ptr<T> find() const {
    return std::dynamic_pointer_cast<T>(find(T::kClassName));
  }

  // `clear` of every controller, newest first, and then none is live.
  void clearAll();
  [[nodiscard]] std::size_t size() const { return live_.size(); }

private:
  struct Live {
    std::string name;
    EventListenerPtr controller;
  };

  std::map<std::string, Factory, std::less<>> factories_;
  std::vector<Live> live_;
};

}  // namespace ostrel
