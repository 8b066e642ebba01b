/*
 * Checks the mode table of the editor from both directions. ModoDelComando turns a ribbon command
 * into the mode it enters, ComandoSelezionatoDelModo turns a mode into the command shown checked,
 * and VoceDelModo finds the entry with its cursor and self-ending flag. The first test fixes which
 * mode values exist and their order; the second pins the content of chosen entries, so renumbering
 * a mode breaks both.
 */
#include "editor/modo_comando.h"

#include <set>

#include <gtest/gtest.h>

#include "shell/id_comandi.h"

namespace vardo {
namespace {

TEST(ModoComando, TheTableHoldsExactlyTheToolValuesInOrder) {
  std::set<int32_t> attesi = {0, 1344};
  for (int32_t v = 100; v <= 148; ++v)
    if (v != 133 && v != 137 && v != 144) attesi.insert(v);
  std::set<int32_t> trovati;
  // Starts below the lowest mode, 0, so the first entry passes the strict comparison. A repeated
  // or misplaced value fails it, which the set alone would hide.
  int32_t precedente = -1;
  for (const VoceModo& v : TabellaModi()) {
    EXPECT_GT(v.modo, precedente);
    precedente = v.modo;
    trovati.insert(v.modo);
  }
  EXPECT_EQ(trovati, attesi);
  // The three gaps, the values next to the ends of the ranges and a negative one must give a null
  // entry, not a neighbouring one.
  for (int32_t assente : {133, 137, 144, 149, 1343, -1}) EXPECT_EQ(VoceDelModo(assente), nullptr);
}

TEST(ModoComando, EnteringCommandsCheckedCommandsCursorsAndSelfEndingModes) {
  // The two directions need not mirror each other: kComandoZoomDinamico enters 101, but 101 gives
  // back 0, no checked command.
  const struct {
    int comando;
    int32_t modo;
    int selezionato;
    int cursore;
    bool terminaDaSolo;
  } casi[] = {
      {kComandoZoomFinestra, 100, kComandoZoomFinestra, 3, true},
      {kComandoZoomDinamico, 101, 0, 4, false},
      {kComandoSpostaVista, 102, kComandoSpostaVista, 1, true},
      {kComandoInserisciVerticiProfilo, 103, kComandoInserisciVerticiProfilo, 0, true},
      {kComandoCancellaVerticiProfilo, 104, kComandoCancellaVerticiProfilo, 0, true},
      {kComandoCancellaVerticiPiezometrica, 112, kComandoCancellaVerticiPiezometrica, 0, true},
      {kComandoInserisciCaricoDistribuito, 125, kComandoInserisciCaricoDistribuito, 0, true},
      {kComandoInserisciCaricoConcentrato, 128, kComandoInserisciCaricoConcentrato, 0, false},
      {kComandoQuoteProfilo, 132, kComandoQuoteProfilo, 0, false},
      {kComandoSpostaMaglia, 134, kComandoSpostaMaglia, 0, true},
      {kComandoDistanza, 136, kComandoDistanza, 0, false},
      {kComandoRettangolo, 139, kComandoRettangolo, 0, false},
      {kComandoFsNelPunto, 146, kComandoFsNelPunto, 8, true},
      {kComandoSpostaLegendaStrati, 147, kComandoSpostaLegendaStrati, 0, false},
      {kComandoTraliccio, 148, kComandoTraliccio, 0, true},
      {kComandoInserisciMaglia, 1344, kComandoInserisciMaglia, 0, true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.comando);
    EXPECT_EQ(ModoDelComando(c.comando), c.modo);
    EXPECT_EQ(ComandoSelezionatoDelModo(c.modo), c.selezionato);
    const VoceModo* v = VoceDelModo(c.modo);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->cursore, c.cursore);
    EXPECT_EQ(v->terminaDaSolo, c.terminaDaSolo);
  }
  // No ribbon command is shown checked in the drag zoom, the works, the map legend and the
  // text resize; the pile and anchor inserts have their own cursors.
  for (int32_t m = 113; m <= 124; ++m) EXPECT_EQ(ComandoSelezionatoDelModo(m), 0) << m;
  for (int32_t m : {101, 135, 145}) EXPECT_EQ(ComandoSelezionatoDelModo(m), 0) << m;
  EXPECT_EQ(VoceDelModo(119)->cursore, 11);
  EXPECT_EQ(VoceDelModo(122)->cursore, 12);
  EXPECT_EQ(ComandoSelezionatoDelModo(0), kComandoSelezione);
  EXPECT_EQ(ModoDelComando(kComandoSelezione), 0);
  // A command that enters no mode gives -1, because 0 is already the selection mode.
  EXPECT_EQ(ModoDelComando(kComandoRidisegna), -1);
  for (int32_t m : {113, 116, 119, 122, 145}) EXPECT_TRUE(VoceDelModo(m)->terminaDaSolo) << m;
}

}  // namespace
}  // namespace vardo
