#pragma once

#include "shellbase/module1.h"

// The program's start: what main runs, above every screen.
namespace qm {

// Sets the application's title and version, and names the main menu (before any form is shown).
void initialiseApplication();

// The program once its application object exists: a request from the system to end is taken as
// QuitApp, start-up (Main) runs, then the screens' events until the last form is unloaded, then
// closeBooks. Returns the exit code.
int runProgram();
// Start-up: the program folder is held for this process (a second copy on it says the books are
// open and ends), becomes current, the books are checked, postings left over are applied, and the
// splash is shown.
void Main();

} // namespace qm
