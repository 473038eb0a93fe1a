#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "rendszer.h"

namespace relalg {

namespace {

// The identity of an existing file or folder: the serial number of its volume
// and its index there. Opening with no access rights and every sharing mode
// reads it without disturbing anyone, even a file another program holds open;
// folders open only with the backup-semantics flag.
struct azonosito {
  DWORD kotet;
  DWORD index_felso;
  DWORD index_also;
};

std::optional<azonosito> azonositoja(const char* ut) {
  const HANDLE h = CreateFileA(ut, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION adat{};
  const BOOL sikerult = GetFileInformationByHandle(h, &adat);
  CloseHandle(h);
  if (sikerult == 0) return std::nullopt;
  return azonosito{adat.dwVolumeSerialNumber, adat.nFileIndexHigh, adat.nFileIndexLow};
}

}  // namespace

bool ugyanaz_a_fajl(const char* be, const char* ki) {
  const auto a = azonositoja(be);
  if (!a) return false;
  const auto b = azonositoja(ki);
  return b && a->kotet == b->kotet && a->index_felso == b->index_felso &&
         a->index_also == b->index_also;
}

bool konyvtar_e(const char* ut) {
  const DWORD jellemzok = GetFileAttributesA(ut);
  return jellemzok != INVALID_FILE_ATTRIBUTES && (jellemzok & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The command processor's own pause: it prompts and waits for a key at the
// console, which keeps a window opened by a double-click on screen; with no
// console input (a pipe or an empty file) it returns at once.
void szunet() {
  std::fflush(stdout);
  (void)std::system("PAUSE");
}

bool crlf_sorvegek() { return true; }

bool kozonseges_fajl_vagy_nincs(const char*) { return false; }

ismetles fajlon_belul_ismetel(std::FILE*, std::uint64_t, std::uint64_t) {
  return ismetles::nem_megy;
}

namespace {

// The new output file while it is not in place: Ctrl+C or closing the
// console removes it. It is open with deletion shared, so it goes when the
// program ends.
const char* volatile megszakitaskor_torlendo = nullptr;

BOOL WINAPI megszakitaskor(DWORD) {
  const char* ut = megszakitaskor_torlendo;
  if (ut != nullptr) DeleteFileA(ut);
  return FALSE;  // the default handler then ends the program
}

}  // namespace

std::FILE* csere_fajl::megnyit(const char* ut) {
  cel_ = ut;
  const HANDLE regi = CreateFileA(ut, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (regi != INVALID_HANDLE_VALUE) {
    // A device (NUL, CON) or a pipe is written directly, as is a folder
    // (whose opening then fails).
    BY_HANDLE_FILE_INFORMATION adat{};
    const bool lemez = GetFileType(regi) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(regi, &adat) != 0 &&
                       (adat.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    CloseHandle(regi);
    if (!lemez) return nullptr;
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return nullptr;
  }
  HANDLE h = INVALID_HANDLE_VALUE;
  for (unsigned i = 0; h == INVALID_HANDLE_VALUE && i < 100; ++i) {
    ideiglenes_ =
        cel_ + ".relalg-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(i);
    h = CreateFileA(ideiglenes_.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  static bool figyel = false;
  if (!figyel) figyel = SetConsoleCtrlHandler(megszakitaskor, TRUE) != 0;
  megszakitaskor_torlendo = ideiglenes_.c_str();
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
  } else {
    f_ = _fdopen(fd, "w+b");
    if (f_ == nullptr) _close(fd);
  }
  if (f_ == nullptr) {
    megszakitaskor_torlendo = nullptr;
    DeleteFileA(ideiglenes_.c_str());
  }
  return f_;
}

bool csere_fajl::helyere() {
  if (f_ == nullptr) return false;
  const bool zarva = std::fclose(f_) == 0;
  f_ = nullptr;
  const bool helyen =
      zarva && MoveFileExA(ideiglenes_.c_str(), cel_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  megszakitaskor_torlendo = nullptr;
  if (!helyen) DeleteFileA(ideiglenes_.c_str());
  return helyen;
}

csere_fajl::~csere_fajl() {
  if (f_ == nullptr) return;
  std::fclose(f_);
  megszakitaskor_torlendo = nullptr;
  DeleteFileA(ideiglenes_.c_str());
}

}  // namespace relalg

#endif
