#pragma once
// Text exports for sibling programs: the section file (.sec), one works file (.edc) per wall and
// per pile with the soil column found on a vertical through the work, and the stratum polygons
// for the finite-element program. One record a line, items separated by commas, strings in
// double quotes, numbers with a point, CR LF after each line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// One record of a text export, built item by item.
class RecordTesto {
 public:
  // A string item; a double quote inside becomes a single quote and a line break a blank, so
  // the item cannot end early or split the record.
  RecordTesto& S(std::string_view testo);
  RecordTesto& F(float valore);   // up to 7 significant digits
  RecordTesto& D(double valore);  // up to 15 significant digits
  RecordTesto& I(int16_t valore);
  RecordTesto& L(int32_t valore);
  // The record's line with its CR LF.
  std::string Riga() const { return riga_ + "\r\n"; }

 private:
  void Separa();
  std::string riga_;
  bool primo_ = true;
};

// Factors from display units to metres, t/m³ and t/m² (FattoreLunghezze, FattorePesi,
// FattorePressioni of the units in use).
struct FattoriEsportazione {
  float lunghezze = 1.0f;
  float pesi = 1.0f;
  float pressioni = 1.0f;
};

// A point of the soil column on the work's vertical (display length units): the editor marks
// each one on the canvas after an export.
struct SegnoColonna {
  float x = 0.0f;
  float y = 0.0f;
};

// The section file: one VERTEXSEC record per vertex of the ground profile, as stored.
std::string TestoSezione(const Progetto& p);

// The works file of wall `indice` (1-based in MuriSezione) or pile `indice` (in PaliSezione).
// False, with `errore` set, when the work, its type or a stratum of its column is missing.
// `segni` receives the points of its soil column.
bool TestoMuro(const Progetto& p, int indice, const FattoriEsportazione& f, std::string& testo,
               std::vector<SegnoColonna>& segni, std::string& errore);
bool TestoPalo(const Progetto& p, int indice, const FattoriEsportazione& f, std::string& testo,
               std::vector<SegnoColonna>& segni, std::string& errore);

// The finite-element model file: a header, then per stratum a LAYER record followed by the
// VERTEX records of its polygon.
std::string TestoKorvex(const Progetto& p);

// A name from a project or exchange file reduced to one file-name component: path separators,
// "..", control and reserved characters become "_", the length is limited, and an empty result
// is "_".
std::string ComponenteNomeFile(std::string_view nome);

// The base the export's files are named from: the chosen name less ".edc" (any letter case)
// when it ends so, otherwise the whole name.
std::string BaseEsportazione(std::string_view nomeScelto);

struct EsitoEsportazioneOpere {
  std::vector<std::string> scritti;  // paths written whole
  std::vector<std::string> falliti;  // "path: reason"
  std::vector<SegnoColonna> segni;   // soil-column points of every work
  bool Riuscita() const { return falliti.empty(); }
};

// Writes the section file base_section.sec and, for every wall and then every pile, the works
// file base_<type name>.edc; the second and later works of one type get _2, _3 before the
// extension. Each file is written whole or not at all; a failure does not stop the others.
EsitoEsportazioneOpere EsportaOpere(const Progetto& p, const std::string& base,
                                    const FattoriEsportazione& f);

// Writes TestoKorvex to `percorso` whole or not at all; false with `errore` on failure.
bool ScriviFileKorvex(const Progetto& p, const std::string& percorso, std::string& errore);

}  // namespace vardo
