// SPDX-License-Identifier: MIT
// Runs Qt tests on the offscreen platform, with the application object the
// program itself uses, and settings of their own.
#include "runtime/Identity.h"
#include "toolkit/forms/Accessibility.h"
#include "toolkit/forms/Application.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    // The offscreen platform, with what options a test gives it (a larger
    // screen, for a desktop scaled 200%).
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of their own, never the user's, nor those of another test
    // run at the same time: test mode alone gives every run one folder.
    const QTemporaryDir Settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Settings.path()));
    QStandardPaths::setTestModeEnabled(true);
    for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, Settings.path());
    testing::InitGoogleTest(&argc, argv);
    const toolkit::TApplication Application(argc, argv, QLatin1String(runtime::AppId) + QStringLiteral(".tests"));
    toolkit::InstallAccessibility();
    return RUN_ALL_TESTS();
}
