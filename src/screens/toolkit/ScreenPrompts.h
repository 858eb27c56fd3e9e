#pragma once
// The questions and notes a screen puts to the player in the game's message box. Kept as two
// replaceable functions so tests answer them without running a modal box.

#include <functional>
#include <string>

namespace platform {
class Form;
}

struct ScreenPrompts {
    // A note with OK alone.
    std::function<void(const std::string& text)> Show;
    // A Yes/No question: true for Yes.
    std::function<bool(const std::string& text)> Ask;

    // The game's message box, owned by the given screen.
    static ScreenPrompts MessageBoxesOf(platform::Form* owner);
};
