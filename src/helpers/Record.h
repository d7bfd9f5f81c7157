#pragma once
// The one way to read data that comes from outside (replies, pushes, settings, layouts): a read-only
// view over a JSON value whose accessors never throw. A member that is missing, null or of the wrong
// kind reads as absent; a missing record reads as an empty one, so chains such as
// `reply.record("_embedded").list("items")` need no checks on the way.
//
// A Record does not own the value: the JSON it views must outlive it.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helpers/Id.h"

namespace ostrel {

class RecordList;

class Record {
public:
  Record() = default;  // views nothing: every member is absent
  explicit Record(const nlohmann::json& value) : value_(&value) {}
  explicit Record(const nlohmann::json* value) : value_(value) {}

  // Whether there is a value at all (a member that was looked up and missing has none).
  [[nodiscard]] bool exists() const { return value_ != nullptr; }
  explicit operator bool() const { return exists(); }
  [[nodiscard]] bool isNull() const;
  [[nodiscard]] bool isObject() const;
  [[nodiscard]] bool isList() const;
  // The viewed value itself, or null when there is none.
  [[nodiscard]] const nlohmann::json* json() const { return value_; }

  // The value itself read as one kind.
  [[nodiscard]] std::optional<std::string> asText() const;
  [[nodiscard]] std::optional<double> asNumber() const;
  // A number that is whole and fits in 64 bits (12.0 is 12; 12.5 is absent).
  [[nodiscard]] std::optional<std::int64_t> asInteger() const;
  [[nodiscard]] std::optional<bool> asBoolean() const;
  [[nodiscard]] std::optional<Id> asId() const;

  // Members of an object. `has` is true for a member that holds null; `isNull` tells which.
  [[nodiscard]] bool has(std::string_view key) const;
  [[nodiscard]] bool isNull(std::string_view key) const { return member(key).isNull(); }
  [[nodiscard]] std::optional<std::string> text(std::string_view key) const { return member(key).asText(); }
  [[nodiscard]] std::optional<double> number(std::string_view key) const { return member(key).asNumber(); }
  [[nodiscard]] std::optional<std::int64_t> integer(std::string_view key) const { return member(key).asInteger(); }
  [[nodiscard]] std::optional<bool> boolean(std::string_view key) const { return member(key).asBoolean(); }
  [[nodiscard]] std::optional<Id> id(std::string_view key) const { return member(key).asId(); }
  // The member as a record if it is an object; otherwise a record that views nothing.
  [[nodiscard]] Record record(std::string_view key) const;
  // The member's elements if it is a list; otherwise no elements.
  [[nodiscard]] RecordList list(std::string_view key) const;
  // The member of any kind (null included), or nothing.
  [[nodiscard]] Record member(std::string_view key) const;
  // The keys and values of an object, in the JSON value's own order.
  [[nodiscard]] std::vector<std::pair<std::string, Record>> members() const;

  // The elements of the value itself when it is a list.
  [[nodiscard]] RecordList elements() const;
  // Elements of a list or members of an object; 0 for anything else.
  [[nodiscard]] std::size_t size() const;

private:
  const nlohmann::json* value_ = nullptr;
};

// The elements of a JSON list, each seen as a Record; empty when the value is not a list.
class RecordList {
public:
  class iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Record;

    iterator() = default;
    iterator(const nlohmann::json* list, std::size_t index) : list_(list), index_(index) {}
    Record operator*() const;
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      auto old = *this;
      ++index_;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }
    friend bool operator!=(const iterator& a, const iterator& b) { return !(a == b); }

  private:
    const nlohmann::json* list_ = nullptr;
    std::size_t index_ = 0;
  };

  RecordList() = default;
  explicit RecordList(const nlohmann::json* list);

  [[nodiscard]] iterator begin() const { return {list_, 0}; }
  [[nodiscard]] iterator end() const { return {list_, size_}; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  // The element at an offset (from 0); nothing past the end.
  [[nodiscard]] Record operator[](std::size_t offset) const;

private:
  const nlohmann::json* list_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace ostrel
