// SPDX-License-Identifier: MIT
#pragma once

// The dialog that asks for a file to read: Qt's own widgets, as the save
// dialog's, whose filters say what the file is to be read as.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

class QWidget;

namespace toolkit {

struct TOpened {
    std::filesystem::path Path;
    QString Folder;
    int Filter = 0;  // which of the filters was chosen
};

// Asks for an existing file, starting in Folder with filter Chosen; nothing
// when the dialog is cancelled.
std::optional<TOpened> AskForFile(QWidget* Parent, const QString& Title, const QStringList& Filters,
                                  const QString& Folder, int Chosen);

}  // namespace toolkit
