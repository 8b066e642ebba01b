#pragma once
// The unit converter window's arithmetic, apart from its controls: which quantity a tree node
// stands for, the code of a pair of units, how the typed text is read and what the two unit
// labels and the result box show.
#include <optional>
#include <string>
#include <string_view>

#include "prefs/clsmetricconvert.h"

namespace vardo {

// In the order of the converter's panels and of the quantities under "Entity".
enum class FamigliaConvertitore { Forze, Pressioni, Pesi, Lunghezze, Superfici, Volumi, Angoli };
inline constexpr int kFamiglieConvertitore = 7;

// The family of the node at a 1-based position in the tree ("Conversions" 1, "Entity" 2, then
// the seven quantities); nothing for the two upper nodes or a position out of the tree.
std::optional<FamigliaConvertitore> FamigliaDelNodo(int posizioneNodo);

// The number of units of the family (the size of each of its option lists).
int UnitaFamiglia(FamigliaConvertitore f);

// Given unit × number of units + wanted unit.
int CodiceConversione(FamigliaConvertitore f, int indiceSinistro, int indiceDestro);

// The caption of an option, in the left list (sinistra) or the right one; empty for an index
// outside the list.
std::string DidascaliaUnita(FamigliaConvertitore f, bool sinistra, int indice);

// The typed text read as the converter reads it: every "," taken as ".", blanks anywhere
// ignored, a sign, digits with at most one decimal point, an exponent, stopping at the first
// other character; no leading number reads 0. Nothing when the number lies outside the range
// of a double ("1e400").
std::optional<double> LeggiNumeroConvertitore(std::string_view testo);

// What the result box shows for a typed text: the converted value in the general form with
// the decimal separator given, or "Error" (a number or a product outside the double range).
std::string TestoConversione(const clsMetricConvert& conv, FamigliaConvertitore f, int codice,
                             std::string_view testo, char separatoreDecimale);

}  // namespace vardo
