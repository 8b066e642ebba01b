/*
 * Gives the messages fixed numbers, so the editors' code can name a text without carrying its
 * wording; no text is held here. Being inline constexpr, the numbers can be included from many
 * sources without duplicate definitions.
 */
#pragma once
// Texts of the type editors' own refusals and questions.
#include <cstdint>

namespace vardo {

inline constexpr int32_t kTestoGradoniFuoriIntervallo = 94000;
inline constexpr int32_t kTestoDiametroBarraPiccolo = 94001;
inline constexpr int32_t kTestoResistenzaCubicaNulla = 94002;
inline constexpr int32_t kTestoResistenzaNonValida = 94003;
inline constexpr int32_t kTestoTirantiSenzaTipo = 94004;
inline constexpr int32_t kTestoTirantiSenzaTipoFine = 94005;
inline constexpr int32_t kTestoRinforziNonAgganciati = 95300;
inline constexpr int32_t kTestoDistribuzioneFuoriProfilo = 95301;
inline constexpr int32_t kTestoDistribuzioneLimite = 95302;
inline constexpr int32_t kTestoPaliSenzaTipo = 94800;
inline constexpr int32_t kTestoPaliSenzaTipoFine = 94801;
inline constexpr int32_t kTestoMomentoPaloFuoriIntervallo = 94802;

}  // namespace vardo
