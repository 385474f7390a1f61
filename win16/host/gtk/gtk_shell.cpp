/*
 * Opens an address or a local file with the desktop's default program and reports the result as a
 * ShellExecute code, where values above 32 mean success. Text with a URI scheme is passed on as it
 * is; other text is taken as a path and turned into a file URI.
 */
#include <gio/gio.h>

#include <string>

#include "host/gtk/gtk_parts.h"

namespace win16::gtk {
namespace {

constexpr int kOpened = 33;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

}  // namespace

int openWithDefaultHandler(const std::string& targetUtf8) {
  if (targetUtf8.empty()) return kFileNotFound;
  std::string uri;
  if (char* scheme = g_uri_parse_scheme(targetUtf8.c_str())) {
    // Looked up just to answer 31 before a launch is tried; the launch finds the handler again by
    // itself.
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme);
    g_free(scheme);
    if (!handler) return kNoAssociation;
    g_object_unref(handler);
    uri = targetUtf8;
  } else {
    GFile* file = g_file_new_for_path(targetUtf8.c_str());
    const bool exists = g_file_query_exists(file, nullptr);
    char* fileUri = g_file_get_uri(file);
    uri = fileUri;
    g_free(fileUri);
    g_object_unref(file);
    if (!exists) return kFileNotFound;
  }
  // GIO starts the handler's program itself, with the address as one argument.
  GError* error = nullptr;
  const gboolean ok = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  if (ok) return kOpened;
  const int answer = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) ? kFileNotFound : kNoAssociation;
  g_error_free(error);
  return answer;
}

}  // namespace win16::gtk
