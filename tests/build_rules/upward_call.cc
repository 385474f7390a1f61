// A call from GDI up into USER, for the test of the layer's rules: an
// archive of GDI that holds this object must be refused (GDI would use
// USER, which uses GDI).
#include "win16/user.h"

int probeUpwardCall() { return GetSystemMetrics(SM_CXSCREEN); }
