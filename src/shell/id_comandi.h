/*
 * One macro list is expanded twice by the preprocessor: first into a constant for each row, then
 * into the array kIdComandi, which IdDistinti searches for equal numbers while the code compiles.
 * A new command therefore needs just one new row. Every row but the last must end in a backslash,
 * and notes between rows must be block comments, since a line comment would run on through the
 * continued lines and swallow the rest of the list. The list macro itself stays defined after the
 * header, so an includer can expand it again with a helper of its own.
 */
#pragma once
// The ids of the commands: the ribbon's rows, the application menu, the quick-access bar, the
// canvas menus and the keys all reach the editor's command table by these numbers. The numbers
// stay as they are, since the image store and the language table are keyed by them too (a row
// shows the text of its own id); the names say what each command does. A caption given apart
// (.Caption(n) in the ribbon's table) is a text id, not a command, and keeps its number.
//
// One line per command, in ribbon order; the list makes both the constants and the table below,
// so no name can be left out of the check that no two names share a number.
#include <cstddef>
#include <cstdint>

// clang-format off
#define VARDO_ID_COMANDI(X)                                       \
  /* application menu */                                          \
  X(kComandoNuovo, 211)                                           \
  X(kComandoApri, 212)                                            \
  X(kComandoSalva, 213)                                           \
  X(kComandoSalvaConNome, 214)                                    \
  X(kComandoApriEsempi, 30927)                                    \
  X(kComandoImporta, 1030)                                        \
  X(kComandoSezioneDaRilievo, 30964)                              \
  X(kComandoImportaSezioneTesto, 253)                             \
  X(kComandoImportaDxf, 254)                                      \
  X(kComandoImportaPenetrometrie, 1099)                           \
  X(kComandoImportaFileScambio, 31034)                            \
  X(kComandoEsporta, 301)                                         \
  X(kComandoEsportaModelloElementiFiniti, 30965)                  \
  X(kComandoEsportaSezioneMuriPali, 2000)                         \
  X(kComandoImpostaStampante, 216)                                \
  X(kComandoAnteprimaStampa, 217)                                 \
  X(kComandoInviaProgetto, 31079)                                 \
  X(kComandoRecente1, 22100)                                      \
  X(kComandoRecente2, 22101)                                      \
  X(kComandoRecente3, 22102)                                      \
  X(kComandoRecente4, 22103)                                      \
  X(kComandoEsci, 222)                                            \
  /* general data, text font, profile, strata, elevations */      \
  X(kComandoStiliTesto, 30884)                                    \
  X(kComandoNomeCarattere, 2006)                                  \
  X(kComandoAltezzaCarattere, 2005)                               \
  X(kComandoDatiGenerali, 252)                                    \
  X(kComandoAiutiDisegno, 414)                                    \
  X(kComandoInserisciVerticiProfilo, 387)                         \
  X(kComandoCancellaVerticiProfilo, 400)                          \
  X(kComandoTabellaProfilo, 258)                                  \
  X(kComandoTraslaSezione, 969)                                   \
  X(kComandoSpecchiaSezione, 968)                                 \
  X(kComandoTerreni, 257)                                         \
  X(kComandoSceltaStrato, 113)                                    \
  X(kComandoInserisciVerticiStrato, 389)                          \
  X(kComandoCancellaVerticiStrato, 402)                           \
  X(kComandoTabellaStrato, 261)                                   \
  X(kComandoSpostaLegendaStrati, 240)                             \
  X(kComandoQuoteProfilo, 949)                                    \
  /* water tables, piezometers, piezometric lines */              \
  X(kComandoNumeroFalde, 31105)                                   \
  X(kComandoFaldaAttiva, 31104)                                   \
  X(kComandoInserisciVerticiFalda, 388)                           \
  X(kComandoCancellaVerticiFalda, 401)                            \
  X(kComandoTabellaFalda, 259)                                    \
  X(kComandoFaldaDalProfilo, 30931)                               \
  X(kComandoTraslaFalda, 245)                                     \
  X(kComandoNumeroPiezometri, 31106)                              \
  X(kComandoSceltaPiezometro, 110)                                \
  X(kComandoFaldeDaPiezometri, 31107)                             \
  X(kComandoNumeroPiezometriche, 1033)                            \
  X(kComandoSceltaPiezometrica, 111)                              \
  X(kComandoInserisciPiezometrica, 957)                           \
  X(kComandoCancellaVerticiPiezometrica, 959)                     \
  X(kComandoTabellaPiezometrica, 1038)                            \
  X(kComandoStratoPiezometrica, 99)                               \
  /* in-situ tests, loads, works */                               \
  X(kComandoInserisciProve, 1100)                                 \
  X(kComandoOpzioniProve, 1101)                                   \
  X(kComandoInserisciCaricoDistribuito, 381)                      \
  X(kComandoModificaCaricoDistribuito, 382)                       \
  X(kComandoCancellaCaricoDistribuito, 383)                       \
  X(kComandoInserisciCaricoConcentrato, 384)                      \
  X(kComandoModificaCaricoConcentrato, 385)                       \
  X(kComandoCancellaCaricoConcentrato, 386)                       \
  X(kComandoScavo, 31042)                                         \
  X(kComandoGradonature, 698)                                     \
  X(kComandoRinforzi, 31121)                                      \
  X(kComandoOpere, 526)                                           \
  /* slip surfaces */                                             \
  X(kComandoSuperficiCircolari, 31046)                            \
  X(kComandoSuperficiQualsiasi, 31047)                            \
  X(kComandoInserisciMaglia, 263)                                 \
  X(kComandoSpostaMaglia, 264)                                    \
  X(kComandoCancellaMaglia, 265)                                  \
  X(kComandoNumeroSuperfici, 925)                                 \
  X(kComandoSceltaSuperficie, 114)                                \
  X(kComandoInserisciVerticiSuperficie, 2010)                     \
  X(kComandoCancellaVerticiSuperficie, 2011)                      \
  X(kComandoTabellaSuperficie, 742)                               \
  X(kComandoColoreSuperficie, 588)                                \
  X(kComandoGeneraSuperfici, 1043)                                \
  /* undo, clipboard, images */                                   \
  X(kComandoAnnulla, 728)                                         \
  X(kComandoRipeti, 729)                                          \
  X(kComandoAnnullamentoAttivo, 30885)                            \
  X(kComandoCopia, 225)                                           \
  X(kComandoIncolla, 226)                                         \
  X(kComandoEliminaImmagini, 228)                                 \
  /* view */                                                      \
  X(kComandoRidisegna, 230)                                       \
  X(kComandoZoomTutto, 379)                                       \
  X(kComandoZoomFinestra, 376)                                    \
  X(kComandoZoomDinamico, 377)                                    \
  X(kComandoZoomAvanti, 730)                                      \
  X(kComandoZoomIndietro, 731)                                    \
  X(kComandoZoomPrecedente, 378)                                  \
  X(kComandoSpostaVista, 232)                                     \
  X(kComandoGriglia, 234)                                         \
  X(kComandoAggancioGriglia, 418)                                 \
  X(kComandoRetinaturaStrati, 239)                                \
  /* drawing objects, distance, images, tower */                  \
  X(kComandoSelezione, 998)                                       \
  X(kComandoDistanza, 607)                                        \
  X(kComandoTesto, 246)                                           \
  X(kComandoEliminaTesti, 703)                                    \
  X(kComandoPolilinea, 994)                                       \
  X(kComandoRettangolo, 995)                                      \
  X(kComandoCerchio, 997)                                         \
  X(kComandoPoligono, 996)                                        \
  X(kComandoPortaInPrimoPiano, 999)                               \
  X(kComandoPortaSulloSfondo, 1000)                               \
  X(kComandoTraliccio, 2043)                                      \
  X(kComandoInserisciImmagini, 606)                               \
  X(kComandoCalibraImmagini, 935)                                 \
  /* analysis */                                                  \
  X(kComandoVerificaDati, 279)                                    \
  X(kComandoOpzioniAnalisi, 782)                                  \
  X(kComandoRicercaLibera, 286)                                   \
  X(kComandoRicercaVincolata, 1153)                               \
  X(kComandoMetodiCalcolo, 31043)                                 \
  X(kComandoMetodoFellenius, 280)                                 \
  X(kComandoMetodoBishop, 281)                                    \
  X(kComandoMetodoJanbu, 282)                                     \
  X(kComandoMetodoMorgensternPrice, 1014)                         \
  X(kComandoMetodoSpencer, 1013)                                  \
  X(kComandoMetodoBell, 283)                                      \
  X(kComandoMetodoSarma, 284)                                     \
  X(kComandoMetodoDEM, 285)                                       \
  X(kComandoMetodoZengLiang, 30970)                               \
  X(kComandoAnalisiARitroso, 790)                                 \
  X(kComandoVerificheStabilitaGlobale, 2160)                      \
  X(kComandoVerificheComposte, 2161)                              \
  X(kComandoRisultatiVerificheComposte, 2163)                     \
  X(kComandoCancellaVincoli, 30816)                               \
  X(kComandoCalcola, 604)                                         \
  X(kComandoCancellaRisultati, 30817)                             \
  X(kComandoRisultati, 292)                                       \
  X(kComandoFsNelPunto, 296)                                      \
  X(kComandoGraficoConci, 1018)                                   \
  X(kComandoRicercaAutomatica, 30947)                             \
  X(kComandoRisultatiPali, 941)                                   \
  X(kComandoAccelerazioneCritica, 31041)                          \
  X(kComandoSpostamenti, 2001)                                    \
  X(kComandoTrinceeDrenanti, 31150)                               \
  /* preferences and templates */                                 \
  X(kComandoInternazionale, 901)                                  \
  X(kComandoOpzioni, 312)                                         \
  X(kComandoPreferenze, 308)                                      \
  X(kComandoTemplate, 97)                                         \
  /* drawings and the calculation report */                       \
  X(kComandoEsportaDxf, 304)                                      \
  X(kComandoSalvaImmagine, 305)                                   \
  X(kComandoIntestazioneRelazione, 251)                           \
  X(kComandoCenniTeorici, 641)                                    \
  X(kComandoStileCelleTabelle, 638)                               \
  X(kComandoMargineSuperiore, 634)                                \
  X(kComandoMargineInferiore, 635)                                \
  X(kComandoMargineSinistro, 636)                                 \
  X(kComandoMargineDestro, 637)                                   \
  X(kComandoRelazioneRidotta, 1159)                               \
  X(kComandoCapitoliTeorici, 31126)                               \
  X(kComandoRelazioneCalcolo, 302)                                \
  /* updates, converter, support, suggestions, help */            \
  X(kComandoAggiornamenti, 2146)                                  \
  X(kComandoConvertitoreUnita, 95)                                \
  X(kComandoAssistenza, 2147)                                     \
  X(kComandoSuggerimenti, 1118)                                   \
  X(kComandoGuida, 320)                                           \
  X(kComandoServiziOnline, 2148)                                  \
  X(kComandoGuidaOnline, 30921)                                   \
  /* the canvas menu */                                           \
  X(kComandoSintesi, 293)                                         \
  X(kComandoSuperficiCalcolate, 298)                              \
  X(kComandoEsciDalComando, 1074)
