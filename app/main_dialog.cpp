// The main dialog: six date fields, the chart in place of control 300, two
// link labels in place of 108 and 109, the navigation buttons and printing.
#include "app/main_dialog.h"

#include <ctime>

#include "app/birth_date.h"
#include "chart/describe_chart.h"
#include "chart/print_chart.h"
#include "link/href_wnd.h"
#include "texts/ui_text.h"

HINSTANCE hAppInstance;
ChartWnd* ChartObj;
HICON hDialogIcon;
TrackSize MinTrackSize;

namespace {

// Control ids of the template "BIODLG".
constexpr INT16 kIdClose = IDCANCEL;
constexpr INT16 kIdBirthDay = 100;  // 100..102 birth, 103..105 calculation
constexpr INT16 kIdCalcDay = 103;
constexpr INT16 kIdCalcMonth = 104;
constexpr INT16 kIdCalcYear = 105;
constexpr INT16 kIdBirthFrame = 106;
constexpr INT16 kIdCalcFrame = 107;
constexpr INT16 kIdHomeLinkSpot = 108;
constexpr INT16 kIdMailLinkSpot = 109;
constexpr INT16 kIdVersion = 110;
constexpr INT16 kIdCalculate = 200;
constexpr INT16 kIdYearBack = 201;
constexpr INT16 kIdMonthBack = 202;
constexpr INT16 kIdToday = 203;
constexpr INT16 kIdMonthForward = 204;
constexpr INT16 kIdYearForward = 205;
constexpr INT16 kIdCopyBirth = 206;
constexpr INT16 kIdPrint = 207;
constexpr INT16 kIdChartSpot = 300;
constexpr INT16 kIdIcon = -1;

constexpr INT16 kLowestYear = 2;
constexpr INT16 kHighestYear = 9999;

const char kIconName[] = "logo";

void WriteField(HWND hdlg, INT16 id, std::int16_t value) {
  SetDlgItemInt(hdlg, id, static_cast<UINT>(static_cast<std::uint16_t>(value)), FALSE);
}

// Reads one field as an unsigned 16-bit number kept as a signed one; a field
// that does not translate gives 0.
std::int16_t ReadField(HWND hdlg, INT16 id, BOOL* translated = nullptr) {
  BOOL ignored = FALSE;
  return static_cast<std::int16_t>(GetDlgItemInt(hdlg, id, translated ? translated : &ignored, FALSE));
}

// Reads fields 100 to 105 in order into `fields`; false at the first one
// that does not translate.
bool ReadAllFields(HWND hdlg, std::int16_t fields[6]) {
  for (INT16 i = 0; i < 6; ++i) {
    BOOL translated = FALSE;
    fields[i] = ReadField(hdlg, static_cast<INT16>(kIdBirthDay + i), &translated);
    if (!translated) return false;
  }
  return true;
}

bool SetChartDates(const std::int16_t fields[6]) {
  const CalDate birth = {fields[0], fields[1], fields[2]};
  return ChartObj->SetDates(birth, fields[3], fields[4], fields[5]);
}

void RedrawChart() {
  if (ChartObj != nullptr && ChartObj->hwnd) InvalidateRect(ChartObj->hwnd, nullptr, TRUE);
}

// For screen readers: what the chart shows follows its dates, in words: the
// calculation day (the chart's description), the results (the dialog's
// description, said as the window opens) and every day shown (the chart's
// table, which reading starts on the calculation day).
void DescribeChartWindow(HWND hdlg) {
  if (ChartObj == nullptr || !ChartObj->hwnd) return;
  SetAccessibleDescription(ChartObj->hwnd, DescribeChart(*ChartObj).c_str());
  SetAccessibleDescription(hdlg, DescribeResults(*ChartObj).c_str());
  SetAccessibleTable(ChartObj->hwnd, kTableName, DescribeChartDays(*ChartObj).c_str(),
                     static_cast<INT16>(ChartObj->daysShown / 2));
}

// For screen readers: new dates are news, said once: the days and years
// lived and the calculation day's description.
void AnnounceResults(HWND hdlg) {
  if (ChartObj == nullptr || !ChartObj->hwnd) return;
  DescribeChartWindow(hdlg);
  AnnounceAccessible(ChartObj->hwnd, DescribeResults(*ChartObj).c_str());
}

// Takes the place of a placeholder control: its rectangle in the dialog's
// client coordinates goes to the object, and the control goes away. The
// placeholder goes even when there is no object to put there.
void TakePlaceOf(HWND hdlg, INT16 id, WndObj* obj) {
  HWND control = GetDlgItem(hdlg, id);
  if (!control) return;
  RECT rc{};
  GetWindowRect(control, &rc);
  DestroyWindow(control);
  POINT topLeft = {rc.left, rc.top};
  POINT bottomRight = {rc.right, rc.bottom};
  ScreenToClient(hdlg, &topLeft);
  ScreenToClient(hdlg, &bottomRight);
  if (obj == nullptr) return;
  obj->x = topLeft.x;
  obj->y = topLeft.y;
  obj->width = static_cast<std::int16_t>(bottomRight.x - topLeft.x);
  obj->height = static_cast<std::int16_t>(bottomRight.y - topLeft.y);
}

// Gives the object a window under the dialog. A class that cannot be
// registered leaves the object alive and windowless, so it is deleted here;
// a failed window creation has already deleted it. Either way the caller
// must not touch the object again when this gives false.
bool CreateUnder(HWND hdlg, WndObj* obj) {
  if (!obj->Register()) {
    delete obj;
    return false;
  }
  return obj->Create(hdlg) != nullptr;
}

void PlaceLink(HWND hdlg, INT16 spotId, const char* text, const char* target, std::uint8_t rightAlign) {
  HrefWnd* link = new HrefWnd(text, target, rightAlign);
  TakePlaceOf(hdlg, spotId, link);
  // For screen readers: where the link goes.
  if (link != nullptr && CreateUnder(hdlg, link)) SetAccessibleLink(link->hwnd, target);
}

BOOL OnInitDialog(HWND hdlg, LPARAM lParam) {
  SendMessage(hdlg, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTitle));

