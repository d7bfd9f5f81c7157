#include "helpers/Id.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ostrel {
namespace {

// 2^63: doubles at or past it do not fit in int64.
constexpr double kInt64Limit = 9223372036854775808.0;

}  // namespace

std::optional<Id> Id::fromJson(const nlohmann::json& value) {
  if (value.is_string()) return Id(value.get<std::string>());
  // Unsigned first: nlohmann counts unsigned numbers as integers too.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return Id(static_cast<std::int64_t>(n));
  }
  if (value.is_number_integer()) return Id(value.get<std::int64_t>());
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d >= kInt64Limit || d < -kInt64Limit) return std::nullopt;
    return Id(static_cast<std::int64_t>(d));
  }
  return std::nullopt;
}

std::optional<std::int64_t> Id::number() const {
  if (isText_) return std::nullopt;
  return number_;
}

std::optional<std::string> Id::text() const {
  if (!isText_) return std::nullopt;
  return text_;
}

std::string Id::str() const { return isText_ ? text_ : std::to_string(number_); }

nlohmann::json Id::toJson() const {
  if (isText_) return text_;
  return number_;
}

std::size_t Id::hash() const {
  // Mixing in the kind keeps 12 and "12" apart in most buckets; equality decides anyway.
  if (!isText_) return std::hash<std::int64_t>{}(number_);
  return std::hash<std::string>{}(text_) ^ 0x9e3779b97f4a7c15ULL;
}

}  // namespace ostrel
