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

namespace ostrel {

class Id {
public:
  Id(std::int64_t number) : number_(number) {}  // NOLINT(google-explicit-constructor): ids read as values
  Id(int number) : number_(number) {}           // NOLINT(google-explicit-constructor)
  Id(std::string text) : isText_(true), text_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  Id(const char* text) : isText_(true), text_(text) {}             // NOLINT(google-explicit-constructor)

  // A JSON string, or a JSON number that is whole and fits in 64 bits; anything else is no id.
  [[nodiscard]] static std::optional<Id> fromJson(const nlohmann::json& value);

  [[nodiscard]] bool isNumber() const { return !isText_; }
  [[nodiscard]] bool isText() const { return isText_; }
  [[nodiscard]] std::optional<std::int64_t> number() const;
  [[nodiscard]] std::optional<std::string> text() const;

  // "12" for the number 12, the text itself for a text.
  [[nodiscard]] std::string str() const;
  // A JSON number or string, as it was read.
  [[nodiscard]] nlohmann::json toJson() const;

  friend bool operator==(const Id& a, const Id& b) {
    return a.isText_ == b.isText_ && (a.isText_ ? a.text_ == b.text_ : a.number_ == b.number_);
  }
  friend bool operator!=(const Id& a, const Id& b) { return !(a == b); }
  // Numbers before texts; numbers by value, texts by bytes.
  friend bool operator<(const Id& a, const Id& b) {
    if (a.isText_ != b.isText_) return b.isText_;
    return a.isText_ ? a.text_ < b.text_ : a.number_ < b.number_;
  }

  [[nodiscard]] std::size_t hash() const;

private:
  // Two plain members rather than a variant, which GCC 12 misreads as uninitialised under sanitizers.
  bool isText_ = false;
  std::int64_t number_ = 0;
  std::string text_;
};

}  // namespace ostrel

template <>
struct std::hash<ostrel::Id> {
  std::size_t operator()(const ostrel::Id& id) const noexcept { return id.hash(); }
};