  SetDlgItemText(hdlg, kIdCalculate, UiText[kUiCalculate]);
  SetDlgItemText(hdlg, kIdPrint, UiText[kUiPrint]);
  SetDlgItemText(hdlg, kIdClose, UiText[kUiClose]);
  SetDlgItemText(hdlg, kIdBirthFrame, UiText[kUiBirthDate]);
  SetDlgItemText(hdlg, kIdCalcFrame, UiText[kUiCalcDate]);
  SetDlgItemText(hdlg, kIdVersion, kVersionText);

  hDialogIcon = LoadIcon(hAppInstance, kIconName);
  if (!hDialogIcon) MessageBox(HWND(), "LoadIcon failed", "ERROR", MB_OK);

  // The birth date always comes from RunMainDialog; without one the dialog
  // starts from the built-in default rather than reading through null.
  const CalDate* given = reinterpret_cast<const CalDate*>(lParam);
  const CalDate birthSource = given != nullptr ? *given : kDefaultBirthDate;
  const std::int16_t birthParts[3] = {birthSource.day, birthSource.month, birthSource.year};
  std::int16_t fields[6] = {};
  for (INT16 i = 0; i < 3; ++i) {
    WriteField(hdlg, static_cast<INT16>(kIdBirthDay + i), birthParts[i]);
    fields[i] = birthParts[i];
  }

  CalDate today{};
  GetTodayDate(today);
  WriteField(hdlg, kIdCalcDay, today.day);
  WriteField(hdlg, kIdCalcMonth, today.month);
  WriteField(hdlg, kIdCalcYear, today.year);

