// SPDX-License-Identifier: MIT
#include "toolkit/forms/Translations.h"

#include "runtime/Identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <algorithm>
#include <clocale>

namespace toolkit {
namespace {

// The installed translation, where software centres find it, first; the
// copy built in serves a program run from its build folder.
bool LoadOwn(QTranslator& Own, const QLocale& User)
{
    const QDir Installed(QString::fromUtf8(runtime::LocaleFolder));
    for (QString Language : User.uiLanguages()) {
        Language.replace(u'-', u'_');
        for (; !Language.isEmpty(); Language.truncate(std::max<qsizetype>(Language.lastIndexOf(u'_'), 0)))
            if (Own.load(Installed.filePath(Language + QStringLiteral("/LC_MESSAGES/hilbert.qm"))))
                return true;
    }
    return Own.load(User, QLatin1String(runtime::ProgramName), QStringLiteral("_"), QStringLiteral(":/i18n"));
}

}  // namespace

TTranslations::TTranslations()
{
    const QLocale User;
    // Qt's own texts only in the language of ours, so that a window never
    // speaks two.
    if (LoadOwn(Own_, User)) {
        [[maybe_unused]] const bool Qts
            = Qts_.load(QLocale(Own_.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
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
