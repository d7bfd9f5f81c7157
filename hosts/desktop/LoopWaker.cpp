/*
 * Queues an SDL event only when the atomic flag goes from clear to set.
 */
#include "hosts/desktop/LoopWaker.h"

#include <SDL.h>

namespace ostrel::host {

LoopWaker::LoopWaker() : eventType_(SDL_RegisterEvents(1)) {}

void LoopWaker::wake() {
  if (pending_.exchange(true)) return;
  SDL_Event event{};
  event.type = eventType_;
  SDL_PushEvent(&event);
}

}  // namespace ostrel::host
