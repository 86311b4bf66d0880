// SPDX-License-Identifier: MIT
#include "ui/MapReading.h"

#include <QCoreApplication>
#include <QLocale>

#include <memory>
#include <utility>

namespace ui {
namespace {

// How much of an input whose length shows only at its end has come.
QString SoFar(uint64_t Bytes)
{
    // In the user's locale and rounded, so many successive counts give the same text.
    return QCoreApplication::translate("THilbert", "%1 so far")
        .arg(QLocale().formattedDataSize(static_cast<qint64>(Bytes)));
}

}  // namespace

toolkit::TBackgroundWork*
StartMapReading(QWidget* Window, const std::filesystem::path& Path, const QString& Name,
                const maps::TMapOptions& Options,
                std::function<void(const std::exception_ptr& Failure, maps::TCells Cells)> Read)
{
    const QString Label = QCoreApplication::translate("THilbert", "Reading %1…").arg(Name);
    // Shared by the two closures below: the reading fills it on its own thread, and the end moves
    // it out. Where ReadCells throws, nothing is assigned and Read is given default-made cells
    // with the failure.
    auto Cells = std::make_shared<maps::TCells>();
    return new toolkit::TBackgroundWork(
        Window, Label,
        [Path, Options, Cells](const std::stop_token& Stop, const toolkit::TBackgroundWork::TProgress& Progress,
                               const toolkit::TBackgroundWork::TNote& Note) {
            // A copy, since what the closure captured is const and the stop token and callbacks
            // belong to this run alone.
            maps::TMapOptions Reading = Options;
            Reading.Stop = Stop;
            Reading.Progress = Progress;
            Reading.Collected = [Note, Said = QString()](uint64_t Bytes) mutable {
                const QString Now = SoFar(Bytes);
                // Notes only a text that differs from the last: 1,000,000 and 1,000,001 bytes both
                // read as 976.56 KiB in English, so the second says nothing.
                if (Now != std::exchange(Said, Now))
                    Note(Now);
            };
            *Cells = maps::ReadCells(Path, Reading);
        },
        [Cells, Read = std::move(Read)](const std::exception_ptr& Failure) { Read(Failure, std::move(*Cells)); });
}

}  // namespace ui
