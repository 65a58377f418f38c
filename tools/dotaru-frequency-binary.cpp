// dotaru-frequency-binary: lays out the word-frequency list at build time. Reads the
// "word<TAB>count" source and writes the binary form the word check maps.
//   dotaru-frequency-binary SOURCE.tsv OUTPUT.bin

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DotaruCore/WordFrequencies.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dotaru-frequency-binary SOURCE.tsv OUTPUT.bin\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream tsv;
  tsv << in.rdbuf();
  const auto list = dotaru::WordFrequencies::fromTsv(tsv.str());
  if (!in || list.size() == 0) {
    std::fprintf(stderr, "dotaru-frequency-binary: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string bytes = list.toBinary();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "dotaru-frequency-binary: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
