#pragma once
// An overlay that the back key closes before the key reaches the screen below it, as a side bar is.

namespace ostrel {

class ClosesOnBack {
public:
  virtual ~ClosesOnBack() = default;
  // Closes the overlay; false when it was not open after all, so that the key goes on.
  virtual bool closeOnBack() = 0;
};

}  // namespace ostrel
