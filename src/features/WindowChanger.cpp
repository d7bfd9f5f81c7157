/*
 * Tries the change once in the caller's own call and, if refused, moves the same closure into a
 * FrameTask tied to `owner`, whose step repeats it until it returns Done.
 */
#include "features/WindowChanger.h"

#include <memory>
#include <utility>

#include "app/AppController.h"
#include "engine/FrameTask.h"

namespace ostrel {

void WindowChanger::changeWindow(WindowContext context, const Lifetime& owner, Shown shown) {
  auto attempt = [context = std::move(context), shown = std::move(shown)]() mutable {
    const auto change = AppController::changeWindow(context);
    if (change.refused()) return Step::Again;
    if (change.shown() && shown) shown(change.window);
    return Step::Done;
  };
  if (attempt() == Step::Done) return;
  FrameTask::start(owner, std::move(attempt));
}

}  // namespace ostrel
