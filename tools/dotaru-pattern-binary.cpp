// dotaru-pattern-binary: lays out the pattern table at build time. Reads the tab-separated
// source and writes the binary form the programs load, so that none of them parses the text.
//   dotaru-pattern-binary SOURCE.tsv OUTPUT.bin

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DotaruCore/PatternTable.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dotaru-pattern-binary SOURCE.tsv OUTPUT.bin\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream tsv;
  tsv << in.rdbuf();
  if (!in || tsv.str().empty()) {
    std::fprintf(stderr, "dotaru-pattern-binary: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string bytes = dotaru::PatternTable(tsv.str()).toBinary();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "dotaru-pattern-binary: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
