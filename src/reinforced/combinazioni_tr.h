#pragma once
// Load combinations of a reinforced-earth typology: the default sets of the design standards,
// the actions of the user's distributed loads kept in step with the load list, and the design
// values of one combination that the thrust and check routines read.
//
// Lists keep element 0 unused: combinations 1..n of a typology, actions 1..n of a combination,
// load names 1..m. Names and codes compare exactly (case-sensitive).
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/record_sottosistemi.h"
#include "model/unita.h"
#include "reinforced/stato_motore_tr.h"

namespace vardo {

// Language ids of the texts used here.
inline constexpr int32_t kTestoNomeCombinazione = 2117;
inline constexpr int32_t kTestoSisma = 1091;
inline constexpr int32_t kTestoAzionePPM = 2099;
inline constexpr int32_t kTestoAzioneSTE = 2100;
inline constexpr int32_t kTestoAzioneSPF = 2101;
inline constexpr int32_t kTestoAzioneSSX = 2102;
inline constexpr int32_t kTestoAzioneSSY = 2103;

inline constexpr int32_t kColorePrimaCombinazione = 255;       // red
inline constexpr int32_t kColoreAltreCombinazioni = 0xFF0000;  // blue

// The factor of a load in the combination being checked: held in the load's reserved four
// bytes as a 32-bit float, so that stored typologies round-trip unchanged.
float FattoreCombinazione(const SurchargeTR& s);
void ImpostaFattoreCombinazione(SurchargeTR& s, float fattore);

// True when the code is that of a distributed-load action (it ends in "CD").
bool CodiceCarico(const std::string& codice);

// Replaces the list by the default set of the design standard `codice` (0 one all-ones
// combination, 6 the R2 set, any other the four combinations of the partial-factor approach);
// every combination carries PPM, STE, SPF, SSX, SSY and one action per load name.
void CombinazioniDefault(int16_t codice, std::vector<CombinationTR>& combinazioni,
                         const std::vector<std::string>& nomiCarichi);
// Replaces the list by the R2 set.
void CombinazioniR2(std::vector<CombinationTR>& combinazioni,
                    const std::vector<std::string>& nomiCarichi);

// Rebuilds the load actions of every combination from the current load names: a load keeps
// the factor of the action that carried its name; a load without one takes the factor given
// to the load before it (1 for the first). With no names every load action is removed.
void ApplicaSovraccarichi(const std::vector<std::string>& nomiCarichi,
                          std::vector<CombinationTR>& combinazioni);

// Appends an action to combination c; nothing happens when c is not a combination of the list.
void AggiungiAzione(int16_t c, const std::string& codice, std::vector<CombinationTR>& combinazioni,
                    const std::string& descrizione, float fattore);

// Removes the first action of combination c with this code and returns its factor; 0 and no
// change when c is 0 or not in the list, or no action has the code.
float RimuoviAzione(int16_t c, const std::string& codice, std::vector<CombinationTR>& combinazioni);

// Sets the design values of combination c of typology t into the engine's state (internal
// units from the display units u). A typology or combination that does not exist changes
// nothing.
void ImpostaCombinazione(const Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u,
                         int16_t t, int16_t c);

}  // namespace vardo
