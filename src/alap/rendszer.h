// What the command line needs from the operating system.
#pragma once

namespace relalg {

// True when both paths name one existing file (links and spellings included).
bool ugyanaz_a_fajl(const char* be, const char* ki);

// True when the path names an existing directory.
bool konyvtar_e(const char* ut);

// Waits for a key press at the console, and only there; the console text is
// flushed first.
void szunet();

// True where line ends are written as a carriage return and a line feed.
bool crlf_sorvegek();

}  // namespace relalg
