#include "helpers/Gettext.h"

#include <cstdint>
#include <cstring>

#include "helpers/Log.h"
#include "helpers/String.h"

namespace ostrel {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kTableEntrySize = 8;
constexpr std::string_view kMultiSuffix = "Multi";

Gettext* currentCatalogue = nullptr;

// Reads the .mo layout with every offset and length checked against the bytes at hand.
class MoReader {
public:
  explicit MoReader(std::string_view bytes) : bytes_(bytes) {}

  bool read(std::unordered_map<std::string, std::string>& out) {
    std::uint32_t magic = 0;
    if (!word(0, magic)) return false;
    if (magic == kMagicSwapped) {
      swapped_ = true;
    } else if (magic != kMagic) {
      return false;
    }
    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!word(4, revision) || !word(8, count) || !word(12, originals) || !word(16, translations)) return false;
    if ((revision >> 16) > 1) return false;
    if (!fits(originals, std::uint64_t{count} * kTableEntrySize) ||
        !fits(translations, std::uint64_t{count} * kTableEntrySize)) {
      return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string_view key, value;
      if (!string(originals + std::uint64_t{i} * kTableEntrySize, key) ||
          !string(translations + std::uint64_t{i} * kTableEntrySize, value)) {
        return false;
      }
      // A plural entry holds "singular\0plural"; only the singular is a key, and the first form its text.
      key = key.substr(0, key.find('\0'));
      value = value.substr(0, value.find('\0'));
      if (key.empty()) continue;  // the catalogue's own header
      out.emplace(key, value);
    }
    return true;
  }

private:
  bool fits(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }

  bool word(std::uint64_t offset, std::uint32_t& out) const {
    if (!fits(offset, 4)) return false;
    std::uint32_t raw = 0;
    std::memcpy(&raw, bytes_.data() + offset, 4);
    out = swapped_ ? __builtin_bswap32(raw) : raw;
    return true;
  }

  // A table entry: the string's length, then its offset; the terminating NUL is not required.
  bool string(std::uint64_t entry, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    if (!word(entry, length) || !word(entry + 4, offset) || !fits(offset, length)) return false;
    out = bytes_.substr(offset, length);
    return true;
  }

  std::string_view bytes_;
  bool swapped_ = false;
};

}  // namespace

bool Gettext::load(std::string_view moBytes) {
  entries_.clear();
  loaded_ = true;
  std::unordered_map<std::string, std::string> entries;
  if (moBytes.size() < kHeaderSize || !MoReader(moBytes).read(entries)) return false;
  entries_ = std::move(entries);
  return true;
}

std::size_t Gettext::size() const { return entries_.size(); }

void Gettext::loadOnce() {
  if (loaded_ || triedSource_ || !source_) return;
  triedSource_ = true;
  if (const auto bytes = source_()) load(*bytes);
}

const std::string* Gettext::find(std::string_view key) {
  loadOnce();
  const auto found = entries_.find(std::string(key));
  if (found != entries_.end()) return &found->second;
  // The key is then shown as it stands, which no screen should ever do.
  Log::warning("catalogue: no text for \"" + std::string(key) + "\"");
  return nullptr;
}

std::string Gettext::text(std::string_view msgid) {
  if (msgid.empty()) return {};
  const auto* found = find(msgid);
  return found ? *found : std::string(msgid);
}

std::string Gettext::counted(std::string_view msgid, double number) {
  if (msgid.empty()) return {};
  std::string key(msgid);
  if (number != 1) key += kMultiSuffix;
  const auto* found = find(key);
  if (!found) return key;
  return str::replaceAll(*found, "nnn", str::formatNumber(number));
}

std::string Gettext::text(std::string_view msgid, std::string_view argument) {
  if (msgid.empty()) return {};
  const auto* found = find(msgid);
  if (!found) return std::string(msgid);
  return str::replaceAll(*found, "sss", argument);
}

void Gettext::setCurrent(Gettext* catalogue) { currentCatalogue = catalogue; }
Gettext* Gettext::current() { return currentCatalogue; }

std::string gettext(std::string_view msgid) {
  return currentCatalogue ? currentCatalogue->text(msgid) : std::string(msgid);
}

std::string gettextCounted(std::string_view msgid, double number) {
  if (currentCatalogue) return currentCatalogue->text(msgid, number);
  if (msgid.empty()) return {};
  return number != 1 ? std::string(msgid) + std::string(kMultiSuffix) : std::string(msgid);
}

std::string gettext(std::string_view msgid, std::string_view argument) {
  return currentCatalogue ? currentCatalogue->text(msgid, argument) : std::string(msgid);
}

}  // namespace ostrel
