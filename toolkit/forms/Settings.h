// SPDX-License-Identifier: MIT
#pragma once

// The program's settings: the user's own, where the desktop keeps them, under
// the program's name.

#include "runtime/Identity.h"

#include <QSettings>

namespace toolkit {

class TSettings : public QSettings {
public:
    TSettings() : QSettings(QSettings::NativeFormat, QSettings::UserScope, runtime::ProgramName, runtime::ProgramName)
    {}
};

}  // namespace toolkit
