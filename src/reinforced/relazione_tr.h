#pragma once
// The reinforced-earth calculation report: the data chapter (cover, theory, every input of a
// typology) and the results chapter (per load combination the layer checks, the thrust tables,
// the forces and the external checks with their verdicts). The chapters write at the end of
// the report document and read the results the calculation stored in the combination records.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/controllo_testo.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {

// What every chapter of this report shares while it is written.
struct ContestoRelazioneTR {
  ControlloTesto* testo = nullptr;
  char separatore = '.';                   // the user's decimal separator
  uint32_t coloreIntestazione = 0xC0C0C0;  // heading rows of the tables
  int16_t stileCelle = 1;
  std::string etichettaLunghezze, etichettaPesi, etichettaPressioni, etichettaForze;
  // The combination whose block is being written; its index entries carry the name.
  std::string CombinazioneRelazione;
};

// A context on the document with the report options and the display-unit labels in force.
ContestoRelazioneTR ContestoRelazioneCorrente(ControlloTesto& testo, char separatore);

// A tab and the value with "#####0.0#".
std::string FormattaNumero(float valore, char separatore);

// The table of a list of layers (1-based): position, product, lengths, spacing, the pull-out
// and break safety factors. An empty list writes nothing.
void RelazioneVerificheRinforzi(ContestoRelazioneTR& c,
                                const std::vector<ReinforcementProduct>& archivio,
                                const std::vector<LayerTR>& strati);

// Per combination its name, its actions table and its materials table; then a line break.
void RelazioneCombinazioni(ContestoRelazioneTR& c, const std::vector<CombinationTR>& combinazioni);

// Where the report's documents are: the data folder of the running program, the program's name
// as its executable gives it, and the language code.
struct DocumentiRelazioneTR {
  std::filesystem::path cartellaDati;
  std::string nomeProgramma = "Vardo";
  std::string lingua;
  bool teoria = false;  // the report option: put the theory chapters in
};

// The documents of the running program: its name from the executable's file name and the
// language of the "language" setting only when it is a code of letters with an installed table
// (otherwise no theory document is looked for).
DocumentiRelazioneTR DocumentiRelazioneProgramma(const std::filesystem::path& eseguibile,
                                                 const std::filesystem::path& cartellaDati,
                                                 const std::string& linguaImpostata, bool teoria);

// The cover (Report/cover) and the theory documents (Report/DTV/RPX/ and Report/DTV/, each
// "<program>_<language>"), a Word document first and else our HTML text; empty when missing.
std::filesystem::path DocumentoCopertinaTR(const DocumentiRelazioneTR& d);
std::filesystem::path DocumentoTeoriaTR(const DocumentiRelazioneTR& d, bool rpx);

// The data chapter of typology t (1-based). A failing document load ends it there and is
// returned; the text written so far stays.
EsitoTesto RelazioneDati(ContestoRelazioneTR& c, const Progetto& p, int16_t t,
                         const DocumentiRelazioneTR& d);

// The results chapter of typology t: one block per load combination.
void RelazioneRisultati(ContestoRelazioneTR& c, const Progetto& p, int16_t t);
// The condition and rotation points of one combination.
void RelazioneIntestazione(ContestoRelazioneTR& c, int32_t dimensione,
                           const ReinforcedEarthTypology& tipologia,
                           const CombinationTR& combinazione);
// Sliding, overturning, bearing capacity and contact pressures of one combination, each judged
// against the typology's own required factor.
void RelazioneVerificheEsterne(ContestoRelazioneTR& c, const CombinationTR& combinazione,
                               const ReinforcedEarthTypology& tipologia);

// The thrust-wedge table, the thrust-coefficient table and the forces table of one combination.
void RelazioneTerreni(ContestoRelazioneTR& c, int32_t dimensione, const std::string& carattere,
                      int16_t cunei, const ListaSingoli2D& datiCuneo,
                      const std::string& condizione);
void RelazioneCoefficienti(ContestoRelazioneTR& c, int32_t dimensione, const std::string& carattere,
                           int16_t cunei, const ListaSingoli2D& coefficienti);
void RelazioneForze(ContestoRelazioneTR& c, const std::string& carattere,
                    const ListaSingoli2D& spintaTerreno, const ListaSingoli2D& incrementoSismico,
                    const ListaSingoli2D& spintaSovraccarichi,
                    const ListaSingoli2D& incrementoSismicoSovraccarichi,
                    const ListaSingoli2D& pesoProprio, float momentoStabilizzante,
                    float momentoRibaltante, const ListaSingoli2D& spintaCoesione);

}  // namespace vardo
