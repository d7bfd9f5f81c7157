#pragma once
// A metadata record that several holders see change together: a node and the provider reply it came
// from, a channel list and its listeners. Read it through Record; only its owners write it.

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace ostrel {

using SharedRecord = std::shared_ptr<nlohmann::json>;

[[nodiscard]] inline SharedRecord makeRecord(nlohmann::json value = nlohmann::json::object()) {
  return std::make_shared<nlohmann::json>(std::move(value));
}

}  // namespace ostrel
