#pragma once
// The functions through which the host calls the client by name (authenticateUser, setCurrentPosition,
// playbackFailed ...), each with its arguments as the host passes them. Start-up registers each with
// the part that answers it. An argument that is missing or of another kind reads as absent, and the
// handler decides what that means.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "helpers/Record.h"

namespace ostrel {

class EntryPoints {
public:
  // `arguments` is the host's argument list; a handler reads it with the accessors below.
  using Handler = std::function<void(const Record& arguments)>;

  void add(std::string name, Handler handler);
  // False when no entry point has that name.
  bool call(std::string_view name, const nlohmann::json& arguments) const;

  // Argument `index` (from 0) as a text; none when it is missing or of another kind.
  [[nodiscard]] static std::optional<std::string> text(const Record& arguments, std::size_t index);

private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace ostrel
