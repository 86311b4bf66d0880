// SPDX-License-Identifier: MIT
#include "toolkit/forms/OpenDialog.h"

#include "toolkit/forms/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>

namespace toolkit {

// Builds each dialog on the stack, runs it through ExecModal and turns the outcome into an
// optional: anything but acceptance gives nullopt, so an empty line that was accepted stays
// distinct from a cancelled one.
std::optional<TOpened> AskForFile(QWidget* Parent, const QString& Title, const QStringList& Filters,
                                  const QString& Folder, int Chosen)
{
    QFileDialog Dialog(Parent, Title, Folder);
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setNameFilters(Filters);
    // An index outside the list, such as -1, leaves the dialog on its own initial filter.
    if (Chosen >= 0 && Chosen < Filters.size())
        Dialog.selectNameFilter(Filters[Chosen]);
    if (ExecModal(Dialog) != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    TOpened Opened;
    const QString File = Dialog.selectedFiles().front();
    Opened.Path = QFile::encodeName(File).toStdString();
    Opened.Folder = Dialog.directory().absolutePath();
    // indexOf gives -1 for a filter that is not in the list; max turns that into 0, the first
    // filter.
    Opened.Filter = std::max(0, static_cast<int>(Filters.indexOf(Dialog.selectedNameFilter())));
    return Opened;
}

std::optional<QString> AskForLine(QWidget* Parent, const QString& Title, const QString& Label)
{
    QInputDialog Dialog(Parent);
    Dialog.setWindowTitle(Title);
    Dialog.setLabelText(Label);
    Dialog.setInputMode(QInputDialog::TextInput);
    if (ExecModal(Dialog) != QDialog::Accepted)
        return std::nullopt;
    return Dialog.textValue();
}

}  // namespace toolkit
