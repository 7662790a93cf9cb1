// Runs a test program's GoogleTest cases inside a real application object, on
// the offscreen platform unless another one is asked for.
#include "platform/AppStyle.h"
#include "platform/GuardedApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    AppStyle::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
