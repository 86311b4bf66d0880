// A form that cannot be made ends the program with the "Application Error"
// box and exit code 1.
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// Names a control that its description lacks.
class TBrokenForm : public toolkit::TForm {
    Q_OBJECT
    Q_PROPERTY(toolkit::TEdit* Missing MEMBER Missing)
public:
    // Loaded runs inside the constructor and throws for the control it cannot find, so the form is
    // never completed. Missing is already null by then, as member initializers run before the
    // constructor's body.
    TBrokenForm() { Loaded(); }
    toolkit::TEdit* Missing = nullptr;
};

TEST(StartupDeathTest, AFormThatCannotBeMadeShowsTheApplicationErrorAndExitsWithOne)
{
    // In this style the death test runs the test program anew in a child process instead of going
    // on from a fork of the current one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] {
                // The timer is queued before CreateForm blocks in the box, and it fires from the
                // box's own event loop, when the box is the active modal widget.
                auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!Box)
                    return;
                // Title and text go to stderr because that is the stream EXPECT_EXIT matches its
                // pattern against. The box must then be accepted, or the child would wait for an
                // answer and not exit.
                std::fprintf(stderr, "[%s] %s\n", qPrintable(Box->windowTitle()), qPrintable(Box->text()));
                Box->accept();
            });
            TBrokenForm* Form = nullptr;
            toolkit::Application.CreateForm(Form);
        },
        testing::ExitedWithCode(1),
        "\\[Application Error\\] Exception toolkit::.*EComponentError in module toolkit_tests at 00000000\\.\n"
        "Control Missing of class toolkit::TEdit is missing from the description of .*TBrokenForm\\.");
}

}  // namespace

#include "StartupTest.moc"
