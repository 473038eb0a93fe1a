// Buffered output of the run: to a file or, for tests, to a string.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace relalg {

class kimenet {
 public:
  // Writes to `f`, which stays owned by the caller.
  explicit kimenet(std::FILE* f, bool crlf = false);
  // Collects everything in `cel`.
  explicit kimenet(std::string& cel, bool crlf = false);
  kimenet(const kimenet&) = delete;
  kimenet& operator=(const kimenet&) = delete;
  ~kimenet();

  void ir(std::string_view s) {
    if (s.size() > kapacitas_ - hossz_) {
      nagyot_ir(s);
      return;
    }
    if (!s.empty()) std::memcpy(puffer_.get() + hossz_, s.data(), s.size());
    hossz_ += s.size();
  }
  void ir(char c) {
    if (hossz_ == kapacitas_) kiurit_ha_kell(1);
    puffer_[hossz_++] = c;
  }
  void sorvege() {
    if (crlf_) ir('\r');
    ir('\n');
  }

  // Room for `n` bytes written straight into the buffer; lezar() takes the
  // end of what was actually written.
  char* hely(std::size_t n) {
    if (n > kapacitas_ - hossz_) kiurit_ha_kell(n);
    return puffer_.get() + hossz_;
  }
  void lezar(const char* vege) { hossz_ = static_cast<std::size_t>(vege - puffer_.get()); }

  // Hands everything buffered to the file; false once any write has failed.
  bool kiurit();
  // Where the next byte goes, counted from the first this output wrote.
  std::uint64_t pozicio() const { return atadott_ + hossz_; }
  // Writes again the `hossz` bytes written from pozicio() `eleje` on,
  // without passing them through the program where the target lets it;
  // false (nothing written) where it does not: the caller writes them.
  bool ismetel(std::uint64_t eleje, std::uint64_t hossz);
  bool hibas() const { return hiba_; }
  // True when lines end in "\r\n".
  bool crlf() const { return crlf_; }

 private:
  void kiurit_ha_kell(std::size_t kell);
  // Text that does not fit in what is left of the buffer: what is buffered,
  // then the text itself, handed over without a copy when it is large.
  void nagyot_ir(std::string_view s);
  // Hands bytes to the file or the string.
  void atad(std::string_view s);

  std::FILE* f_ = nullptr;
  std::string* cel_ = nullptr;
  // Where this output began in the file or the string (-1: not known).
  std::int64_t kezdo_ = 0;
  // Bytes handed over so far.
  std::uint64_t atadott_ = 0;
  // The buffer: the first hossz_ of kapacitas_ bytes are written. Not a
  // string, whose growth would clear the room given out by hely() first.
  std::unique_ptr<char[]> puffer_;
  std::size_t hossz_ = 0;
  std::size_t kapacitas_ = 0;
  bool crlf_ = false;
  bool hiba_ = false;
};

}  // namespace relalg
