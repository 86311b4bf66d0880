// SPDX-License-Identifier: MIT
#pragma once

// The dialogs that ask for what to read: a file, in Qt's own widgets, as
// the save dialog's, whose filters say what the file is to be read as; or a
// line of text.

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

// Asks for a line of text under Label; nothing when the dialog is cancelled.
std::optional<QString> AskForLine(QWidget* Parent, const QString& Title, const QString& Label);

}  // namespace toolkit
