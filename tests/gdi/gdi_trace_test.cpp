/*
 * Checks that drawing calls leave JSON records holding their arguments and the pen, brush, font
 * and text settings in effect. The DC is set up first and the capture opened after it, so the
 * records start with MoveTo and can be addressed by index.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "support/raster_fixture.h"
#include "support/trace_capture.h"
#include "trace/trace.h"

using namespace gdi_test;
using nlohmann::json;

TEST(GdiTrace, DrawingCallsCarryTheirArgumentsAndTheStateInEffect) {
  RasterDC dc(100, 40);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  LOGFONT lf = arialFont(-12, 6, RUSSIAN_CHARSET, 1);
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, pen);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, font);
  SetTextAlign(dc, TA_LEFT | TA_BOTTOM | TA_UPDATECP);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(200, 0, 0));
  support::TraceCapture cap;
  ASSERT_TRUE(win16::trace::enabled());
  MoveTo(dc, 2, 30);
  LineTo(dc, 50, 30);
  Rectangle(dc, 1, 2, 3, 4);
  TextOut(dc, 0, 0, "\xE4\xE5\xED\xFC", 4);  // "день"
  RECT rc{0, 0, 5, 5};
  FillRect(dc, &rc, HBRUSH(GetStockObject(GRAY_BRUSH)));
  // MoveTo, LineTo, Rectangle and TextOut make four, FillRect the fifth; the GetStockObject call
  // inside its arguments adds none.
  ASSERT_EQ(cap.records().size(), 4u + 0u + 1u);

  const json& line = cap.records()[1];
  EXPECT_EQ(line["call"], "LineTo");
  EXPECT_EQ(line["hdc"], static_cast<HDC>(dc).h);
  EXPECT_EQ(line["fromX"], 2);
  EXPECT_EQ(line["x"], 50);
  EXPECT_EQ(line["pen"], (json{{"style", "dot"}, {"width", 1}, {"color", "#010203"}}));

  const json& rect = cap.records()[2];
  EXPECT_EQ(rect["call"], "Rectangle");
  EXPECT_EQ(rect["right"], 3);
  EXPECT_TRUE(rect["brush"].is_null());

  const json& text = cap.records()[3];
  EXPECT_EQ(text["call"], "TextOut");
  EXPECT_EQ(text["text"], "\xD0\xB4\xD0\xB5\xD0\xBD\xD1\x8C");  // UTF-8
  EXPECT_EQ(text["left"], 50);                                  // the current position
  // With TA_BOTTOM the current y of 30 is the cell's lower edge, so its top lies one text height
  // above.
  EXPECT_EQ(text["top"], 30 - text["height"].get<int>());
  EXPECT_EQ(text["font"]["face"], "Arial");
  EXPECT_EQ(text["font"]["height"], -12);
  EXPECT_EQ(text["font"]["width"], 6);
  EXPECT_EQ(text["font"]["underline"], true);
  EXPECT_EQ(text["font"]["charset"], 204);
  EXPECT_EQ(text["textColor"], "#c80000");
  EXPECT_EQ(text["bkMode"], "transparent");
  // TA_BOTTOM (8) plus TA_UPDATECP (1); TA_LEFT is 0.
  EXPECT_EQ(text["align"], 9);

  EXPECT_EQ(cap.records()[4]["call"], "FillRect");
  EXPECT_EQ(cap.records()[4]["with"]["color"], "#808080");

  // The stock objects go back in first, because an object still selected into a DC is not deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(pen);
  DeleteObject(font);
}
