#pragma once
// The identity of something the middleware names: a whole number or a text. An id read as 12.0 is
// the number 12, and every id is written without a fraction or an exponent, so that it goes back into
// a request or a settings file as the server sent it. The number 12 and the text "12" are different
// ids, as they are in the replies.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ostrel {

class Id {
public:
  Id(std::int64_t number) : value_(number) {}          // NOLINT(google-explicit-constructor): ids read as values
  Id(int number) : value_(std::int64_t{number}) {}     // NOLINT(google-explicit-constructor)
  Id(std::string text) : value_(std::move(text)) {}    // NOLINT(google-explicit-constructor)
  Id(const char* text) : value_(std::string(text)) {}  // NOLINT(google-explicit-constructor)

  // A JSON string, or a JSON number that is whole and fits in 64 bits; anything else is no id.
  [[nodiscard]] static std::optional<Id> fromJson(const nlohmann::json& value);

  [[nodiscard]] bool isNumber() const { return std::holds_alternative<std::int64_t>(value_); }
  [[nodiscard]] bool isText() const { return !isNumber(); }
  [[nodiscard]] std::optional<std::int64_t> number() const;
  [[nodiscard]] std::optional<std::string> text() const;

  // "12" for the number 12, the text itself for a text.
  [[nodiscard]] std::string str() const;
  // A JSON number or string, as it was read.
  [[nodiscard]] nlohmann::json toJson() const;

  friend bool operator==(const Id& a, const Id& b) { return a.value_ == b.value_; }
  friend bool operator!=(const Id& a, const Id& b) { return !(a == b); }
  // Numbers before texts; numbers by value, texts by bytes.
  friend bool operator<(const Id& a, const Id& b) { return a.value_ < b.value_; }

  [[nodiscard]] std::size_t hash() const;

private:
  std::variant<std::int64_t, std::string> value_;
};

}  // namespace ostrel

template <>
struct std::hash<ostrel::Id> {
  std::size_t operator()(const ostrel::Id& id) const noexcept { return id.hash(); }
};
