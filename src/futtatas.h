// One whole run over an opened input and output: load, echo, evaluate.
#pragma once

#include <string>

#include "bemenet.h"
#include "kimenet.h"
#include "kornyezet.h"

namespace relalg {

// Reads the expression line into k.parancs and echoes it.
void parancsok(sorolvaso& be, kimenet& ki, kornyezet& k);

// Reads every table block, prints each table and keeps it in k.tablak_list.
void tablak(sorolvaso& be, kimenet& ki, kornyezet& k);

// The run from the first input line to the result. Returns the exit status
// and leaves in `konzol` the message for the console (empty on success).
// Everything written is handed to `ki` before it returns.
int futtat(sorolvaso& be, kimenet& ki, std::string& konzol);

// The same run over bytes in memory, for tests and fuzzing.
int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol);

}  // namespace relalg
