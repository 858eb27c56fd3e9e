// The screen tests run inside one application object on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Form.h"
#include "util/ErrorReporter.h"

namespace {
// The offscreen platform warns about every mask and raise; those say nothing about the code.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith("This plugin does not support") || message.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}
}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietOffscreenWarnings);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    // The tests give a screen its keys and clicks the moment it is up; the grace in which a screen
    // takes none is looked at by its own tests, on a clock of theirs.
    platform::Form::SetInputGrace(0);
    // Internal errors print instead of opening a blocking box.
    SetInternalErrorHandler({});
    return RUN_ALL_TESTS();
}
