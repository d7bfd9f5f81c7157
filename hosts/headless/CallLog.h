#pragma once
// The calls that the client made on the host, each as [name, arguments...], kept until the driver
// takes them. Secrets (session ids, passwords, the settings text) are never put into it.

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace ostrel::host {

class CallLog {
public:
  // Stands for a value that must not leave the process.
  static constexpr std::string_view kHidden = "(hidden)";

  template <class... Args>
  void add(std::string_view name, Args&&... arguments) {
    auto call = nlohmann::json::array({name});
    (call.push_back(nlohmann::json(std::forward<Args>(arguments))), ...);
    calls_.push_back(std::move(call));
  }
  // Every call since the last take, oldest first.
  [[nodiscard]] nlohmann::json take();
  [[nodiscard]] std::size_t size() const { return calls_.size(); }

private:
  nlohmann::json calls_ = nlohmann::json::array();
};

}  // namespace ostrel::host
