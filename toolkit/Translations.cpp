// SPDX-License-Identifier: MIT
#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace toolkit {

TTranslations::TTranslations()
{
    const QLocale User;
    [[maybe_unused]] const bool Own
        = Own_.load(User, QStringLiteral("hilbert"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    [[maybe_unused]] const bool Qts = Qts_.load(User, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString TTranslations::Translate(const char* Context, const char* Text) const
{
    const QString Translated = Own_.translate(Context, Text);
    return Translated.isEmpty() ? QString::fromUtf8(Text) : Translated;
}

void TTranslations::Install()
{
    QCoreApplication::installTranslator(&Qts_);
    QCoreApplication::installTranslator(&Own_);
}

}  // namespace toolkit
