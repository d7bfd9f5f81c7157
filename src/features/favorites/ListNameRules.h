#pragma once
// The rules a favourite list's new name must keep: 1 to 12 bytes, unlike every other entry of the
// favourites column, and not of the form that new lists are named by ("List 7"), unless the list
// is already called that.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

class ListNameRules {
public:
  static constexpr std::size_t kMinBytes = 1;
  static constexpr std::size_t kMaxBytes = 12;

  // `pattern` is the text that default names begin with, followed by digits.
  explicit ListNameRules(std::string pattern) : pattern_(std::move(pattern)) {}

  // The catalogue key of the first rule that `name` breaks; none when it may be taken. `columnNames`
  // are the names of every entry of the column, the list's own included.
  [[nodiscard]] std::optional<std::string> check(std::string_view name, std::string_view currentName,
                                                 const std::vector<std::string>& columnNames) const;
  // The pattern followed by one or more decimal digits and nothing else.
  [[nodiscard]] bool matchesDefaultPattern(std::string_view name) const;
  [[nodiscard]] std::string defaultName(std::int64_t id) const { return pattern_ + std::to_string(id); }

private:
  std::string pattern_;
};

}  // namespace ostrel
