// SPDX-License-Identifier: MIT
#pragma once

// The user's language: the program's own translation, installed beside it
// (or, where it is not, the copy built into it), and Qt's, for its dialogs
// and boxes, from where Qt keeps them, in the same language. One language
// per window: where the program has no translation for the user's locale,
// everything it shows is English, Qt's dialogs and the system's reasons
// ("No such file or directory") too.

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

    // Whether the program speaks the user's language (other than English).
    bool Translated() const;

    // Into the application object, for every tr(); it must be made already.
    void Install();

private:
    QTranslator Own_;
    QTranslator Qts_;
};

}  // namespace toolkit