// clang-format on

namespace vardo {

// Makes one constant from one row: X(kComandoNuovo, 211) becomes "inline constexpr int32_t
// kComandoNuovo = 211;". The semicolon belongs to the helper because the rows have no separator
// between them. The inline keyword gives the whole program a single definition even though many
// source files may include the header, and constexpr lets the names serve as case labels and in
// the check below.
#define VARDO_ID_COMANDO(nome, id) inline constexpr int32_t nome = id;
// The list takes the name of the helper as its X and applies it to each row in turn. Two rows with
// the same name fail right here as a redefinition, whatever their numbers; two names with the same
// number compile here and are caught only by the assertion further down. The helper is undefined
// straight after, because the same macro name is then given another body, one that yields the name
// and a comma to fill kIdComandi. The comma after the last name is allowed in an initializer list.
VARDO_ID_COMANDI(VARDO_ID_COMANDO)
#undef VARDO_ID_COMANDO

// Every named id, for the checks.
#define VARDO_ID_COMANDO(nome, id) nome,
inline constexpr int32_t kIdComandi[] = {VARDO_ID_COMANDI(VARDO_ID_COMANDO)};
#undef VARDO_ID_COMANDO

namespace dettaglio {
// Compares the ids pair by pair and stops at the first match. With 211, 212, 211 the first id is
// compared with the second, which differs, then with the third, which is equal, and the result is
// false. The work grows with the square of the list, 19,900 pairs for 200 rows, but in the
// assertion it is done by the compiler and costs nothing at run time. The body must stay usable in
// a constant expression, so it can't call ordinary functions such as a logger.
constexpr bool IdDistinti() {
  // The length comes from the array itself, so a new row is counted without touching this
  // function: three ids of four bytes give 12 / 4 = 3. Writing the number by hand would let rows
  // added later escape the check.
  constexpr std::size_t n = sizeof(kIdComandi) / sizeof(kIdComandi[0]);
  // The inner index starts one past the outer, so an id is never compared with itself, which would
  // always match, and no pair is visited twice. For the last id the inner loop has nothing left to
  // do.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (kIdComandi[i] == kIdComandi[j]) return false;
  // Reached only when no pair matched; a list of a single row would come here without any
  // comparison.
  return true;
}
}  // namespace dettaglio
// Stops the build of any source file that includes this header while two rows share a number. The
// message doesn't say which two, so look first at the row added last. Only the ids named in the
// list are compared. The icon table also holds ids that have no name here, such as 30951: a new
// command given that number would pass this check and yet show the icon already stored under it.
// In the same way, a command moved to a number absent from that table would lose its icon without
// any error.
static_assert(dettaglio::IdDistinti(), "two command names share one id");

}  // namespace vardo
