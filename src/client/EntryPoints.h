#pragma once
// The functions through which the host calls the client by name (authenticateUser, setCurrentPosition,
// playbackFailed ...), each with its arguments as the host passes them. Start-up registers each with
// the part that answers it; a call whose arguments are of the wrong kind is refused with a line in
// the log, never half done.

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
  [[nodiscard]] bool has(std::string_view name) const { return handlers_.contains(name); }

  // Argument `index` (from 0) of a list, of one kind; none when it is missing or of another kind.
  [[nodiscard]] static std::optional<std::string> text(const Record& arguments, std::size_t index);
  [[nodiscard]] static std::optional<double> number(const Record& arguments, std::size_t index);

private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace ostrel
