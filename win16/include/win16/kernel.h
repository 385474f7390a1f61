// KERNEL: local and global memory, private profiles, resources, instances.
#pragma once

#include "win16/types.h"

// Local heap. LMEM_FIXED blocks: the handle is the block's offset in the
// heap, and LocalLock gives its address. The heap has a fixed capacity
// (64 KiB unless the layer is told otherwise), so exhaustion is real.
inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalFree(HLOCAL h);             // 0 on success, the handle on failure
void* LocalLock(HLOCAL h);              // null for a handle that is no live block
HLOCAL LocalHandle(const void* block);  // the handle of a fixed block's address
UINT LocalSize(HLOCAL h);

// Global memory (used for the print dialog's device mode and names).
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalFree(HGLOBAL h);  // 0 on success, the handle on failure
void* GlobalLock(HGLOBAL h);
BOOL GlobalUnlock(HGLOBAL h);
DWORD GlobalSize(HGLOBAL h);

// Private profile files. A file name without a directory is looked for in
// the Windows directory ($WIN16_WINDIR, else $XDG_CONFIG_HOME, else ~/.config).
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT16 defaultValue, LPCSTR file);

// Resources, found by name or by number (MAKEINTRESOURCE).
inline LPCSTR const RT_CURSOR = MAKEINTRESOURCE(1);
inline LPCSTR const RT_ICON = MAKEINTRESOURCE(3);
inline LPCSTR const RT_DIALOG = MAKEINTRESOURCE(5);
inline LPCSTR const RT_GROUP_CURSOR = MAKEINTRESOURCE(12);
inline LPCSTR const RT_GROUP_ICON = MAKEINTRESOURCE(14);
