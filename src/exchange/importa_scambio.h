#pragma once
// The imports of the exchange files that the sibling programs write for this
// one. Each reader fills the project it is given, which the editor hands over as a fresh
// staging project and swaps in only when the outcome is a success: a malformed file leaves
// the user's project as it was. The values enter in the display units of u.
#include <string>

#include "exchange/lettura_scambio.h"
#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {

// ".QLNTOVARDO": coordinates + 50 m.
EsitoImportazione LeggiFileQLN(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u);
// ".HZTTOVARDO": the section moved right by |x| of its first profile vertex.
EsitoImportazione LeggiFileHZT(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u);
// ".RPXTOVARDO": coordinates + 5 m.
EsitoImportazione LeggiFileRPX(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u);

// ".VKBTOVARDO": keyword records, coordinates + 50 m; one layer, Bishop, circular surfaces.
EsitoImportazione LeggiFileVKB(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u);
// ".TERMOLATOVARDO": the subsoil, a water table and a footing with its load, values rounded
// to 2 decimals.
EsitoImportazione LeggiFileTermola(const std::string& percorso, Progetto& p,
                                   const UnitaVisualizzazione& u);

// What the readers share: the strata lists sized to 1..n keeping their content (the
// section lines to 0..n - 1), the cell texts of an imported stratum, the refusal of a profile
// without vertices and the ground-profile copy that ends every import.
void RidimensionaStrati(Progetto& p, long n);
void TestiStratoImportato(const RecordStrato& s, RecordTestiStrato& t);
void RichiediProfilo(const Progetto& p, bool riga, long posizione);
void CopiaProfiloTerreno(Progetto& p);

// An imported anchor i with its own type i, fixed to wall 1: the head already in display
// units, the lengths and diameters in metres, the working force in kg, the spacing in display
// units.
struct TiranteImportato {
  float x = 0.0f;
  float y = 0.0f;
  double inclinazione = 0.0;  // degrees
  float interasse = 0.0f;
  double libera = 0.0;
  double bulbo = 0.0;
  double diametroLibero = 0.0;
  double diametroBulbo = 0.0;
  double tiro = 0.0;
};
void ImpostaTiranteImportato(Progetto& p, long i, const TiranteImportato& a,
                             const UnitaVisualizzazione& u);

}  // namespace vardo
