// What a resource script declares: dialogs with their controls, and icon
// and cursor files, each under a name or a number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct ResName {
  bool isNumber = false;
  std::uint16_t number = 0;
  std::string text;
};

struct ControlItem {
  std::string text;
  bool textIsOrdinal = false;
  std::uint16_t ordinal = 0;
  std::uint16_t id = 0;
  std::uint8_t classCode = 0;  // 0x80 BUTTON ... 0x85 COMBOBOX; 0: className
  std::string className;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogRes {
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
  bool hasMenu = false;
  ResName menu;
  std::string className;
  std::string caption;
  bool hasFont = false;
  std::uint16_t pointSize = 0;
  std::string face;
  std::vector<ControlItem> controls;
};

struct Resource {
  enum class Type { Dialog, Icon, Cursor };
  Type type = Type::Dialog;
  ResName name;
  int line = 0;
  DialogRes dialog;                // Type::Dialog
  std::vector<std::uint8_t> data;  // the whole .ico or .cur file
};

// Parses a script; file names of icons and cursors are relative to baseDir.
// Throws rc::Error (lexer.h) with the line of the fault.
std::vector<Resource> parseScript(const std::string& source, const std::string& baseDir);

// The binary Win16 dialog template of a dialog resource.
std::vector<std::uint8_t> dialogTemplate(const DialogRes& dialog);

// Checks the header and directory of an .ico (type 1) or .cur (type 2)
// file; gives an empty string when it is sound, otherwise what is wrong.
std::string checkIconFile(const std::vector<std::uint8_t>& data, int wantedType);

// The C++ unit that registers every resource at start-up.
std::string emitCpp(const std::vector<Resource>& resources, const std::string& sourceName);

}  // namespace rc
