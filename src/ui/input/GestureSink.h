#pragma once
// Where the recogniser hands each gesture: the routing to windows and widgets implements it.

#include "ui/input/GestureEvent.h"
#include "ui/input/TouchAnswer.h"

namespace ostrel {

class GestureSink {
public:
  virtual ~GestureSink() = default;
  // The answer that settled the event, Decline when nobody answered. Only a long hold's answer
  // matters to the recogniser: taken, its release is an up rather than a tap.
  virtual TouchAnswer deliver(const GestureEvent& event) = 0;
};

}  // namespace ostrel
