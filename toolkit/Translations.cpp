// SPDX-License-Identifier: MIT
#include "toolkit/Translations.h"

#include "runtime/Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <clocale>

namespace toolkit {
namespace {

// Where the package installs the translations, for software centres to
// find; the built-in copy serves a program run from its build folder.
QStringList TranslationFolders()
{
    return {QDir(QString::fromUtf8(runtime::DataFolder)).filePath(QStringLiteral("translations")),
            QStringLiteral(":/i18n")};
}

}  // namespace

TTranslations::TTranslations()
{
    const QLocale User;
    for (const QString& Folder : TranslationFolders())
        if (Own_.load(User, QStringLiteral("hilbert"), QStringLiteral("_"), Folder))
            break;
    if (!Own_.isEmpty()) [[maybe_unused]]
        const bool Qts = Qts_.load(QLocale(Own_.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool TTranslations::Translated() const { return !Own_.isEmpty(); }

QString TTranslations::Translate(const char* Context, const char* Text) const
{
    const QString Translated = Own_.translate(Context, Text);
    return Translated.isEmpty() ? QString::fromUtf8(Text) : Translated;
}

void TTranslations::Install()
{
    QCoreApplication::installTranslator(&Qts_);
    QCoreApplication::installTranslator(&Own_);
    // Qt set the locale from the environment as it started; the system's
    // messages follow it, which would mix a second language into ours.
    if (!Translated())
        std::setlocale(LC_MESSAGES, "C");
}

}  // namespace toolkit
