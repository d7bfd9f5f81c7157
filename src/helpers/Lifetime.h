#pragma once
// Ties callbacks to the object that asked for them: once the owner's Lifetime has ended, anything
// registered with it (timers, animations, frame tasks, replies, image callbacks) is no longer called.

#include <functional>
#include <memory>
#include <utility>

namespace ostrel {

class Lifetime {
public:
  // A cheap, copyable witness that says whether the Lifetime it came from is still running.
  class Token {
  public:
    Token() = default;
    [[nodiscard]] bool alive() const { return !flag_.expired(); }
    explicit operator bool() const { return alive(); }

  private:
    friend class Lifetime;
    explicit Token(std::weak_ptr<const bool> flag) : flag_(std::move(flag)) {}
    std::weak_ptr<const bool> flag_;
  };

  Lifetime() : flag_(std::make_shared<const bool>(true)) {}
  ~Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  [[nodiscard]] Token token() const { return Token(flag_); }
  [[nodiscard]] bool ended() const { return !flag_; }

  // Ends this lifetime: everything tied to it so far is dropped. The Lifetime can be used again
  // afterwards; what is tied to it from then on belongs to the new run.
  void renew() { flag_ = std::make_shared<const bool>(true); }
  void end() { flag_.reset(); }

  // Wraps `fn` so that calling the result does nothing once this lifetime has ended.
  template <class Fn>
  [[nodiscard]] auto bind(Fn fn) const {
    return [token = token(), fn = std::move(fn)](auto&&... args) mutable {
      if (token.alive()) fn(std::forward<decltype(args)>(args)...);
    };
  }

private:
  std::shared_ptr<const bool> flag_;
};

}  // namespace ostrel
