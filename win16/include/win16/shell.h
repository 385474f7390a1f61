// SHELL: opening documents and addresses with the desktop's handlers.
#pragma once

#include "win16/types.h"

// Gives a value above 32 on success, an error code of 32 or below otherwise
// (2 file not found, 31 no association).
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                       LPCSTR directory, INT16 showCmd);
