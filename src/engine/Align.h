#pragma once
// Alignment on each axis, shared by text boxes and the widgets that place them.

namespace ostrel {

enum class AlignX { Left, Center, Right };
enum class AlignY { Top, Center, Bottom };

}  // namespace ostrel
