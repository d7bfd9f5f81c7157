#pragma once
// The text catalogue: user-visible texts looked up by key in a GNU .mo catalogue.
//
// A text that depends on a count has a twin entry under the key with "Multi" appended, used for
// every number other than 1; "nnn" in a text stands for that number and "sss" for a text argument.
// A key the catalogue lacks is shown as itself and reported as a warning. A damaged catalogue
// counts as empty as a whole: every lookup misses, and nothing is read outside the bytes handed over.
//
// Each catalogue is an object; the live client owns one and makes it current for the free
// `gettext` functions, which are what screens call.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace ostrel {

class Gettext {
public:
  // Hands over the catalogue's bytes, or none when there is no catalogue to read.
  using Source = std::function<std::optional<std::string>()>;

  Gettext() = default;
  // Reads `source` at the first lookup, not before, and keeps what it read.
  explicit Gettext(Source source) : source_(std::move(source)) {}

  // Replaces the entries with those of the .mo bytes. False, with no entries, when they are damaged.
  bool load(std::string_view moBytes);
  [[nodiscard]] bool loaded() const { return loaded_; }
  [[nodiscard]] std::size_t size() const;

  // The text under `msgid`, or `msgid` itself. The empty key gives the empty text.
  [[nodiscard]] std::string text(std::string_view msgid);
  // The text under `msgid` (for 1) or `msgid` + "Multi" (any other number), "nnn" replaced by the
  // number; a miss gives the key that was looked up, with nothing replaced.
  template <class Number>
  requires std::is_arithmetic_v<Number>
  [[nodiscard]] std::string text(std::string_view msgid, Number number) {
    return counted(msgid, static_cast<double>(number));
  }
  // The text under `msgid` with every "sss" replaced by `argument`.
  [[nodiscard]] std::string text(std::string_view msgid, std::string_view argument);

  // The catalogue that the free functions read; none (every key shown as itself) until one is set.
  static void setCurrent(Gettext* catalogue);
  [[nodiscard]] static Gettext* current();

private:
  std::string counted(std::string_view msgid, double number);
  const std::string* find(std::string_view key);
  void loadOnce();

  Source source_;
  bool loaded_ = false;
  bool triedSource_ = false;
  std::unordered_map<std::string, std::string> entries_;
};

// Lookups in the current catalogue.
[[nodiscard]] std::string gettext(std::string_view msgid);
[[nodiscard]] std::string gettext(std::string_view msgid, std::string_view argument);
[[nodiscard]] std::string gettextCounted(std::string_view msgid, double number);
template <class Number>
requires std::is_arithmetic_v<Number>
[[nodiscard]] std::string gettext(std::string_view msgid, Number number) {
  return gettextCounted(msgid, static_cast<double>(number));
}

}  // namespace ostrel
