#pragma once
// The general data of the project as the general-data form shows them: the load (which writes
// a few defaults into the project at once), the confirmation that stores the fields back one
// by one, and the small rules the form applies while it is open. Numbers are shown and "plain"
// numbers read in the user's locale, whose decimal separator the window passes in.
#include <optional>
#include <string>
#include <string_view>

#include "model/progetto.h"

namespace vardo {

class ElencoStatiAnnulla;

// What the form's fields hold. Lists are item indexes, -1 none selected.
struct CampiDatiGenerali {
  // Descriptive data.
  std::string TitoloProgetto;
  std::string Progettista;
  double Data = 0.0;  // the date picker: days since 30 December 1899
  std::string DescrizioneCalcolo;
  // General data.
  int TipoTerreno = -1;     // 0 soil layers, 1 rock
  int TipoSuperficie = -1;  // 0 circular, 1 free-form
  std::string FattoreSicurezza;
  std::string NumeroRaggi;
  std::string NumeroConci;
  std::string ProfonditaBedrock;  // display length units
  // Seismic action.
  int Normativa = -1;
  std::string AmaxG;
  std::string Kh;
  std::string Kv;
  bool IncrementoPressioniNeutre = false;
  std::string Arias;
  std::string Incroci;
  std::string Durata;
  // Site.
  std::string Zona;
  std::string Latitudine;
  std::string Longitudine;
  // Partial factors.
  std::string PermanentiSfavorevoli;
  std::string VariabiliSfavorevoli;
  std::string PermanentiFavorevoli;
  std::string VariabiliFavorevoli;
  std::string TanPhi;
  std::string Coesione;
  std::string CoesioneNonDrenata;
  bool Riduzione = false;
  std::string CoefficienteResistenza;
};

// The numbers of slices and of trial radii the search can use.
inline constexpr int kMinimoConci = 4;
inline constexpr int kMassimoConci = 50;
inline constexpr int kMinimoRaggi = 1;
inline constexpr int kMassimoRaggi = 100;

// Language texts of the refusals (ids of our own).
inline constexpr int kTestoConciFuoriIntervallo = 92110;
inline constexpr int kTestoRaggiFuoriIntervallo = 92111;
inline constexpr int kTestoFattoreNonValido = 108004;

// Fills the fields from the project. Writes the defaults in place, even if the form is then
// cancelled: IndiceNormativa -1 becomes 5, a required factor of 0 becomes 1.3, a negative
// bedrock depth 4 m in display units, material factors of 0 become 1.25, 1.25, 1.4 (and the
// fourth factor 1.2), a gamma R and action factors at or below 0 become 1.
// oggi is today's date (days since 30 December 1899), shown when the project has none;
// fattoreLunghezze the display length factor (internal metres per display unit).
CampiDatiGenerali CaricaDatiGenerali(Progetto& p, double oggi, float fattoreLunghezze,
                                     char separatore);

// The seismic indicator of the status bar: picture of the classic panel and icon of the pane.
struct IndicatoreSismico {
  int immagine = 2;   // 1 seismic coefficients present, 2 absent
  int icona = 30819;  // 30818 present, 30819 absent
};
IndicatoreSismico IndicatoreSismicoPer(float kh, float kv);

enum class CampoRifiutato { Nessuno, NumeroConci, NumeroRaggi, FattoreSicurezza };

struct EsitoConfermaDatiGenerali {
  bool accettata = false;
  std::string messaggio;  // why it was refused
  CampoRifiutato rifiutato = CampoRifiutato::Nessuno;
  IndicatoreSismico indicatore;
};

// Stores the fields in the form's order; each field stands alone (a plain number or a list
// with nothing selected leaves its datum unchanged). In program modes 9 and 11 the surface
// becomes circular and the slope a soil slope. A number of slices (or, for circles, of radii)
// the search cannot use refuses the whole confirmation and stores nothing. A stored
// confirmation marks the project changed and takes an undo snapshot.
EsitoConfermaDatiGenerali ConfermaDatiGenerali(Progetto& p, const CampiDatiGenerali& c,
                                               char separatore, ElencoStatiAnnulla& annulla);

// The three accelerogram fields apply when amax/g (tolerant number) is not 0 and the excess
// pore-pressure box is ticked.
bool DatiAccelerogrammaApplicabili(std::string_view amaxG, bool incrementoPressioni);

// The map button is enabled unless all three site fields, trimmed, are shorter than 2.
bool PulsanteZonaAbilitato(std::string_view zona, std::string_view latitudine,
                           std::string_view longitudine);

// ---- numbers in the user's locale -----------------------------------------------------------

// A single in the general number format: up to seven significant digits.
std::string TestoNumero(float valore, char separatore);
// A double in the general number format: up to fifteen significant digits.
std::string TestoNumeroDoppio(double valore, char separatore);
// The seismic coefficients' format "####0.0##": at least one decimal, at most three.
std::string TestoCoefficienteSismico(float valore, char separatore);
// The whole trimmed text read as a number with the locale's decimal separator (no thousands
// separators); nothing when it is not one.
std::optional<double> NumeroLocale(std::string_view testo, char separatore);

}  // namespace vardo
