#include "editor/modo_comando.h"

#include <gtest/gtest.h>

#include <set>

namespace vardo {
namespace {

TEST(ModoComando, TheTableHoldsExactlyTheToolValuesInOrder) {
  std::set<int32_t> attesi = {0, 1344};
  for (int32_t v = 100; v <= 148; ++v)
    if (v != 133 && v != 137 && v != 144) attesi.insert(v);
  std::set<int32_t> trovati;
  int32_t precedente = -1;
  for (const VoceModo& v : TabellaModi()) {
    EXPECT_GT(v.modo, precedente);
    precedente = v.modo;
    trovati.insert(v.modo);
  }
  EXPECT_EQ(trovati, attesi);
  for (int32_t assente : {133, 137, 144, 149, 1343, -1}) EXPECT_EQ(VoceDelModo(assente), nullptr);
}

TEST(ModoComando, EnteringCommandsCheckedCommandsCursorsAndSelfEndingModes) {
  const struct {
    int comando;
    int32_t modo;
    int selezionato;
    int cursore;
    bool terminaDaSolo;
  } casi[] = {
      {376, 100, 376, 3, true},    {377, 101, 0, 4, false},     {232, 102, 232, 1, true},
      {387, 103, 387, 0, true},    {400, 104, 400, 0, true},    {959, 112, 959, 0, true},
      {381, 125, 381, 0, true},    {384, 128, 384, 0, false},   {949, 132, 949, 0, false},
      {264, 134, 264, 0, true},    {607, 136, 607, 0, false},   {995, 139, 995, 0, false},
      {296, 146, 296, 8, true},    {240, 147, 240, 0, false},   {2043, 148, 2043, 0, true},
      {263, 1344, 263, 0, true},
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
  EXPECT_EQ(ComandoSelezionatoDelModo(0), 998);
  EXPECT_EQ(ModoDelComando(998), 0);
  EXPECT_EQ(ModoDelComando(230), -1);
  for (int32_t m : {113, 116, 119, 122, 145}) EXPECT_TRUE(VoceDelModo(m)->terminaDaSolo) << m;
}

}  // namespace
}  // namespace vardo
