// SPDX-License-Identifier: MIT
#pragma once

// The dialog that asks where to save: Qt's own widgets, the same on every
// desktop, with one rule of its own. The chosen type's extension is added to
// a name that has none of the types' ("curve" and "curve.v2" get ".png",
// "curve." gets "png"), and added before the dialog closes, so that its
// question before replacing a file names the file that will be written.

#include <QFileDialog>
#include <QStringList>

#include <filesystem>

namespace toolkit {

class TSaveDialog final : public QFileDialog {
    Q_OBJECT
public:
    // Filters are "Description (*.suffix)", one suffix each.
    TSaveDialog(QWidget* Parent, const QString& Title, const QStringList& Filters);

    // The file to write, once the dialog was accepted.
    std::filesystem::path Chosen() const { return Chosen_; }

    // Path with the extension of the type chosen, unless it has one of the types'.
    QString Completed(const QString& Path) const;

protected:
    void accept() override;

private:
    QStringList Suffixes_;
    std::filesystem::path Chosen_;
};

}  // namespace toolkit
