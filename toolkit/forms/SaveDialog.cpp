// SPDX-License-Identifier: MIT
#include "toolkit/forms/SaveDialog.h"

#include "toolkit/forms/Modal.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <sys/stat.h>

namespace toolkit {
namespace {

QString SuffixOf(const QString& Filter)
{
    static const QRegularExpression Pattern(QStringLiteral("\\(\\*\\.([^ )]+)\\)"));
    return Pattern.match(Filter).captured(1);
}

// Qt's own question, as its file dialog asks it; Qt's translations have it.
const char* const ReplaceQuestion = "%1 already exists.\nDo you want to replace it?";

// Anything at all under that name, a link to nothing included.
bool Taken(const QString& Path)
{
    struct stat Status {};
    return lstat(QFile::encodeName(Path).constData(), &Status) == 0;
}

}  // namespace

TSaveDialog::TSaveDialog(QWidget* Parent, const QString& Title, const QStringList& Filters) : QFileDialog(Parent, Title)
{
    // A platform's own dialog would ask about the name as typed, and close
    // before the extension is added.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(Filters);
    for (const QString& Filter : Filters)
        Suffixes_ << SuffixOf(Filter);
}

QString TSaveDialog::Completed(const QString& Path) const
{
    const QString Name = QFileInfo(Path).fileName();
    for (const QString& Suffix : Suffixes_)
        if (Name.endsWith(QLatin1Char('.') + Suffix, Qt::CaseInsensitive) && Name.size() > Suffix.size() + 1)
            return Path;
    const QString Suffix = SuffixOf(selectedNameFilter());
    return Name.endsWith(QLatin1Char('.')) ? Path + Suffix : Path + QLatin1Char('.') + Suffix;
}

void TSaveDialog::accept()
{
    const QStringList Files = selectedFiles();
    if (Files.isEmpty())
        return;
    // A folder's name opens the folder, as in any file dialog.
    if (QFileInfo(Files.constFirst()).isDir()) {
        QFileDialog::accept();
        return;
    }
    const QString Path = Completed(Files.constFirst());
    if (Taken(Path)) {
        QMessageBox Question(QMessageBox::Warning, windowTitle(),
                             QFileDialog::tr(ReplaceQuestion).arg(QFileInfo(Path).fileName()),
                             QMessageBox::Yes | QMessageBox::No, this);
        Question.setDefaultButton(QMessageBox::No);
        if (ExecModal(Question) != QMessageBox::Yes)
            return;
    }
    // Past QFileDialog's own checks: a name too long for the folder is the
    // writer's to refuse, with the system's reason, not the dialog's to ignore.
    Chosen_ = QFile::encodeName(Path).toStdString();
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): past QFileDialog's checks, as said
}

}  // namespace toolkit
