// Buffered output of the run: to a file or, for tests, to a string.
#pragma once

#include <cstdio>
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
    if (s.size() > puffer_.capacity() - puffer_.size()) {
      nagyot_ir(s);
      return;
    }
    puffer_.append(s);
  }
  void ir(char c) {
    if (puffer_.size() == puffer_.capacity()) kiurit_ha_kell(1);
    puffer_.push_back(c);
  }
  void sorvege() {
    if (crlf_) ir('\r');
    ir('\n');
  }

  // Room for `n` bytes written straight into the buffer; lezar() takes the
  // end of what was actually written.
  char* hely(std::size_t n) {
    if (n > puffer_.capacity() - puffer_.size()) kiurit_ha_kell(n);
    const std::size_t regi = puffer_.size();
    puffer_.resize(regi + n);
    return puffer_.data() + regi;
  }
  void lezar(const char* vege) { puffer_.resize(static_cast<std::size_t>(vege - puffer_.data())); }

  // Hands everything buffered to the file; false once any write has failed.
  bool kiurit();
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
  std::string puffer_;
  bool crlf_ = false;
  bool hiba_ = false;
};

}  // namespace relalg
