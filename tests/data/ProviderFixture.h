#pragma once
// The data fixture with the client's providers current, and the middleware's pages as tests build
// them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataFixture.h"
#include "data/TreeNode.h"
#include "data/providers/ProviderMgr.h"

namespace ostrel {

class ProviderFixture : public DataFixture {
protected:
  ProviderFixture() { ProviderMgr::setCurrent(&providers); }
  ~ProviderFixture() override { ProviderMgr::setCurrent(nullptr); }

  // A collection of `items` with the given total.
  static nlohmann::json envelope(int total, nlohmann::json items) {
    return {{"_type", "collection"},
            {"_name", "items"},
            {"_total_entries", total},
            {"_embedded", {{"items", std::move(items)}}}};
  }

  // Ids of the children at positions 1..n; -1 for a gap, the type for an entry without an id.
  static std::vector<std::string> entries(const TreeNode& node) {
    std::vector<std::string> out;
    for (const auto& child : node.children) {
      if (!child) {
        out.emplace_back("-");
        continue;
      }
      const auto id = child->meta().id("id");
      const auto type = child->meta().text("type").value_or("");
      out.push_back(type.starts_with("services::") && id ? id->str() : type);
    }
    return out;
  }

  ProviderMgr providers{package, clock};
};

}  // namespace ostrel
