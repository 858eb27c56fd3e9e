// The demo screen as its own program: writes its pictures into a temporary program folder and
// shows the screen. With "--grab FILE" it saves a picture of its window after a moment and ends.
#include <QDir>
#include <QTimer>
#include <iostream>
#include <string>

#include "screens/DemoScreen.h"
#include "platform/Application.h"
#include "platform/DataRoot.h"
#include "platform/Sound.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    const std::string folder = (QDir::tempPath() + "/quorvane-screen-demo").toStdString();
    WriteDemoArtwork(folder);
    platform::SetDataRoot(folder);
    platform::InstallDefaultSoundBackend();

    DemoHost host;
    DemoScreen screen(host);
    QString grabFile;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--grab")
            grabFile = argv[i + 1];
    if (!grabFile.isEmpty()) {
        QTimer::singleShot(800, &screen, [&] {
            if (!screen.grab().save(grabFile))
                std::cerr << "could not save " << grabFile.toStdString() << "\n";
            screen.setModalResult(1);
        });
    }
    screen.showModal();
    platform::SetSoundBackend(nullptr);
    return 0;
}
