// Placeholder start-up until the runtime lands.
#include "win16.h"
int main() { return WinMain(HINSTANCE(1), HINSTANCE(), const_cast<LPSTR>(""), 1); }
