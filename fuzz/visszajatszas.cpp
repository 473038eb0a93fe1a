// Replays saved fuzzing inputs through the fuzzing entry, without the
// fuzzer: every build can run the corpus this way. Arguments are files or
// folders (every file in a folder, in name order). Fails when no input was
// found, so that a missing corpus does not pass unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> fajlok;
  for (int i = 1; i < argc; ++i) {
    const fs::path ut(argv[i]);
    if (fs::is_directory(ut)) {
      std::vector<fs::path> mappaban;
      for (const auto& e : fs::directory_iterator(ut)) {
        if (e.is_regular_file()) mappaban.push_back(e.path());
      }
      std::sort(mappaban.begin(), mappaban.end());
      fajlok.insert(fajlok.end(), mappaban.begin(), mappaban.end());
    } else {
      fajlok.push_back(ut);
    }
  }
  if (fajlok.empty()) {
    std::fprintf(stderr, "replay: no input given\n");
    return 1;
  }
  for (const fs::path& f : fajlok) {
    std::ifstream be(f, std::ios::binary);
    if (!be) {
      std::fprintf(stderr, "replay: cannot read %s\n", f.string().c_str());
      return 1;
    }
    const std::string adat((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(adat.data()), adat.size());
  }
  std::printf("replay: %zu inputs ran\n", fajlok.size());
  return 0;
}
