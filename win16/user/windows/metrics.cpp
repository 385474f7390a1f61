// System metrics and colours: the default scheme of Windows 3.1 on a VGA
// screen, with the screen size taken from the host.
#include "user/driver.h"
#include "win16/user.h"

// Answers queries for system metrics and colours from fixed values, apart from the screen size,
// which the driver is asked for on each call. The frame and caption numbers feed insetsFor and
// captionHeight, so changing one shifts client areas and hit testing as well.
INT16 GetSystemMetrics(INT16 index) {
  switch (index) {
    case SM_CXSCREEN:
      return static_cast<INT16>(win16::user::driver().screenWidth());
    case SM_CYSCREEN:
      return static_cast<INT16>(win16::user::driver().screenHeight());
    // Includes the one-pixel border line, which captionHeight takes off again.
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    // insetsFor uses the horizontal value for all four sides, so the two directions have to stay
    // equal.
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXMINTRACK:
      return 100;
    case SM_CYMINTRACK:
      return 27;
    default:
      return 0;
  }
}

COLORREF GetSysColor(INT16 index) {
  switch (index) {
    case COLOR_SCROLLBAR:
    case COLOR_BACKGROUND:
      return RGB(192, 192, 192);
    case COLOR_ACTIVECAPTION:
      return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION:
    case COLOR_MENU:
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT:
      return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
      return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE:
      return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
      return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_BTNFACE:
      return RGB(192, 192, 192);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    case COLOR_BTNTEXT:
    case COLOR_INACTIVECAPTIONTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    // An unlisted index gives 0, which a caller cannot tell from black.
    default:
      return 0;
  }
}
