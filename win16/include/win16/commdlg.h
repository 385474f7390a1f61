// COMMDLG: the common print dialog.
#pragma once

#include "win16/types.h"

struct PRINTDLG;
using PRINTHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

// One record carries both the settings going in and the user's choices coming out, so it must stay
// alive across the call to PrintDlg and be read again afterwards.
struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  // The page range counts when Flags holds PD_PAGENUMS; nMinPage and nMaxPage bound what the user
  // may type.
  UINT nFromPage;
  UINT nToPage;
  UINT nMinPage;
  UINT nMaxPage;
  UINT nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  PRINTHOOKPROC lpfnPrintHook;
  PRINTHOOKPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};

// The value is 0, so it cannot be tested with &: all pages is the case where neither PD_SELECTION
// nor PD_PAGENUMS is set.
inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_NOWARNING = 0x00000080;
// Asks for a printer context in hDC, which the caller then owns and must give back with DeleteDC.
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;

// Nonzero when the user chose OK; 0 for Cancel or a failure.
BOOL PrintDlg(PRINTDLG* pd);

// The device names block that hDevNames holds: offsets (from the start of
// the block) of three zero-terminated texts that follow the header.
struct DEVNAMES {
  // Add an offset to the locked block's address to reach a text. The header is four WORDs, so a
  // text right behind it has offset 8.
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
inline constexpr WORD DN_DEFAULTPRN = 0x0001;

// The device mode block that hDevMode holds, in its Windows 3.1 form.
inline constexpr int CCHDEVICENAME = 32;
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME];
  UINT dmSpecVersion;
  UINT dmDriverVersion;
  UINT dmSize;
  UINT dmDriverExtra;
  // The DM_ bits here tell which members hold a value; orientation and copies together are 0x0001
  // | 0x0100 = 0x0101. A member whose bit is clear should not be relied on.
  DWORD dmFields;
  INT16 dmOrientation;
  INT16 dmPaperSize;
  INT16 dmPaperLength;  // tenths of a millimetre
  INT16 dmPaperWidth;
  INT16 dmScale;
  INT16 dmCopies;
  INT16 dmDefaultSource;
  INT16 dmPrintQuality;
  INT16 dmColor;
  INT16 dmDuplex;
  INT16 dmYResolution;
  INT16 dmTTOption;
};
// The major version is in the high byte and the minor in the low one: 0x03 and 0x0A read as 3.10.
inline constexpr UINT DM_SPECVERSION = 0x030A;
inline constexpr DWORD DM_ORIENTATION = 0x0001;
inline constexpr DWORD DM_PAPERSIZE = 0x0002;
inline constexpr DWORD DM_PAPERLENGTH = 0x0004;
inline constexpr DWORD DM_PAPERWIDTH = 0x0008;
inline constexpr DWORD DM_COPIES = 0x0100;
inline constexpr DWORD DM_PRINTQUALITY = 0x0400;
inline constexpr DWORD DM_COLOR = 0x0800;
inline constexpr DWORD DM_YRESOLUTION = 0x2000;
inline constexpr INT16 DMORIENT_PORTRAIT = 1;
inline constexpr INT16 DMORIENT_LANDSCAPE = 2;
inline constexpr INT16 DMPAPER_LETTER = 1;
inline constexpr INT16 DMPAPER_LEGAL = 5;
inline constexpr INT16 DMPAPER_EXECUTIVE = 7;
inline constexpr INT16 DMPAPER_A3 = 8;
inline constexpr INT16 DMPAPER_A4 = 9;
inline constexpr INT16 DMPAPER_A5 = 11;
inline constexpr INT16 DMPAPER_B5 = 13;
inline constexpr INT16 DMPAPER_USER = 256;
inline constexpr INT16 DMCOLOR_MONOCHROME = 1;
inline constexpr INT16 DMCOLOR_COLOR = 2;
