// SPDX-License-Identifier: MIT
#include "toolkit/Application.h"
#include "ui/uHilbert.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    toolkit::TApplication Application(argc, argv);
    if (!Application.CreateForm(Hilbert))
        return EXIT_FAILURE;
    return Application.Run();
}
