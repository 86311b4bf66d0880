// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "toolkit/Application.h"
#include "ui/uHilbert.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char* argv[])
{
    const TCommandLine Asked = ParseCommandLine(ArgumentsAfterName(argc, argv), TQtOptions::Left);
    if (const std::optional<int> ExitCode = AnswerWithoutQt(Asked))
        return *ExitCode;
    const bool Drawing = Asked.Action == TCommandLine::TAction::Draw;
    toolkit::TApplication Application(argc, argv, QStringLiteral(HILBERT_APP_ID),
                                      Drawing ? toolkit::TDisplay::None : toolkit::TDisplay::Desktop);

    const TCommandLine Command = ParseCommandLine(QCoreApplication::arguments().mid(1), TQtOptions::Taken);
    if (const std::optional<int> ExitCode = AnswerWithoutQt(Command))
        return *ExitCode;
    if (Drawing)
        return DrawWithoutWindow(Command);
    if (!Application.CreateForm(Hilbert))
        return EXIT_FAILURE;
    return Application.Run();
}
