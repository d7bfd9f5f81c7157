#pragma once
// The one builder of addresses. Each path segment and each query value is percent-encoded exactly
// once, here, when it is added; query keys are written as they stand, brackets included
// (`channel_id[]`), because the middleware expects them so.
//
//   Url::api("/npvr_recordings/delete_folder").query("npvr_folder_id", folderId).query("keep_contents", 1)
//   Url("http://tv.example/img").path(channel.name).str()
//
// An address made with `api` lies under the middleware's API base, which the request helper knows
// and fills in with `resolve`; any other address is complete in itself.

#include <concepts>
#include <string>
#include <string_view>

#include "helpers/Id.h"
#include "helpers/String.h"

namespace ostrel {

class Url {
public:
  // `base` is taken as it stands: it is already an address and may carry a query of its own.
  explicit Url(std::string_view base);
  // `path` (such as "/services") is appended to the API base as it stands.
  [[nodiscard]] static Url api(std::string_view path);

  // Appends "/" and the encoded segment to the path.
  Url& path(std::string_view segment);
  Url& path(const char* segment) { return path(std::string_view(segment)); }
  Url& path(const std::string& segment) { return path(std::string_view(segment)); }
  Url& path(const Id& segment) { return path(std::string_view(segment.str())); }

  // Appends key=value to the query, the value encoded; keys may repeat.
  Url& query(std::string_view key, std::string_view value);
  Url& query(std::string_view key, const char* value) { return query(key, std::string_view(value)); }
  Url& query(std::string_view key, const std::string& value) { return query(key, std::string_view(value)); }
  Url& query(std::string_view key, const Id& value) { return query(key, std::string_view(value.str())); }
  Url& query(std::string_view key, bool value) { return query(key, std::string_view(value ? "true" : "false")); }
  template <class Number>
  requires(std::integral<Number> || std::floating_point<Number>) &&
      (!std::same_as<Number, bool>)Url& query(std::string_view key, Number value) {
    return query(key, std::string_view(str::formatNumber(static_cast<double>(value))));
  }

  [[nodiscard]] bool isApi() const { return api_; }
  // The address; for an API address, the part after the base ("/services?page=1").
  [[nodiscard]] std::string str() const;
  // The address under `apiBase` for an API address (a trailing "/" of the base is dropped); any
  // other address unchanged.
  [[nodiscard]] std::string resolve(std::string_view apiBase) const;

  friend bool operator==(const Url& a, const Url& b) {
    return a.api_ == b.api_ && a.path_ == b.path_ && a.query_ == b.query_;
  }

private:
  Url() = default;

  bool api_ = false;
  std::string path_;   // everything before "?"
  std::string query_;  // everything after "?", without it
};

}  // namespace ostrel
