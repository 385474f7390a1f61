// The 16-bit Windows API subset that the program is written against.
#pragma once

#include "win16/access.h"
#include "win16/commdlg.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/types.h"
#include "win16/user.h"

// The program's entry point, called once by the runtime start-up. The command
// line is the text after the program name.
INT16 WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, INT16 showCmd);
