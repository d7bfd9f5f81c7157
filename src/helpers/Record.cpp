#include "helpers/Record.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ostrel {
namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

}  // namespace

bool Record::isNull() const { return value_ && value_->is_null(); }
bool Record::isObject() const { return value_ && value_->is_object(); }
bool Record::isList() const { return value_ && value_->is_array(); }

std::optional<std::string> Record::asText() const {
  if (!value_ || !value_->is_string()) return std::nullopt;
  return value_->get_ref<const std::string&>();
}

std::optional<double> Record::asNumber() const {
  if (!value_ || !value_->is_number()) return std::nullopt;
  return value_->get<double>();
}

std::optional<std::int64_t> Record::asInteger() const {
  if (!value_) return std::nullopt;
  // Unsigned first: nlohmann counts unsigned numbers as integers too.
  if (value_->is_number_unsigned()) {
    const auto n = value_->get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(n);
  }
  if (value_->is_number_integer()) return value_->get<std::int64_t>();
  if (value_->is_number_float()) {
    const double d = value_->get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d >= kInt64Limit || d < -kInt64Limit) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::optional<bool> Record::asBoolean() const {
  if (!value_ || !value_->is_boolean()) return std::nullopt;
  return value_->get<bool>();
}

std::optional<Id> Record::asId() const {
  if (!value_) return std::nullopt;
  return Id::fromJson(*value_);
}

bool Record::has(std::string_view key) const { return member(key).exists(); }

Record Record::member(std::string_view key) const {
  if (!isObject()) return {};
  const auto found = value_->find(key);
  if (found == value_->end()) return {};
  return Record(&*found);
}

Record Record::record(std::string_view key) const {
  const auto value = member(key);
  return value.isObject() ? value : Record();
}

RecordList Record::list(std::string_view key) const { return member(key).elements(); }

RecordList Record::elements() const { return RecordList(isList() ? value_ : nullptr); }

std::vector<std::pair<std::string, Record>> Record::members() const {
  std::vector<std::pair<std::string, Record>> out;
  if (!isObject()) return out;
  out.reserve(value_->size());
  for (const auto& [key, value] : value_->items()) out.emplace_back(key, Record(&value));
  return out;
}

std::size_t Record::size() const { return isObject() || isList() ? value_->size() : 0; }

RecordList::RecordList(const nlohmann::json* list)
    : list_(list && list->is_array() ? list : nullptr), size_(list_ ? list_->size() : 0) {}

Record RecordList::iterator::operator*() const { return Record(&(*list_)[index_]); }

Record RecordList::operator[](std::size_t offset) const {
  if (offset >= size_) return {};
  return Record(&(*list_)[offset]);
}

}  // namespace ostrel