  static constexpr WPARAM kFieldLimits[6] = {2, 2, 4, 2, 2, 4};
  for (INT16 i = 0; i < 6; ++i) {
    SendDlgItemMessage(hdlg, static_cast<INT16>(kIdBirthDay + i), EM_LIMITTEXT, kFieldLimits[i], 0);
    // For screen readers: day, month or year within the field's group.
    SetAccessiblePlace(GetDlgItem(hdlg, static_cast<INT16>(kIdBirthDay + i)), kDatePartNames[i % 3]);
  }

  RECT outer{};
  GetWindowRect(hdlg, &outer);
  MinTrackSize.width = static_cast<std::int16_t>(outer.right - outer.left);
  MinTrackSize.height = static_cast<std::int16_t>(outer.bottom - outer.top);

  ChartObj = new ChartWnd();
  if (ChartObj == nullptr) MessageBox(HWND(), "GRAFwnd create failed", "zeph32 ERROR", MB_OK);
  TakePlaceOf(hdlg, kIdChartSpot, ChartObj);

  PlaceLink(hdlg, kIdHomeLinkSpot, UiText[kUiHomePage], UiText[kUiHomePage], 0);
  PlaceLink(hdlg, kIdMailLinkSpot, UiText[kUiMailAddress], UiText[kUiMailLink], 1);

  if (ChartObj != nullptr) {
    const CalDate birth = {fields[0], fields[1], fields[2]};
    // A birth date that the chart refuses leaves it on today against today,
    // so that the chart shows the days around the date in the fields.
    if (!ChartObj->SetDates(birth, today.day, today.month, today.year))
      ChartObj->SetDates(today, today.day, today.month, today.year);
    // Without a window the chart is of no use; a failed creation has
    // deleted the object already.
    if (!CreateUnder(hdlg, ChartObj)) ChartObj = nullptr;
  }
  // For screen readers: what the chart is, what the short buttons do and
  // whose the icon is; none of these words is painted.
  if (ChartObj != nullptr) SetAccessibleName(ChartObj->hwnd, kChartName);
  DescribeChartWindow(hdlg);
  for (INT16 i = 0; i < 6; ++i)
    SetAccessibleDescription(GetDlgItem(hdlg, static_cast<INT16>(kIdYearBack + i)), kShortButtonDescriptions[i]);
  SetAccessibleDescription(GetDlgItem(hdlg, kIdIcon), kIconDescription);
  return TRUE;
}

BOOL OnSize(HWND hdlg, LPARAM lParam) {
  if (ChartObj == nullptr || !ChartObj->hwnd) return TRUE;
  const std::int16_t clientWidth = static_cast<std::int16_t>(LOWORD(lParam));
  const std::int16_t clientHeight = static_cast<std::int16_t>(HIWORD(lParam));
  RECT rc{};
  GetWindowRect(ChartObj->hwnd, &rc);
  POINT topLeft = {rc.left, rc.top};
  POINT bottomRight = {rc.right, rc.bottom};
  ScreenToClient(hdlg, &topLeft);
  ScreenToClient(hdlg, &bottomRight);
  SetWindowPos(ChartObj->hwnd, HWND(), 0, 0, static_cast<INT16>(clientWidth - 10),
               static_cast<INT16>(clientHeight - 5 - topLeft.y), SWP_NOZORDER | SWP_NOMOVE);
  return TRUE;
}

BOOL OnPaint(HWND hdlg) {
  if (!IsIconic(hdlg) || !hDialogIcon) return FALSE;
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hdlg, &ps);
  DrawIcon(hdc, 2, 2, hDialogIcon);
  EndPaint(hdlg, &ps);
  return TRUE;
}

void OnClose(HWND hdlg) {
  if (ChartObj != nullptr) {
    delete ChartObj;
    ChartObj = nullptr;
  }
  EndDialog(hdlg, 1);
}

