// The reports of the teacher's commands: the variants of the reference and
// the data's mutation score (--mutants), as text or as one JSON document
// (schema: doc/javitas.md), and the hidden data sets written
// (--generate-hidden). They write what mutansok.h and rejtett_generalas.h
// computed.
#pragma once

#include <string>
#include <vector>

#include "feladat.h"
#include "kimenet.h"
#include "mutansok.h"
#include "rejtett_generalas.h"

namespace relalg {

void mutans_szoveg(kimenet& ki, const feladat& f, const mutans_jelentes& j);
void mutans_json(kimenet& ki, const feladat& f, const mutans_jelentes& j);

// The files written (`fajlok`, one per data set of `r`, as they are to be
// named) and what each tells apart, then the variants left out.
void rejtett_szoveg(kimenet& ki, const feladat& f, const rejtett_javaslat& r,
                    const std::vector<std::string>& fajlok);

}  // namespace relalg
