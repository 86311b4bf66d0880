// SPDX-License-Identifier: MIT
#pragma once

// The user's language: the program's own translation, built into it, and
// Qt's, for its dialogs and boxes, from where Qt keeps them; both chosen by
// the locale, and English where there is none.

#include <QTranslator>

namespace toolkit {

class TTranslations {
public:
    TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // Text in Context as the program's translation has it, also before the
    // application object exists to take the translations.
    QString Translate(const char* Context, const char* Text) const;

    // Into the application object, for every tr(); it must be made already.
    void Install();

private:
    QTranslator Own_;
    QTranslator Qts_;
};

}  // namespace toolkit
