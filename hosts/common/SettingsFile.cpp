/*
 * Keeps one text document on disk through POSIX calls. `write` makes the folders, sets aside an
 * old file that is neither blank nor a JSON object, clears leftover temporaries and swaps the new
 * text in. A failure in either of the first two steps ends the write before the target is touched.
 * The helpers describe a failure in a string passed by the caller, which here is `error_`.
 */
#include "hosts/common/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace ostrel::host {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr std::string_view kTemporarySuffix = "XXXXXX";  // mkostemp's

// Reads errno, so it has to be called before any cleanup such as `unlink` or `close` can change
// it.
std::string failure(std::string_view what, const fs::path& where) {
  return std::string(what) + " " + where.string() + ": " + std::strerror(errno);
}

// `accept` alone would also pass documents such as `[1]` or `3`; the first character limits it to
// objects.
bool holdsJsonObject(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && text[first] == '{' && nlohmann::json::accept(text);
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Creates every missing folder on the way, each private to the user.
bool makeFolders(const fs::path& folder, std::string& error) {
  // A bare file name has an empty parent, which means the current folder: nothing to create.
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    // `stat` succeeded and set no error, so one is supplied for `failure` to describe.
    errno = ENOTDIR;
    error = failure("cannot use the folder", folder);
    return false;
  }
  // Parents are made first. The root is its own parent, and the comparison keeps the recursion
  // from running on there.
  if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path(), error)) {
    return false;
  }
  // EEXIST means that something else created it after the `stat` above, which counts as success.
  if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) {
    error = failure("cannot create the folder", folder);
    return false;
  }
  return true;
}

bool writeAll(int fd, std::string_view text) {
  // `write` may take only part of the text, so the loop goes on with the rest, and repeats a call
  // that a signal interrupted.
  while (!text.empty()) {
    const auto written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename is a change to the folder, so the folder needs its own sync to survive a power loss.
// Errors are ignored, as the new file is already in place.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes `text` to a private temporary file beside `target` and renames it over `target`.
bool replaceAtomically(const fs::path& target, std::string_view text, std::string& error) {
  // The temporary file sits in the target's own folder because a rename cannot cross file systems.
  // `mkostemp` writes the chosen name over the X's, hence the writable, null-terminated buffer.
  std::string pattern = target.string() + "." + std::string(kTemporarySuffix);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    error = failure("cannot create a file beside", target);
    return false;
  }
  const fs::path temporary(name.data());
  // The data is synced before the rename; otherwise a crash could leave the target's name on a
  // file whose contents never reached the disk.
  const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  if (!written) error = failure("cannot write", temporary);
  // `close` can report a late write error. When writing had already failed, the first message is
  // kept.
  if (::close(fd) != 0 && written) {
    error = failure("cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = failure("cannot replace", target);
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

// A write that was killed between making its temporary file and the rename leaves that file, with
// whatever document it held (a session among them), beside the target; the next write clears them.
void removeLeftTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    // The length must match exactly, which spares the kept copy: "settings.json.unreadable" has 10
    // characters after the last dot, not 6.
    if (name.size() != prefix.size() + kTemporarySuffix.size() || name.rfind(prefix, 0) != 0) continue;
    if (!entry.is_regular_file(error)) continue;
    fs::remove(entry.path(), error);
  }
}

std::optional<std::string> readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

SettingsFile::SettingsFile(fs::path file) : file_(std::move(file)) {}

fs::path SettingsFile::defaultPath() {
  fs::path base;
  // A relative XDG_CONFIG_HOME is passed over. HOME comes next, then the account's home folder
  // from the password database, and last the current folder.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    base = fs::path(home) / ".config";
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
    base = fs::path(user->pw_dir) / ".config";
  } else {
    base = ".";
  }
  return base / "ostrel" / "settings.json";
}

std::string SettingsFile::read() const { return readWhole(file_).value_or(std::string{}); }

bool SettingsFile::write(std::string_view text) {
  error_.clear();
  if (!makeFolders(file_.parent_path(), error_)) return false;
  // If the old text cannot be set aside, the write stops here, because replacing the file would
  // lose it.
  if (const auto old = readWhole(file_); old && !isBlank(*old) && !holdsJsonObject(*old)) {
    fs::path keep = file_;
    keep += ".unreadable";
    if (!replaceAtomically(keep, *old, error_)) return false;
  }
  removeLeftTemporaries(file_);
  return replaceAtomically(file_, text, error_);
}

}  // namespace ostrel::host
