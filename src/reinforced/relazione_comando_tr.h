#pragma once
// The design window's report command once the report window is up: a new index, the data
// chapter and the results chapter of one typology, then the numbered table of contents and the
// bookmark tree when the chapters registered any heading.
#include <functional>
#include <optional>
#include <string>

#include "model/progetto.h"
#include "reinforced/relazione_tr.h"
#include "report/relazione_calcolo.h"

namespace vardo {

// The two chapters, replaceable so that a failing chapter can be shown.
struct CapitoliRelazioneTR {
  std::function<void(ContestoRelazioneTR&, const Progetto&, int16_t)> Dati;
  std::function<void(ContestoRelazioneTR&, const Progetto&, int16_t)> Risultati;
};
// RelazioneDati with the documents given, and RelazioneRisultati.
CapitoliRelazioneTR CapitoliRelazioneTRProgramma(const DocumentiRelazioneTR& documenti);

// Writes the report of typology t into c's document. eventi runs after each chapter. A chapter
// that fails ends the report there: what it wrote stays, the user is told which chapter, and
// its name is returned; nullopt when both were written.
std::optional<std::string> ScriviRelazioneTR(ContestoRelazioneTR& c, const Progetto& p, int16_t t,
                                             const CapitoliRelazioneTR& capitoli,
                                             FinestraRelazioneCalcolo* finestra,
                                             const std::function<void()>& eventi);

inline constexpr int32_t kTestoCapitoloRelazioneTRFallito = 99701;
inline constexpr int32_t kTestoRadiceRelazioneTR = 719;

}  // namespace vardo
