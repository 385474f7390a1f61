// Who the program is, as its start-up tells the layer (the program's build
// gives the start-up these): the name that the layer's messages begin with
// and that its files and its state folder are named after, its version, and
// the name its documents are proposed under (Print to File).
#pragma once

#include <string>

namespace win16::kernel {

struct ProgramInfo {
  std::string name = "win16";
  std::string version;
  std::string documentName = "document";
};

void setProgramInfo(ProgramInfo info);
const ProgramInfo& programInfo();

}  // namespace win16::kernel
