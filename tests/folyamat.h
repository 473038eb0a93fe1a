// Runs a program as a child process for the tests that check the built
// program from outside: standard input from /dev/null, both output streams
// collected, a time limit. POSIX only; no shell is involved.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace teszt {

struct futas {
  bool elindult = false;
  bool kilepett = false;  // false: ended by a signal
  int kod = -1;           // the exit status or the signal number
  bool idotullepes = false;
  std::string kimenet;
  std::string hibakimenet;
};

inline std::string leiras(const futas& f) {
  if (f.idotullepes) return "killed after the time limit";
  if (!f.kilepett)
    return "ended by signal " + std::to_string(f.kod) + " (" + strsignal(f.kod) + ")";
  return "exit status " + std::to_string(f.kod);
}

// Runs `parancs` in `mappa` with standard input from /dev/null and collects
// both output streams; the child is killed after `masodperc` seconds.
// `gyerekben` runs in the child just before the program starts (to set
// resource limits, for example).
inline futas futtat(const std::vector<std::string>& parancs, const std::filesystem::path& mappa,
                    int masodperc, const std::function<void()>& gyerekben = {}) {
  futas f;
  int ki[2];
  int hiba[2];
  if (pipe2(ki, O_CLOEXEC) != 0) return f;
  if (pipe2(hiba, O_CLOEXEC) != 0) {
    close(ki[0]);
    close(ki[1]);
    return f;
  }
  std::vector<char*> argv;
  for (const auto& s : parancs) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  const std::string hely = mappa.string();

  const pid_t pid = fork();
  if (pid == 0) {
    const int semmi = open("/dev/null", O_RDONLY);
    if (semmi < 0 || dup2(semmi, STDIN_FILENO) < 0 || dup2(ki[1], STDOUT_FILENO) < 0 ||
        dup2(hiba[1], STDERR_FILENO) < 0 || chdir(hely.c_str()) != 0) {
      _exit(126);
    }
    if (gyerekben) gyerekben();
    execvp(argv[0], argv.data());
    const char* uzenet = "test runner: cannot start the program\n";
    (void)!write(STDERR_FILENO, uzenet, std::strlen(uzenet));
    _exit(127);
  }
  close(ki[1]);
  close(hiba[1]);
  if (pid < 0) {
    close(ki[0]);
    close(hiba[0]);
    return f;
  }
  f.elindult = true;

  const auto hatarido = std::chrono::steady_clock::now() + std::chrono::seconds(masodperc);
  pollfd figyelt[2] = {{ki[0], POLLIN, 0}, {hiba[0], POLLIN, 0}};
  std::string* cel[2] = {&f.kimenet, &f.hibakimenet};
  int nyitott = 2;
  while (nyitott > 0) {
    const auto maradt = std::chrono::duration_cast<std::chrono::milliseconds>(
                            hatarido - std::chrono::steady_clock::now())
                            .count();
    if (maradt <= 0) {
      f.idotullepes = true;
      kill(pid, SIGKILL);
      break;
    }
    const int n = poll(figyelt, 2, static_cast<int>(std::min<long long>(maradt, 1000)));
    if (n < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (figyelt[i].fd < 0 || figyelt[i].revents == 0) continue;
      char buf[65536];
      const ssize_t olvasott = read(figyelt[i].fd, buf, sizeof buf);
      if (olvasott > 0) {
        cel[i]->append(buf, static_cast<std::size_t>(olvasott));
      } else if (olvasott == 0 || errno != EINTR) {
        close(figyelt[i].fd);
        figyelt[i].fd = -1;
        --nyitott;
      }
    }
  }
  for (const auto& p : figyelt) {
    if (p.fd >= 0) close(p.fd);
  }
  int allapot = 0;
  while (waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(allapot)) {
    f.kilepett = true;
    f.kod = WEXITSTATUS(allapot);
  } else if (WIFSIGNALED(allapot)) {
    f.kod = WTERMSIG(allapot);
  }
  return f;
}

}  // namespace teszt
