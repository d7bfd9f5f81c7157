#include "features/menu/MenuEntryHooks.h"

namespace ostrel {
namespace {

MenuEntryHooks* currentHooks = nullptr;

}  // namespace

MenuEntryHooks* MenuEntryHooks::current() { return currentHooks; }

void MenuEntryHooks::setCurrent(MenuEntryHooks* hooks) { currentHooks = hooks; }

}  // namespace ostrel
