// SPDX-License-Identifier: MIT
// Runs Qt tests on the offscreen platform, with the application object the
// program itself uses.
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    const toolkit::TApplication Application(argc, argv, QStringLiteral("io.github.hilbertcurve.hilbert.tests"));
    return RUN_ALL_TESTS();
}
