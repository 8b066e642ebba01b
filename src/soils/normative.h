#pragma once
// The design standards of the general-data form: the list of standards (or combinations of
// partial-factor sets) and the values that choosing one writes into the form's fields.
#include <optional>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

inline constexpr int kNumeroNormative = 9;
inline constexpr int kNormativaPredefinita = 5;

// The nine entries in list order; only entry 0 comes from the language table.
std::vector<std::string> VociNormativa();

// The entry the form selects at load: IndiceNormativa, or 5 (stored) when it is -1. A stored
// value that names no entry selects nothing (-1).
int SelezioneNormativaIniziale(Progetto& p);

// What choosing an entry writes; an empty optional leaves that field as it is.
struct ValoriNormativa {
  bool descrizioneDaLista = false;  // the description becomes the entry's text
  std::optional<std::string> informazione;
  std::optional<float> coefficienteResistenza;  // gamma R
  std::optional<float> fattoreSicurezza;        // required safety factor
  std::optional<float> permanentiSfavorevoli;
  std::optional<float> variabiliSfavorevoli;
  std::optional<float> permanentiFavorevoli;
  std::optional<float> variabiliFavorevoli;
  std::optional<float> tanPhi;
  std::optional<float> coesione;
  std::optional<float> coesioneNonDrenata;
  std::optional<bool> riduzione;
  bool pulsanteSismico = false;  // the seismic-parameter button enabled
};
ValoriNormativa ValoriPerNormativa(int indice);

// Whether the standard of the list index has a seismic-coefficient window: the zone method of
// O.P.C.M. 3274, the 2008 sets and the Romanian annex. The same on choosing and on reopening.
bool PulsanteSismicoAbilitato(int indice);

// The description after the reduction box changed: ticked on an empty description gives
// "A2+M2+R2", cleared on that description (any case) gives an empty one.
std::string DescrizioneDopoRiduzione(bool spuntata, const std::string& descrizione);

}  // namespace vardo
