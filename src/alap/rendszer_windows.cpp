#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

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

}  // namespace relalg

#endif
