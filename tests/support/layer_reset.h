// The layer as a process starts with it, for tests that share one process
// (a shuffled or repeated run, or one test after another): each part puts
// back its own state, and a fresh headless host takes the place of the last.
// The fixtures call it as a test starts; it runs once before the first test
// too, so that the resources registered by then (the program's own, from
// its static initialisers) are the ones every reset keeps.
#pragma once

namespace support {

// Every window destroyed (its procedure hears it), then the tables, caches,
// counters and records of USER, COMMDLG, the headless host, the host's
// print-to settings, GDI and KERNEL back to their start, in that order.
void resetLayer();

}  // namespace support
