#include "platform/Application.h"
#include "platform/Sound.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    platform::InstallPlatformServices();
    platform::InstallDefaultSoundBackend();
    const int result = RunMainProgram(std::make_unique<ScreenOpener>());
    // The audio output is let go while the application object still exists.
    platform::SetSoundBackend(nullptr);
    return result;
}
