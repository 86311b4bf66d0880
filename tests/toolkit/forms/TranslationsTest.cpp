// SPDX-License-Identifier: MIT
// One language per window: Qt's own texts follow the program's translation,
// and where it has none for the user's locale, they stay English.
#include "toolkit/forms/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

namespace {

struct TLanguageCase {
    const char* Name;
    QLocale::Language Language;
    bool Translated;
    const char* Cancel;  // Qt's own button, as its dialogs show it
};

class Translations : public testing::TestWithParam<TLanguageCase> {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(Translations, QtsOwnTextsSpeakTheProgramsLanguage)
{
    QLocale::setDefault(QLocale(GetParam().Language));
    toolkit::TTranslations Chosen;
    Chosen.Install();
    EXPECT_EQ(Chosen.Translated(), GetParam().Translated);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(GetParam().Cancel));
}

INSTANTIATE_TEST_SUITE_P(Cases, Translations,
                         testing::Values(TLanguageCase{"Hungarian", QLocale::Hungarian, true, "Mégse"},
                                         TLanguageCase{"GermanHasNoTranslation", QLocale::German, false, "Cancel"},
                                         TLanguageCase{"English", QLocale::English, false, "Cancel"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
