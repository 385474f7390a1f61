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

int SilentClipboardOwner::requestsSeen() {
  auto* dpy = static_cast<Display*>(display_);
  if (!dpy) return 0;
  // A round trip: every request that the server had passed on by now is
  // in this connection's queue.
  XSync(dpy, False);
  while (XPending(dpy) > 0) {
    XEvent event;
    XNextEvent(dpy, &event);
    if (event.type == SelectionRequest) ++requests_;
  }
  return requests_;
}

}  // namespace e2e
