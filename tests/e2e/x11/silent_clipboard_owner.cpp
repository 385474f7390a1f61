/*
 * Takes the CLIPBOARD selection for a window that is never mapped, over a connection held open
 * until destruction.
 */
#include "e2e/x11/silent_clipboard_owner.h"

#include <X11/Xlib.h>

namespace e2e {

SilentClipboardOwner::SilentClipboardOwner(const std::string& display) {
  Display* dpy = XOpenDisplay(display.c_str());
  display_ = dpy;
  if (!dpy) return;
  const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
  const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(dpy, clipboard, w, CurrentTime);
  // XSetSelectionOwner reports no outcome, so the server is asked who owns the selection now.
  owns_ = XGetSelectionOwner(dpy, clipboard) == w;
}

SilentClipboardOwner::~SilentClipboardOwner() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

}  // namespace e2e
