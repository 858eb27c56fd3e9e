#pragma once
// The mouse button of a press or release, as the screens' handlers receive it.

namespace platform {

// Other stands for any further button of the mouse (the side buttons), which clicks nothing.
enum class MouseButton { Left, Right, Middle, Other };

}  // namespace platform
