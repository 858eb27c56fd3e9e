// The sound tests run on a real X display and a real audio server (tests/sound/run starts both).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "util/ErrorReporter.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "The sound tests need an X display; tests/sound/run starts one.\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    platform::Application app(argc, argv);
    // Internal errors print instead of opening a blocking box.
    SetInternalErrorHandler({});
    return RUN_ALL_TESTS();
}
