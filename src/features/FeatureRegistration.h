#pragma once
// How a feature hands the client the host entry points it answers: each by its name, with a handler
// that reads the host's argument list.

#include <functional>
#include <string>

#include "helpers/Record.h"

namespace ostrel {

using EntryPointHandler = std::function<void(const Record& arguments)>;
using AddEntryPoint = std::function<void(std::string name, EntryPointHandler handler)>;

}  // namespace ostrel
