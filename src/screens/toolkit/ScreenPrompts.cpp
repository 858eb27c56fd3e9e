/*
 * Binds both prompts to the message box functions with the given owner and the default position.
 */
#include "screens/toolkit/ScreenPrompts.h"

#include "screens/toolkit/MessageForm.h"

ScreenPrompts ScreenPrompts::MessageBoxesOf(platform::Form* owner)
{
    return {[owner](const std::string& text) { ShowMessageBox(text, owner); },
            [owner](const std::string& text) { return AskYesNo(text, owner); }};
}
