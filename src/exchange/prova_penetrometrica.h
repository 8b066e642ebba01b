#pragma once
// The penetrometric test file: keyword and value records in any order, the readings, the
// graph's scale and the stratigraphy of the test column.
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// A record the test could not take: a layer record with no layer counted for it, or a layer
// colour that is no number.
struct RecordProvaScartato {
  long riga = 0;  // 1-based line of its keyword
  std::string chiave;
  std::string valore;
};

struct EsitoProvaPenetrometrica {
  bool letto = false;  // false: the file could not be read, no test was made
  std::vector<RecordProvaScartato> scartati;
};

// Reads the file into a new test placed at (x, y), world units. A record that cannot be
// stored is left out and listed; the test keeps everything else the file holds.
EsitoProvaPenetrometrica LeggiProvaPenetrometrica(const std::string& percorso, float x, float y,
                                                  RecordProvaPenetrometrica& prova);

// The list of the records left out, one line each, for the user's message.
std::string MessaggioRecordScartati(const std::string& percorso, const std::vector<RecordProvaScartato>& scartati);

}  // namespace vardo
