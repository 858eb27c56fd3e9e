#include "screens/ScreenPrompts.h"

#include "screens/MessageForm.h"

ScreenPrompts ScreenPrompts::MessageBoxesOf(platform::Form* owner)
{
    return {[owner](const std::string& text) { ShowMessageBox(text, owner); },
            [owner](const std::string& text) { return AskYesNo(text, owner); }};
}
