#pragma once
// An observer list bound to one listener interface (an abstract class). Data objects notify the
// views that show them; the views remove themselves when they go.
//
// Listeners are held weakly: a listener that is gone is skipped and forgotten. While a listener is
// being called, the notifier holds it strongly, so it may drop its last other owner, remove itself
// or others, or add new listeners without harm: a listener removed during a notification is not
// called after its removal, every other listener still gets its turn, and one added during a
// notification is first called by the next.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace ostrel {

template <class Listener>
class ListenerNotifier {
public:
  ListenerNotifier() = default;
  ListenerNotifier(const ListenerNotifier&) = delete;
  ListenerNotifier& operator=(const ListenerNotifier&) = delete;

  // Appends the listener unless it is already there; true either way, false only for none.
  bool addListener(const std::shared_ptr<Listener>& listener) {
    if (!listener) return false;
    if (indexOf(listener.get()) == kNone) entries_.push_back({listener, listener.get()});
    return true;
  }

  // Takes the listener out, keeping the order of the others; one that is not there changes nothing.
  void removeListener(const Listener* listener) {
    const auto index = indexOf(listener);
    if (index == kNone) return;
    if (depth_ > 0) {
      entries_[index] = {};  // compacted when the outermost notification ends
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  void removeListener(const std::shared_ptr<Listener>& listener) { removeListener(listener.get()); }

  [[nodiscard]] bool hasListener(const Listener* listener) const { return indexOf(listener) != kNone; }

  // The listeners that are still alive, first added first.
  [[nodiscard]] std::vector<std::shared_ptr<Listener>> listeners() const {
    std::vector<std::shared_ptr<Listener>> out;
    for (const auto& entry : entries_) {
      if (auto strong = entry.ref.lock()) out.push_back(std::move(strong));
    }
    return out;
  }
  [[nodiscard]] std::size_t size() const { return listeners().size(); }
  [[nodiscard]] bool empty() const { return size() == 0; }

  // Calls `(listener.*method)(args...)` on every listener, first added first; every listener
  // receives the very same arguments.
  template <class Method, class... Args>
  void notify(Method method, const Args&... args) {
    forEach([&](Listener& listener) { (listener.*method)(args...); });
  }

  // Calls `fn(listener)` on every listener, first added first.
  // A listener may even destroy the notifier's owner: the walk then stops without touching it.
  template <class Fn>
  void forEach(Fn&& fn) {
    const std::weak_ptr<const bool> alive = alive_;
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copied out first: the call may add listeners and so move the entries.
      const auto strong = entries_[i].ref.lock();
      if (!strong) continue;
      fn(*strong);
      if (alive.expired()) return;
    }
    if (--depth_ == 0) compact();
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Entry {
    std::weak_ptr<Listener> ref;
    const Listener* identity = nullptr;  // null once removed
  };

  [[nodiscard]] std::size_t indexOf(const Listener* listener) const {
    if (!listener) return kNone;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].identity == listener && !entries_[i].ref.expired()) return i;
    }
    return kNone;
  }

  void compact() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.identity == nullptr || entry.ref.expired(); });
  }

  std::vector<Entry> entries_;
  std::size_t depth_ = 0;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace ostrel
