// SPDX-License-Identifier: MIT
#pragma once

// A map's input read on a thread of its own while the window answers, a
// dialog showing how far the reading is (or, for an input whose length
// shows only at its end, how much of it has come); Esc or the dialog's
// Cancel stop it.

#include "maps/DataMap.h"
#include "toolkit/forms/BackgroundWork.h"

#include <QString>

#include <exception>
#include <filesystem>
#include <functional>

namespace ui {

// Starts reading Path (named Name in the dialog) as Options say; Read is
// given the cells, or what went wrong, on Window's thread, unless the
// reading was cancelled. The work is Window's child.
toolkit::TBackgroundWork*
StartMapReading(QWidget* Window, const std::filesystem::path& Path, const QString& Name,
                const maps::TMapOptions& Options,
                std::function<void(const std::exception_ptr& Failure, maps::TCells Cells)> Read);

}  // namespace ui
