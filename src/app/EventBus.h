#pragma once
// Carries events from widgets, providers and the host to the controllers. A controller registers
// for an event's key; raising the event offers its argument struct to the registered listeners,
// newest registration first, until one handles it. When none does, the application's own handler
// of that event, if it has one, runs.
//
// Each event is a type declared with OSTREL_EVENT beside the floor that knows its argument's types:
// its key, its argument struct and the interface of its handler. A listener answers an event by
// implementing that interface, so raising an event with the wrong argument does not compile.
//
// The bus holds its listeners weakly, and each strongly while it is called; a listener that leaves
// during a dispatch is not offered that event again, and one that joins is offered the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/Events.h"

namespace ostrel {

// Whatever may register on the bus: the controllers.
class EventListener : public std::enable_shared_from_this<EventListener> {
public:
  virtual ~EventListener() = default;
  // Runs once the controller is registered, so that it may register its listeners and ask for
  // other controllers, itself included.
  virtual void initialize() {}
  // Lets go of what the listener holds. The end of a session calls it, newest controller first.
  virtual void clear() {}
};
using EventListenerPtr = std::shared_ptr<EventListener>;

// Declares the event type `Type` for `EventKey::Key`, answered by `handlerName(const Args&)`, which
// returns true when the event was handled.
#define OSTREL_EVENT(Type, Key, handlerName, ArgsType)                                         \
  struct Type {                                                                                \
    static constexpr ::ostrel::EventKey key = ::ostrel::EventKey::Key;                         \
    using Args = ArgsType;                                                                     \
    class Handler {                                                                            \
    public:                                                                                    \
      virtual ~Handler() = default;                                                            \
      virtual bool handlerName(const Args& args) = 0;                                          \
    };                                                                                         \
    static bool call(Handler& handler, const Args& args) { return handler.handlerName(args); } \
  }

// An event that carries nothing.
struct NoArgs {};

class EventBus {
public:
  EventBus() = default;
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Appends (key, listener); a second call adds a second pair. False, storing nothing, for a touch
  // key or no listener.
  bool addEventListener(EventKey key, const EventListenerPtr& listener);
  // Removes the oldest such pair; false when there is none.
  bool removeEventListener(EventKey key, const EventListener* listener);
  bool removeEventListener(EventKey key, const EventListenerPtr& listener) {
    return removeEventListener(key, listener.get());
  }
  // Every pair of the listener, for a controller that closes its screen.
  void removeAll(const EventListener* listener);

  // The application's own handlers, offered every event that no listener handled; the first that
  // answers the event runs. Not owned.
  void addOwnHandlers(EventListener* own) { own_.push_back(own); }

  // True when a listener handled the event. The application's own handlers answer nothing, so an
  // event that only they handle gives false.
  template <class E>
  bool onEvent(const typename E::Args& args);

  // Forgets every pair.
  void clear() { pairs_.clear(); }
  [[nodiscard]] std::size_t size() const { return pairs_.size(); }

private:
  struct Pair {
    EventKey key;
    std::weak_ptr<EventListener> listener;
    const EventListener* identity;
    std::uint64_t serial;
  };

  [[nodiscard]] std::vector<Pair> pairsFor(EventKey key) const;
  [[nodiscard]] bool stillRegistered(std::uint64_t serial) const;

  std::vector<Pair> pairs_;
  std::uint64_t nextSerial_ = 0;
  std::vector<EventListener*> own_;
};

template <class E>
bool EventBus::onEvent(const typename E::Args& args) {
  const auto pairs = pairsFor(E::key);
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    if (!stillRegistered(it->serial)) continue;
    const auto listener = it->listener.lock();
    auto* handler = dynamic_cast<typename E::Handler*>(listener.get());
    if (handler && E::call(*handler, args)) return true;
  }
  for (auto* own : own_) {
    if (auto* handler = dynamic_cast<typename E::Handler*>(own)) {
      E::call(*handler, args);
      break;
    }
  }
  return false;
}

}  // namespace ostrel
