#pragma once
// The two section imports: the section file of in-situ tests (".esp": the ground profile and a
// test column at each of its vertices) and the text section file (".sec": the profile and the
// outlines of walls, piles and reinforced-earth blocks). Each file is read whole into a result
// first; the project changes only once the whole file was read.
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// A record the import left out, and why.
struct RecordSezioneScartato {
  long numero = 0;  // 1-based record of the file
  std::string chiave;
  std::string motivo;
};

// Largest count a file may declare (the counts are 16-bit).
inline constexpr long kMassimoConteggioSezione = 32767;

struct SezioneESP {
  std::vector<RecordVertice> Profilo = std::vector<RecordVertice>(1);  // 1-based
  std::vector<RecordProvaPenetrometrica> Prove = std::vector<RecordProvaPenetrometrica>(1);
  float ProfonditaBedrock = 4.0f;
  std::vector<RecordSezioneScartato> Scartati;
};

struct EsitoSezione {
  bool letto = false;
  std::string errore;  // why the file was refused; empty for a file that cannot be read
};

// Reads an ".esp" file. The colour of a stratum is read with the user's decimal separator.
EsitoSezione LeggiSezioneESP(const std::string& percorso, char separatoreDecimale, SezioneESP& s);
// The profile in both copies, the tests and the bedrock depth.
void ApplicaSezioneESP(Progetto& p, const SezioneESP& s);

struct OggettoSezione {
  std::string Nome;
  int32_t Colore = 0;
  std::vector<Punto> Vertici = std::vector<Punto>(1);  // 1-based
};

struct SezioneTesto {
  std::vector<Punto> Profilo = std::vector<Punto>(1);  // 1-based, "VERTEXSEC" in order
  std::vector<OggettoSezione> Oggetti = std::vector<OggettoSezione>(1);  // 1-based
  std::vector<RecordSezioneScartato> Scartati;
};

// Reads a ".sec" text file; coordinates in display length units. At most
// kMassimoConteggioSezione profile vertices are kept, the rest listed once.
EsitoSezione LeggiSezioneTesto(const std::string& percorso, SezioneTesto& s);
// The profile vertices appended to the line edit buffers, as many as they still hold; the
// count of those left out.
long AccodaProfiloSezione(Progetto& p, const SezioneTesto& s);
// The outlines as works: closed within 0.1 with five vertices a pile, with more a wall (fewer
// are skipped), open a reinforced-earth block. Each kind found replaces its lists. The wall's
// unit weight is 2.5 t/m3 in the display unit (2.5 / fattorePesi).
void CreaOpereSezione(Progetto& p, const SezioneTesto& s, float fattorePesi);

// Why profile vertices beyond the 32767 of the buffers were left out.
std::string MotivoTroppiVertici();

// The records left out: the first ten with their numbers, and the count.
std::string MessaggioScartatiSezione(const std::string& percorso,
                                     const std::vector<RecordSezioneScartato>& scartati);

}  // namespace vardo
