// Placeholder until the resource compiler lands: emits an empty unit.
#include <cstdio>
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::FILE* f = std::fopen(argv[2], "w");
  if (!f) return 1;
  std::fputs("// no resources yet\n", f);
  std::fclose(f);
  return 0;
}
