// SHELL: opening documents and addresses with the desktop's handlers.
#pragma once

#include "win16/types.h"

// Gives a value above 32 on success, an error code of 32 or below otherwise
// (2 file not found, 31 no association).
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT16 showCmd);

// ShellExecute's error answers.
inline constexpr WORD SE_ERR_OOM = 0;  // out of memory or resources
inline constexpr WORD SE_ERR_FNF = 2;  // file not found
inline constexpr WORD SE_ERR_PNF = 3;  // path not found
inline constexpr WORD SE_ERR_ACCESSDENIED = 5;
inline constexpr WORD SE_ERR_NOASSOC = 31;  // no program is associated with the file or the operation
