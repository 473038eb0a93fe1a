// Line-by-line reading of the input, from a file or from memory.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace relalg {

class sorolvaso {
 public:
  // Reads `f` in large blocks; `f` stays owned by the caller.
  explicit sorolvaso(std::FILE* f);
  // Reads the bytes of `adat`, which must outlive the reader.
  explicit sorolvaso(std::string_view adat);

  // The next line without its line feed (and without a carriage return
  // directly before it). The view stays valid until the next call. False at
  // the end of the input; a last line without a line feed is still a line.
  bool kovetkezo(std::string_view& sor);

  // The bytes of the whole lines ahead, line ends included, without reading
  // past them: about `legalabb` bytes where the input holds that many
  // (more when one line is longer, fewer at its end), a last line without a
  // line feed included. Empty at the end of the input. The view stays valid
  // until the next call; lep() then moves past what was used of it.
  std::string_view elore(std::size_t legalabb);
  void lep(std::size_t bajtok) { eleje_ += bajtok; }

  // True when reading the file failed (as opposed to reaching its end).
  bool hibas() const { return hiba_; }

 private:
  bool tolt();

  std::FILE* f_ = nullptr;
  // The unread rest of the file: hossz_ of kapacitas_ bytes. Not a string,
  // whose growth would clear the room before each read fills it.
  std::unique_ptr<char[]> puffer_;
  std::size_t hossz_ = 0;
  std::size_t kapacitas_ = 0;
  std::string_view adat_;
  std::size_t eleje_ = 0;
  bool fajl_vege_ = false;
  bool hiba_ = false;
};

}  // namespace relalg
