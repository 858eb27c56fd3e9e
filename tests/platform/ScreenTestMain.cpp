// The screen tests run inside one application object on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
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
    // Internal errors print instead of opening a blocking box.
    SetInternalErrorHandler({});
    return RUN_ALL_TESTS();
}
