#pragma once

// The application object: starts the toolkit, creates the forms, runs the
// event loop, and shows what fails inside an event handler in an error box.

#include <QIcon>
#include <QString>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace toolkit {

// A failure that is not shown: it only ends what the handler was doing.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the toolkit. Without a display the program says so and ends with
    // exit code 1.
    void Initialize(int& Argc, char** Argv);

    // Creates a form; the first one becomes the main window. A failure here
    // ends the program with the "Application Error" box and exit code 1.
    template <class TFormT>
    void CreateForm(TFormT*& Reference)
    {
        try {
            Reference = new TFormT;
        } catch (const std::exception& E) {
            FailStartup(E);
        }
        Adopt(Reference);
    }

    // Shows the main window and handles events until it is closed, then
    // finalizes.
    int Run();

    // Destroys the forms, then the toolkit; the toolkit must not outlive main.
    void Finalize();

    const QString& Title() const { return Title_; }
    QWidget* MainForm() const { return MainForm_; }

    // Runs an event handler; what escapes it is shown, and the program goes on.
    template <class THandler>
    void Guard(THandler&& Handler) noexcept
    {
        try {
            Handler();
        } catch (const std::exception& E) {
            HandleException(E);
        } catch (...) {
            HandleException(std::runtime_error("Unknown failure"));
        }
    }

    void HandleException(const std::exception& E);

private:
    void Adopt(QWidget* Form);
    [[noreturn]] void FailStartup(const std::exception& E);

    std::unique_ptr<QApplication> App_;
    std::vector<std::unique_ptr<QWidget>> Forms_;
    QWidget* MainForm_ = nullptr;
    QString Title_;
    QIcon Icon_;
};

extern TApplication Application;

// The title an executable's path gives: its file name up to the first ".",
// every character after the first in lower case.
QString ApplicationTitle(const QString& ExecutablePath);

// A failure's message as the error box shows it: a final "." is added when
// the last character sorts after ".".
QString MessageForDisplay(const std::exception& E);

// The text of the box for a failure while the program starts.
QString StartupErrorText(const std::exception& E, const QString& Module);

}  // namespace toolkit
