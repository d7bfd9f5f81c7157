/*
 * Takes the first line of a file as the id if it is well formed; otherwise it draws a new one,
 * stores it by way of a temporary file and returns it whether or not the storing worked. The
 * functions share no state but the file itself.
 */
#include "hosts/desktop/DeviceId.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace ostrel::host {

namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr char kHexDigits[] = "0123456789abcdef";

// A missing or unreadable file gives an empty line, which isValid refuses.
std::string readFirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Written beside and renamed over, so a reader sees the old id or the new one, never half of it.
bool writePrivately(const std::filesystem::path& file, const std::string& text) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  // Kept in the same directory, since a rename cannot cross file systems.
  const std::filesystem::path temporary = file.string() + ".new";
  // O_TRUNC clears what an interrupted run may have left under this name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFile);
  if (fd < 0) return false;
  const std::string line = text + "\n";
  // Synced before the rename, so the final name does not come to stand for data still unwritten.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace

bool DeviceId::isValid(std::string_view text) {
  const auto lowerHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  return text.size() == kDigits && std::all_of(text.begin(), text.end(), lowerHex);
}

std::string DeviceId::generate() {
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (std::size_t i = 0; i < kDigits; ++i) id += kHexDigits[digit(entropy)];
  return id;
}

std::string DeviceId::loadOrCreate(const std::filesystem::path& file) {
  const std::string kept = readFirstLine(file);
  if (isValid(kept)) return kept;
  std::string id = generate();
  writePrivately(file, id);
  return id;
}

}  // namespace ostrel::host
