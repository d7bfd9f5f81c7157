#pragma once
// What a side bar asks of the details pane that some of its layouts hold beside the bar: show the
// item the bar was opened for.

#include "helpers/Record.h"

namespace ostrel {

class MovieDetails {
public:
  virtual ~MovieDetails() = default;
  virtual void setMovie(const Record& metadata) = 0;
};

}  // namespace ostrel
