#include "platform/Application.h"
#include "screens/MainForm.h"
#include "screens/ScreenOpener.h"

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    platform::InstallPlatformServices();
    return RunMainProgram(std::make_unique<ScreenOpener>());
}
