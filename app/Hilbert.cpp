/*
 * Starts the toolkit, creates the main form and runs the application.
 */
#include "toolkit/Application.h"
#include "ui/uHilbert.h"

using toolkit::Application;

int main(int argc, char* argv[])
{
    Application.Initialize(argc, argv);
    Application.CreateForm(Hilbert);
    return Application.Run();
}
