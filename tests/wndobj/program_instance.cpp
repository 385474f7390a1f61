// The program's instance global. The program defines it next to its main
// dialog; this weak one lets the framework's tests link without pulling
// the dialog in, and yields to the program's own where that is linked.
#include "win16.h"

__attribute__((weak)) HINSTANCE hAppInstance;
