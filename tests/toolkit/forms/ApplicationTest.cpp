// SPDX-License-Identifier: MIT
#include "toolkit/forms/Application.h"

#include "toolkit/forms/Controls.h"
#include "toolkit/forms/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace {

struct TTitleCase {
    const char* Name;
    const char* Path;
    const char* Title;
};

class ApplicationTitle : public testing::TestWithParam<TTitleCase> {};

TEST_P(ApplicationTitle, FromTheExecutablesName)
{
    EXPECT_EQ(toolkit::ApplicationTitle(QString::fromUtf8(GetParam().Path)), QString::fromUtf8(GetParam().Title));
}

// In "FirstDot" the dot in the folder b.c does not count, and the file name a.b.c is cut at its
// first dot, not its last. "NonAscii" needs lower case beyond ASCII: the first Ö is kept, while
// the later Ö and the G become small.
INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitle,
                         testing::Values(TTitleCase{"Plain", "/usr/bin/hilbert", "hilbert"},
                                         TTitleCase{"UpperCase", "/opt/HILBERT", "Hilbert"},
                                         TTitleCase{"Extension", "hilbert.exe", "hilbert"},
                                         TTitleCase{"FirstDot", "/a/b.c/a.b.c", "a"},
                                         TTitleCase{"FirstCharacterKept", "/x/hILBERT.bin", "hilbert"},
                                         TTitleCase{"NonAscii", "/x/ÖRDÖG", "Ördög"},
                                         TTitleCase{"DotFirst", "/x/.hidden", ""}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A button whose description names a handler the form does not have.
class TBrokenForm : public toolkit::TForm {
    Q_OBJECT
public:
    // The button gets its name and its handler before Loaded runs, because Loaded is what looks
    // the handler up by name and throws when the form has no such method. The button is a child of
    // the form, so it is deleted with it when the constructor fails.
    TBrokenForm()
    {
        auto* Button = new toolkit::TButton(this);
        Button->setObjectName("Go");
        Button->setProperty("OnClick", "Missing");
        Loaded();
    }
};

TEST(Application, AFormThatCannotBeMadeShowsTheApplicationErrorAndCannotStart)
{
    QString Title, Text;
    QTimer Answer;
    Answer.setSingleShot(true);
    // The box is modal, so CreateForm does not return until someone answers it. This slot does so
    // from the box's event loop, and copies title and text first, as the box may be gone once
    // CreateForm has returned.
    QObject::connect(&Answer, &QTimer::timeout, &Answer, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box)
            return;
        Title = Box->windowTitle();
        Text = Box->text();
        Box->accept();
    });
    // The timer must be started before CreateForm, which would otherwise wait in the box with
    // nobody to close it.
    Answer.start(0);
    TBrokenForm* Form = nullptr;
    // Failure is reported through the result, after the box was shown, and the caller's pointer
    // stays null; no exception reaches the caller.
    EXPECT_FALSE(toolkit::TApplication::Instance()->CreateForm(Form));
    EXPECT_EQ(Form, nullptr);
    EXPECT_EQ(Title, "Application Error");
    // The pattern is anchored at both ends, so the text may hold nothing besides these two lines.
    // The loose parts allow for further scopes in front of the class names.
    EXPECT_TRUE(
        Text.contains(QRegularExpression("^Exception toolkit::.*EComponentError in module forms_tests at 00000000\\.\n"
                                         "The handler Missing of Go is not a method of .*TBrokenForm\\.$")))
        << Text.toStdString();
}

}  // namespace

#include "ApplicationTest.moc"
