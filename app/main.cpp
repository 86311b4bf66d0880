// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "runtime/Identity.h"
#include "toolkit/forms/Accessibility.h"
#include "toolkit/forms/Application.h"
#include "ui/uHilbert.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <variant>

int main(int argc, char* argv[])
try {
    const TCommandLine Command = ParseCommandLine(ArgumentsAfterName(argc, argv));
    if (const std::optional<int> ExitCode = Answer(Command, argv[0]))
        return *ExitCode;
    const auto* Drawing = std::get_if<TDraw>(&Command.Action);
    const auto* Mapping = std::get_if<TMap>(&Command.Action);
    TQtArguments Qt = QtArgumentsOf(Command, argv);
    toolkit::TApplication Application(Qt.Argc, Qt.Argv.data(), QLatin1String(runtime::AppId),
                                      Drawing || Mapping ? toolkit::TDisplay::None : toolkit::TDisplay::Desktop);
    if (Drawing)
        return DrawWithoutWindow(*Drawing);
    if (Mapping)
        return MapWithoutWindow(*Mapping);
    // Above the application and the forms both, so that neither leans on it.
    toolkit::InstallAccessibility();
    if (!Application.CreateForm(Hilbert))
        return EXIT_FAILURE;
    return Application.Run();
} catch (const std::bad_alloc&) {
    // Too little memory to start, let alone to translate this.
    std::fputs("hilbert: There is not enough memory to start.\n", stderr);
    return EXIT_FAILURE;
}