void OnCalculate(HWND hdlg) {
  std::int16_t fields[6];
  if (!ReadAllFields(hdlg, fields)) return;
  if (ChartObj == nullptr) return;
  if (SetChartDates(fields)) {
    RedrawChart();
    AnnounceResults(hdlg);
    return;
  }
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(HWND(), kDateErrorText, kTitle, MB_OK | MB_ICONINFORMATION);
}

// The month lengths hold months 0 to 12 (month 0 has 0 days): a month
// outside the table leaves the day alone (the date is rejected when it is
// set anyway).
std::int16_t ClampDay(std::int16_t day, std::int16_t month, std::int16_t year) {
  if (month < 0 || month > 12) return day;
  const std::int16_t length = kDaysInMonth[IsLeapYear(year)][month];
  return length < day ? length : day;
}

void OnNavigate(HWND hdlg, INT16 id) {
  CalDate date = {ReadField(hdlg, kIdCalcDay), ReadField(hdlg, kIdCalcMonth), ReadField(hdlg, kIdCalcYear)};
  switch (id) {
    case kIdYearBack:
      if (date.year > kLowestYear) --date.year;
      break;
    case kIdMonthBack:
      if (date.month > 1) {
        --date.month;
      } else if (date.year > kLowestYear) {
        date.month = 12;
        --date.year;
      }
      break;
    case kIdToday:
      GetTodayDate(date);
      break;
    case kIdMonthForward:
      if (date.month < 12) {
        ++date.month;
      } else if (date.year < kHighestYear) {
        date.month = 1;
        ++date.year;
      }
      break;
    case kIdYearForward:
      if (date.year < kHighestYear) ++date.year;
      break;
    case kIdCopyBirth:
      date.day = ReadField(hdlg, kIdBirthDay);
      date.month = ReadField(hdlg, kIdBirthDay + 1);
      date.year = ReadField(hdlg, kIdBirthDay + 2);
      break;
    default:
      return;
  }
  date.day = ClampDay(date.day, date.month, date.year);
  WriteField(hdlg, kIdCalcDay, date.day);
  WriteField(hdlg, kIdCalcMonth, date.month);
  WriteField(hdlg, kIdCalcYear, date.year);

  std::int16_t fields[6];
  if (!ReadAllFields(hdlg, fields)) return;
  if (ChartObj == nullptr) return;
  if (SetChartDates(fields)) AnnounceResults(hdlg);
  RedrawChart();
}

BOOL OnCommand(HWND hdlg, WPARAM id) {
  switch (static_cast<INT16>(id)) {
    case kIdClose:
      OnClose(hdlg);
      break;
    case kIdCalculate:
      OnCalculate(hdlg);
      break;
    case kIdYearBack:
    case kIdMonthBack:
    case kIdToday:
    case kIdMonthForward:
    case kIdYearForward:
    case kIdCopyBirth:
      OnNavigate(hdlg, static_cast<INT16>(id));
      break;
    case kIdPrint:
      if (ChartObj != nullptr) PrintChart(hdlg, *ChartObj);
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void GetTodayDate(CalDate& date) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  date.day = static_cast<std::int16_t>(local.tm_mday);
  date.month = static_cast<std::int16_t>(local.tm_mon + 1);
  date.year = static_cast<std::int16_t>(local.tm_year + 1900);
}

BOOL MainDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(hdlg, lParam);
    case WM_COMMAND:
      return OnCommand(hdlg, wParam);
    case WM_SIZE:
      return OnSize(hdlg, lParam);
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (info != nullptr) {
        info->ptMinTrackSize.x = MinTrackSize.width;
        info->ptMinTrackSize.y = MinTrackSize.height;
      }
      return TRUE;
    }
    case WM_PAINT:
      return OnPaint(hdlg);
    case WM_QUERYDRAGICON:
      return static_cast<BOOL>(static_cast<WORD>(hDialogIcon));
    default:
      return FALSE;
  }
}
