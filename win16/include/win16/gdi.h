// GDI: device contexts, pens, brushes, fonts, regions, drawing, text and
// the printer escapes. Device units, origin at the top left, y growing down.
#pragma once

#include "win16/types.h"

// ---- stock objects ----------------------------------------------------------
inline constexpr INT16 WHITE_BRUSH = 0;
inline constexpr INT16 LTGRAY_BRUSH = 1;
inline constexpr INT16 GRAY_BRUSH = 2;
inline constexpr INT16 DKGRAY_BRUSH = 3;
inline constexpr INT16 BLACK_BRUSH = 4;
inline constexpr INT16 NULL_BRUSH = 5;
inline constexpr INT16 HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr INT16 WHITE_PEN = 6;
inline constexpr INT16 BLACK_PEN = 7;
inline constexpr INT16 NULL_PEN = 8;
inline constexpr INT16 OEM_FIXED_FONT = 10;
inline constexpr INT16 ANSI_FIXED_FONT = 11;
inline constexpr INT16 ANSI_VAR_FONT = 12;
inline constexpr INT16 SYSTEM_FONT = 13;
inline constexpr INT16 DEVICE_DEFAULT_FONT = 14;
// (15, the default palette, is left out: there are no palettes here, and
// GetStockObject(15) gives 0.)
inline constexpr INT16 SYSTEM_FIXED_FONT = 16;
HGDIOBJ GetStockObject(INT16 index);

// ---- pens and brushes -----------------------------------------------------------
inline constexpr INT16 PS_SOLID = 0;
inline constexpr INT16 PS_DASH = 1;
inline constexpr INT16 PS_DOT = 2;
inline constexpr INT16 PS_DASHDOT = 3;
inline constexpr INT16 PS_DASHDOTDOT = 4;
inline constexpr INT16 PS_NULL = 5;
inline constexpr INT16 PS_INSIDEFRAME = 6;

HPEN CreatePen(INT16 style, INT16 width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);

// ---- fonts ------------------------------------------------------------------------
inline constexpr INT16 LF_FACESIZE = 32;
struct LOGFONT {
  INT16 lfHeight;
  INT16 lfWidth;
  INT16 lfEscapement;
  INT16 lfOrientation;
  INT16 lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};

inline constexpr INT16 FW_DONTCARE = 0;
inline constexpr INT16 FW_NORMAL = 400;
inline constexpr INT16 FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE RUSSIAN_CHARSET = 204;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_DONTCARE = 0;
inline constexpr BYTE FF_SWISS = 0x20;

struct TEXTMETRIC {
  INT16 tmHeight;
  INT16 tmAscent;
  INT16 tmDescent;
  INT16 tmInternalLeading;
  INT16 tmExternalLeading;
  INT16 tmAveCharWidth;
  INT16 tmMaxCharWidth;
  INT16 tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  INT16 tmOverhang;
  INT16 tmDigitizedAspectX;
  INT16 tmDigitizedAspectY;
};

HFONT CreateFontIndirect(const LOGFONT* lf);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);

// ---- objects ------------------------------------------------------------------------
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);  // gives the object it replaced; 0 on failure
BOOL DeleteObject(HGDIOBJ obj);              // stock objects are never deleted

// ---- regions and clipping -------------------------------------------------------------
inline constexpr INT16 ERROR = 0;
inline constexpr INT16 NULLREGION = 1;
inline constexpr INT16 SIMPLEREGION = 2;
inline constexpr INT16 COMPLEXREGION = 3;
HRGN CreateRectRgn(INT16 left, INT16 top, INT16 right, INT16 bottom);
INT16 SelectClipRgn(HDC hdc, HRGN rgn);  // rgn 0 removes the clip region
INT16 IntersectClipRect(HDC hdc, INT16 left, INT16 top, INT16 right, INT16 bottom);
INT16 GetClipBox(HDC hdc, RECT* rc);

// ---- lines, shapes, colours ---------------------------------------------------------------
DWORD MoveTo(HDC hdc, INT16 x, INT16 y);  // gives the previous position (x low word, y high)
BOOL LineTo(HDC hdc, INT16 x, INT16 y);   // leaves out the end point
BOOL Rectangle(HDC hdc, INT16 left, INT16 top, INT16 right, INT16 bottom);
BOOL PatBlt(HDC hdc, INT16 x, INT16 y, INT16 width, INT16 height, DWORD rop);
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
COLORREF SetPixel(HDC hdc, INT16 x, INT16 y, COLORREF color);
COLORREF GetPixel(HDC hdc, INT16 x, INT16 y);

// ---- text -----------------------------------------------------------------------------
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr INT16 TRANSPARENT = 1;
inline constexpr INT16 OPAQUE = 2;

BOOL TextOut(HDC hdc, INT16 x, INT16 y, LPCSTR text, INT16 count);
DWORD GetTextExtent(HDC hdc, LPCSTR text, INT16 count);  // width low word, cell height high word
UINT SetTextAlign(HDC hdc, UINT align);                  // gives the previous alignment
UINT GetTextAlign(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
INT16 SetBkMode(HDC hdc, INT16 mode);
INT16 GetBkMode(HDC hdc);

// ---- device contexts ------------------------------------------------------------------
inline constexpr INT16 DRIVERVERSION = 0;
inline constexpr INT16 TECHNOLOGY = 2;
inline constexpr INT16 HORZSIZE = 4;
inline constexpr INT16 VERTSIZE = 6;
inline constexpr INT16 HORZRES = 8;
inline constexpr INT16 VERTRES = 10;
inline constexpr INT16 BITSPIXEL = 12;
inline constexpr INT16 PLANES = 14;
inline constexpr INT16 NUMCOLORS = 24;
inline constexpr INT16 LOGPIXELSX = 88;
inline constexpr INT16 LOGPIXELSY = 90;
inline constexpr INT16 DT_PLOTTER = 0;
inline constexpr INT16 DT_RASDISPLAY = 1;
inline constexpr INT16 DT_RASPRINTER = 2;
INT16 GetDeviceCaps(HDC hdc, INT16 index);
BOOL DeleteDC(HDC hdc);
INT16 SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, INT16 level);  // level < 0: counted back from the last SaveDC

// ---- printer escapes ----------------------------------------------------------------------
inline constexpr INT16 NEWFRAME = 1;
inline constexpr INT16 ABORTDOC = 2;
inline constexpr INT16 QUERYESCSUPPORT = 8;
inline constexpr INT16 STARTDOC = 10;
inline constexpr INT16 ENDDOC = 11;
inline constexpr INT16 SP_ERROR = -1;
// Gives a positive value on success, SP_ERROR (or another negative code) on failure.
INT16 Escape(HDC hdc, INT16 escape, INT16 inCount, LPCSTR inData, void* outData);

// ---- arithmetic -------------------------------------------------------------------------
// n * m on 32 bits, divided by d, rounded to the nearest integer with halves
// away from zero; -32768 when d is 0 or the result does not fit 16 bits.
INT16 MulDiv(INT16 n, INT16 m, INT16 d);
