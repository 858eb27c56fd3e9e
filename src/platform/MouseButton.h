#pragma once
// The mouse button of a press or release, as the screens' handlers receive it.

namespace platform {

enum class MouseButton { Left, Right, Middle };

}  // namespace platform
