/*
 * Supplies the material lists, design strengths, opening values and input checks for the plastic
 * moment of a pile section, either reinforced concrete or tubular. The strength functions read the
 * number out of a class name, so the lists hold names only and need no table of values beside
 * them. The record keeps a chosen class as its position in its list.
 */
#include "works/dati_momento.h"

#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {

// Saved records hold an index into this list, so inserting or reordering entries changes the class
// that an existing record means.
const std::vector<std::string>& ClassiCalcestruzzo() {
  static const std::vector<std::string> classi = {
      "C8/10",  "C12/15", "C16/20", "C20/25", "C25/30", "C28/35", "C32/40", "C35/45",
      "C40/50", "C45/55", "C50/60", "C55/67", "C60/75", "C70/85", "C80/95", "C90/105"};
  return classi;
}

const std::vector<std::string>& AcciaiBarre() {
  static const std::vector<std::string> acciai = {"B450C", "B450A"};
  return acciai;
}

const std::vector<std::string>& AcciaiTubolari() {
  static const std::vector<std::string> acciai = {"S235", "S275", "S355"};
  return acciai;
}

double FcdDaClasse(std::string_view classe) {
  // For "C25/30" the slash is at position 3, so the two characters "25" are read and the result is
  // 1000 x 0.85 x 25 / 1.5 = 14166.67.
  const auto barra = classe.find('/');
  if (classe.size() < 2 || classe[0] != 'C' || barra == std::string_view::npos) return 0.0;
  const double fck = ValoreNumerico(classe.substr(1, barra - 1));
  return 1000.0 * 0.85 * fck / 1.5;
}

float FydDaClasse(std::string_view acciaio) {
  if (acciaio.size() < 2) return 0.0f;
  // Skips the letter and stops at the first character that is not a digit: for "B450C" the scan
  // ends at 4, the text read is "450" and the result is about 391.30. Callers that need kN/m2
  // multiply by 1000.
  std::size_t fine = 1;
  while (fine < acciaio.size() && acciaio[fine] >= '0' && acciaio[fine] <= '9') ++fine;
  const double fyk = ValoreNumerico(acciaio.substr(1, fine - 1));
  return static_cast<float>(fyk / 1.15);
}

void DatiMomentoPredefiniti(RecordDatiMomentoPlastico& d) {
  // Lengths are held in metres, so a bar of 16 mm is 0.016.
  d.DiametroSezione = 0.6f;
  d.NumeroBarre = 10;
  d.DiametroBarre = 0.016f;
  d.Copriferro = 0.05f;
  d.Calcestruzzo = 0;
  d.Acciaio = 0;
  // The first class is C8/10, which gives 1000 x 0.85 x 8 / 1.5 = 4533.33.
  d.fcd = static_cast<float>(FcdDaClasse(ClassiCalcestruzzo()[0]));
  d.fyd = 250000;
  d.DiametroSezioneCLSTubolare = 0.3f;
  d.DiametroEsternoTubolare = 0.2f;
  d.SpessoreTubolare = 0.01f;
  d.CalcestruzzoTubolare = 0;
  d.AcciaioTubolare = 0;
  d.fcd_Tubolare = d.fcd;
  d.fyd_Tubolare = 250000;
  // The flag excludes: 1 leaves the concrete around the tube out, 0 counts it.
  d.EscludiContributoCalcestruzzo = 1;
}

std::string ControllaDatiMomento(const RecordDatiMomentoPlastico& d, int scheda) {
  struct Campo {
    float valore;
    int id;
    const char* predefinito;
  };
  // Each entry pairs a value with the text id and fallback wording of its label. Every tab other
  // than 0 is checked as a tube.
  const std::vector<Campo> campi =
      scheda == 0 ? std::vector<Campo>{{d.DiametroSezione, 30852, "Diametro sezione"},
                                       {d.DiametroBarre, 30854, "Diametro barre"},
                                       {d.NumeroBarre, 30853, "Numero di barre"},
                                       {d.Copriferro, 30855, "Copriferro"},
                                       {d.fcd, 30858, "Tensione di calcolo calcestruzzo"},
                                       {d.fyd, 30859, "Tensione di calcolo acciaio"}}
                  : std::vector<Campo>{{d.DiametroSezioneCLSTubolare, 30860, "Diametro sezione"},
                                       {d.DiametroEsternoTubolare, 30861, "Diametro tubolare"},
                                       {d.SpessoreTubolare, 30862, "Spessore tubolare"},
                                       {d.fcd_Tubolare, 30858, "Tensione di calcolo calcestruzzo"},
                                       {d.fyd_Tubolare, 30859, "Tensione di calcolo acciaio"}};
  std::string righe;
  for (const Campo& c : campi)
    if (!(c.valore > 0)) righe += TestoLingua(c.id, c.predefinito) + "\n";
  return righe;
}

}  // namespace vardo
