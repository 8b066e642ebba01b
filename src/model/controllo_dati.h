#pragma once
// The check run before every analysis: the data that are missing or inconsistent, as one text
// of lines in the user's language. The analysis runs only when the text is empty.
#include <string>

#include "model/progetto.h"

namespace vardo {

// Language texts of the check and of the list window.
inline constexpr int kTestoMancaMetodo = 672;
inline constexpr int kTestoMancaTipoSuperficie = 674;
inline constexpr int kTestoMancanoStrati = 675;
inline constexpr int kTestoNumeroRaggi = 676;
inline constexpr int kTestoTroppiRaggi = 103006;
// The most radii per centre a search takes (the general-data window allows no more).
inline constexpr int kMassimoRaggiRicerca = 100;
inline constexpr int kTestoNumeroConci = 677;
inline constexpr int kTestoPesoStrato = 678;
inline constexpr int kTestoResistenzaStrato = 685;
inline constexpr int kTestoMancaProfilo = 91203;
inline constexpr int kTestoDEMSoloQualsiasi = 93607;
inline constexpr int kTestoValoreNegativo = 93600;  // followed by the layer and the field
inline constexpr int kTestoCampoPeso = 93601;
inline constexpr int kTestoCampoPesoSaturo = 93602;
inline constexpr int kTestoCampoCoesione = 93603;
inline constexpr int kTestoCampoCoesioneNonDrenata = 93604;
inline constexpr int kTestoCampoAngoloPicco = 93605;
inline constexpr int kTestoCampoAngoloResiduo = 93606;
inline constexpr int kTestoTitoloElencoDati = 279;
inline constexpr int kTestoDatiCompleti = 1056;
inline constexpr int kTestoMagliaTroppoGrande = 101013;
inline constexpr int kTestoScalaSezione = 101014;
// The sizes of a section the calculation resolves in single precision, in metres: the larger of
// its width and height between the two bounds, and no coordinate farther from the origin than
// kDistanzaRelativaMassima times that size.
inline constexpr double kDimensioneMinimaSezione = 0.01;
inline constexpr double kDimensioneMassimaSezione = 1e5;
inline constexpr double kDistanzaRelativaMassima = 1e4;
// The fewest slices the analysis accepts (the data window's range starts here).
inline constexpr int kConciMinimi = 4;
// Told apart from the list: the method was changed for free-form surfaces.
inline constexpr int kTestoMetodoCambiatoJanbu = 0;

// What the check found. Elenco holds one line per fault, each ending in "\r\n"; empty means the
// analysis may run. For free-form surfaces Fellenius and Bishop (and no method) become Janbu in
// the project: MetodoCambiato says so when the user had chosen Fellenius or Bishop, which is
// information for the user and no fault.
struct EsitoControlloDati {
  std::string Elenco;
  bool MetodoCambiato = false;
};

EsitoControlloDati ControllaDatiAnalisi(Progetto& p);

// The information shown when the check changed the method.
std::string TestoMetodoCambiato();

// What the list window shows: the list, or text 1056 and a line end when the list is empty.
std::string TestoElencoDati(const std::string& elenco);

// The list window's caption: text 279 without its "&".
std::string TitoloElencoDati();

}  // namespace vardo
