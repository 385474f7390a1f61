// The words the layer itself says to the user, in one table, in Russian as
// the program speaks: the buttons and caption of a message box, the printing
// error, why a file could not be written, what a message box's icon means
// to a screen reader, and the items of the menu of a window's links.
#pragma once

namespace win16::kernel {

enum class LayerText : unsigned char {
  // message box buttons and caption
  Ok,
  Cancel,
  Yes,
  No,
  Retry,
  Abort,
  Ignore,
  ErrorCaption,
  // a document that did not reach its printer or file
  NotPrinted,
  PrintingCaption,
  // what a message box's icon stands for
  IconError,
  IconQuestion,
  IconWarning,
  IconInformation,
  // why a file was not written
  FileExists,
  IsFolder,
  IsDevice,
  IsPipe,
  IsLink,
  NotRegularFile,
  NoSuchFolder,
  NoWritePermission,
  DiskFull,
  ReadOnlyDisk,
  NameTooLong,
  FileTooLarge,
  PathNotFolder,
  FolderTakesNoFiles,
  FolderNotSearchable,
  OverQuota,
  LinkLoop,
  TooManyOpenFiles,
  FileInUse,
  NameNotAllowed,
  InputOutputError,
  WriteInterrupted,
  WriteFailed,  // followed by the error number
  // the keyboard's menu of a window's links, each followed by the address
  OpenLink,
  WriteMail,
};

const char* layerText(LayerText t);      // UTF-8
const char* layerText1251(LayerText t);  // the same in code page 1251, for the layer's own windows

}  // namespace win16::kernel
