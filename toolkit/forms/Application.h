// SPDX-License-Identifier: MIT
#pragma once

// The application object: starts Qt, owns the forms, runs the event loop, and
// shows what fails inside an event handler in an error box.

#include "toolkit/forms/Translations.h"
#include "toolkit/pictures/RemoveOnSignal.h"

#include <QString>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

class QApplication;
class QTemporaryDir;
class QWidget;

namespace toolkit {

// Whether the program shows windows on the desktop, or draws without any
// display (on Qt's offscreen platform).
enum class TDisplay { Desktop, None };

class TApplication {
public:
    // Starts Qt, which takes its own options from the arguments. DesktopId
    // names the program's desktop entry: it is the Wayland app id, and names
    // the window's icon in the icon theme (the icon built in, ":/MAINICON",
    // stands in where the theme has none). Without a display a desktop
    // program cannot start: it says why and ends with exit code 1, where Qt
    // would abort.
    TApplication(int& Argc, char** Argv, const QString& DesktopId, TDisplay Display = TDisplay::Desktop);
    // Destroys the forms, then Qt.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The one application object, while it lives.
    static TApplication* Instance();

    // Creates a form and keeps it; the first one becomes the main window.
    // A failure is shown in the "Application Error" box, and then the result
    // is false: the program cannot start, and ends with exit code 1.
    template <class TFormT>
    [[nodiscard]] bool CreateForm(TFormT*& Reference)
    {
        std::unique_ptr<TFormT> Form;
        try {
            Form = std::make_unique<TFormT>();
        } catch (const std::exception& E) {
            ShowStartupFailure(E);
            return false;
        }
        Reference = Form.get();
        Adopt(std::move(Form));
        return true;
    }

    // Shows the main window and handles events until it is closed; the exit code.
    int Run();

    const QString& Title() const { return Title_; }
    const TTranslations& Translations() const { return Translations_; }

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
    void Adopt(std::unique_ptr<QWidget> Form);
    void ShowStartupFailure(const std::exception& E);

    // The user's language, loaded before Qt starts, to say why it could not.
    TTranslations Translations_;
    std::unique_ptr<QTemporaryDir> RuntimeFolder_;  // outlives Qt
    TRemoveOnSignal RuntimeFolderRemoval_;
    std::unique_ptr<QApplication> App_;  // first made, last destroyed
    std::vector<std::unique_ptr<QWidget>> Forms_;
    QWidget* MainForm_ = nullptr;
    QString Title_;
};

// The title an executable's path gives: its file name up to the first ".",
// every character after the first in lower case.
QString ApplicationTitle(const QString& ExecutablePath);

}  // namespace toolkit
