#pragma once
// The penetrometric test file: keyword and value records in any order, the readings, the
// graph's scale and the stratigraphy of the test column. The section file of in-situ tests
// writes the same records, one group per test, and reads them through the same pieces.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// How the two files read the values that they write differently.
struct RegoleProva {
  double (*Passo)(std::string_view) = nullptr;    // "PASSO DELLE LETTURE"
  double (*Lettura)(std::string_view) = nullptr;  // "NCOLPI", before rounding
  // "COLORE DELLO STRATO": false when the text is no number.
  std::function<bool(std::string_view, double&)> ColoreStrato;
  // Readings and the test colour count only once "NUMERO DEGLI STRATI" came.
  bool LettureDopoStrati = false;
  // A test colour of 0 becomes green.
  bool ColoreProvaVerde = false;
};
const RegoleProva& RegoleFileProva();

// The records that hold for every test of a file: the kind, the reading step and the scale.
struct IntestazioneProva {
  int32_t Tipo = 0;
  float Passo = 0.0f;
  int16_t Scala = 0;
  int16_t MassimoScala = 0;
  // False when the keyword is none of these.
  bool Record(const std::string& chiave, const std::string& valore, const RegoleProva& regole);
};

// One test as its records come.
class ProvaInLettura {
 public:
  enum class Esito { Estranea, Presa, Scartata };
  // Estranea: the keyword is not one of a test's; Scartata: the test cannot take the record.
  Esito Record(const std::string& chiave, const std::string& valore, const RegoleProva& regole);
  bool StratiDichiarati() const { return dichiarati_; }
  long StratiAnnunciati() const { return strati_; }
  // The test at (x, y): the stratigraphy with the default colour of every layer that has
  // neither a colour nor an existing texture file; the sum of its thicknesses in `spessore`.
  RecordProvaPenetrometrica Costruisci(const IntestazioneProva& t, float x, float y,
                                       const RegoleProva& regole, double* spessore = nullptr) const;

 private:
  bool dichiarati_ = false;
  long strati_ = 0;  // layers announced
  long k_ = 0;       // layers begun
  std::vector<RecordStrato> stratigrafia_ = std::vector<RecordStrato>(1);
  std::vector<int16_t> letture_ = std::vector<int16_t>(1);
  int32_t colore_ = 0;
};

// The fewest bytes a layer takes in a test file: its keyword "SPESSORE DELLO STRATO" and two
// separators (an empty value; the last separator may be the end of the file).
inline constexpr std::size_t kMinimoByteStrato = 23;
// A test may declare layers it does not describe (they stay empty); up to this many cost nothing
// worth checking.
inline constexpr std::size_t kStratiSempreAmmessi = 100;
// False, with the message in errore, when a test declares more layers than the allowance above
// and than the bytes after its count could describe: such a count is damage, and sizing the
// layers by it could exhaust memory.
bool StratiContenibili(double dichiarati, std::size_t byteRestanti, std::string& errore);

// The message of a reader that ran out of memory on the file.
std::string TestoMemoriaInsufficiente(const std::string& percorso);

// The trimmed text of an item.
std::string TestoRifilato(std::string_view s);

struct EsitoProvaPenetrometrica {
  bool letto = false;  // false: the file could not be read, no test was made
  std::string errore;  // why, when the file was read but refused
  std::vector<RecordProvaScartato> scartati;
};

// Reads the file into a new test placed at (x, y), world units. A record that cannot be
// stored is left out and listed; the test keeps everything else the file holds.
EsitoProvaPenetrometrica LeggiProvaPenetrometrica(const std::string& percorso, float x, float y,
                                                  RecordProvaPenetrometrica& prova);

// The list of the records left out, one line each, for the user's message.
std::string MessaggioRecordScartati(const std::string& percorso,
                                    const std::vector<RecordProvaScartato>& scartati);

}  // namespace vardo
