/*
 * Maps package paths to files under one root folder and reads them whole. exists() and read() both
 * go through resolve(), which checks the spelling first and then where the path really leads.
 * Filesystem errors end as false or nothing instead of exceptions.
 */
#include "hosts/common/PackageFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ostrel::host {
namespace fs = std::filesystem;
namespace {

bool hasUnsafeSpelling(std::string_view path) {
  if (path.empty() || path.front() == '/') return true;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    // Compares whole segments: "a/../b" is refused, while "a/..b" passes.
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Compares element by element, so /data/app2 is not within /data/app, as a plain text prefix would
// have it. Both paths should be canonical.
bool isWithin(const fs::path& candidate, const fs::path& root) {
  auto [rootEnd, candidateAt] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  // A trailing separator of the root shows up as one empty element.
  return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

}  // namespace

PackageFolder::PackageFolder(const fs::path& root) {
  std::error_code error;
  root_ = fs::weakly_canonical(fs::absolute(root, error), error);
  if (error) root_ = root;
}

std::optional<fs::path> PackageFolder::resolve(std::string_view path) const {
  if (hasUnsafeSpelling(path)) return std::nullopt;
  std::error_code error;
  // Weakly canonical, so links are followed in the part that exists and a missing file still
  // resolves; the callers test for a regular file.
  auto candidate = fs::weakly_canonical(root_ / fs::path(path), error);
  if (error || !isWithin(candidate, root_)) return std::nullopt;
  return candidate;
}

bool PackageFolder::exists(std::string_view path) const {
  const auto file = resolve(path);
  std::error_code error;
  return file && fs::is_regular_file(*file, error);
}

std::optional<std::string> PackageFolder::read(std::string_view path) const {
  const auto file = resolve(path);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace ostrel::host
