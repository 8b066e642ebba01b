/*
 * Checks the reinforcement product archive and the lists and factor files around it. Layers refer
 * to a product by its id, while the tree and the mesh grid work with positions, so many tests
 * follow ids and slots separately through adding, deleting and applying. Archive slot 0 is a
 * placeholder, and grid row r corresponds to archive slot r+1. The file tests work in folders
 * under the system's temporary directory, and cover the choice between an installed file and the
 * user's own copy.
 */
#include "reinforced/prodotti_rinforzo.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

namespace fs = std::filesystem;

ReinforcementProduct Prodotto(int16_t id, const std::string& nome, int16_t tipo = 0) {
  ReinforcementProduct p;
  p.Id = id;
  p.Descrizione = nome;
  p.Tipo = tipo;
  return p;
}

// Three products with ids 1, 2, 3 and one typology whose layer names product 3.
Progetto TreProdotti() {
  // Ids and slots match at first, so a test that deletes a product can show the two drifting
  // apart.
  Progetto p;
  p.ArchivioRinforzi = {ReinforcementProduct{}, Prodotto(1, "Strip"), Prodotto(2, "Bar", 1),
                        Prodotto(3, "Sheet", 2)};
  p.TerreRinforzate.resize(2);
  LayerTR s;
  s.Prodotto = 3;
  p.TerreRinforzate[1].Rinforzi.push_back(s);
  return p;
}

// Lists the ids in archive order without the placeholder in slot 0.
std::vector<int16_t> Ids(const Progetto& p) {
  std::vector<int16_t> ids;
  for (std::size_t i = 1; i < p.ArchivioRinforzi.size(); ++i)
    ids.push_back(p.ArchivioRinforzi[i].Id);
  return ids;
}

TEST(ReinforcementProducts, TreeKeysAndSlots) {
  // The root has a key of its own, and the other nodes carry their slot number. A key with a wrong
  // prefix or without a number reads as 0, the same as the root.
  EXPECT_EQ(ChiaveNodoProdotto(0), "A0");
  EXPECT_EQ(ChiaveNodoProdotto(12), "PE12");
  for (auto [chiave, slot] : std::vector<std::pair<const char*, int>>{
           {"PE1", 1}, {"PE12", 12}, {"A0", 0}, {"PE", 0}, {"PEx", 0}, {"XX3", 0}})
    EXPECT_EQ(SlotDaChiaveNodo(chiave), slot) << chiave;
  const Progetto p = TreProdotti();
  // Filter 0 lists every product; filter 9 leaves just the one of type 2, in slot 3.
  EXPECT_EQ(SlotNelAlbero(p.ArchivioRinforzi, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SlotNelAlbero(p.ArchivioRinforzi, 9), (std::vector<int>{3}));  // sheets only
}

// The archive is cleared completely, so adding must first restore the placeholder. The size is
// therefore 2 after one product.
TEST(ReinforcementProducts, AddingToAnEmptyArchiveGivesId1) {
  Progetto p;
  p.ArchivioRinforzi.clear();
  EXPECT_EQ(AggiungiProdotto(p, 0, "Nuovo"), 1);
  ASSERT_EQ(p.ArchivioRinforzi.size(), 2u);
  EXPECT_EQ(p.ArchivioRinforzi[1].Id, 1);
  EXPECT_EQ(p.ArchivioRinforzi[1].Descrizione, "Nuovo");
  EXPECT_EQ(p.ArchivioRinforzi[1].Tipo, 0);
}

// The result is the slot to select next. Deleting slot 1 returns 1, because the next product has
// moved into it; deleting the last one returns the slot before it. 0 means the archive is now
// empty, and -1 means that nothing was deleted.
TEST(ReinforcementProducts, DeletingKeepsIdsAndSelectsTheNeighbour) {
  Progetto p = TreProdotti();
  EXPECT_EQ(EliminaProdotto(p.ArchivioRinforzi, 1), 1);
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{2, 3}));
  EXPECT_EQ(SlotNelAlbero(p.ArchivioRinforzi, 0), (std::vector<int>{1, 2}));  // PE1, PE2

  p = TreProdotti();
  EXPECT_EQ(EliminaProdotto(p.ArchivioRinforzi, 3), 2);   // the last: the one before it
  EXPECT_EQ(EliminaProdotto(p.ArchivioRinforzi, 0), -1);  // the root
  EXPECT_EQ(EliminaProdotto(p.ArchivioRinforzi, 3), -1);  // beyond the end
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(EliminaProdotto(p.ArchivioRinforzi, 1), 1);
  EXPECT_EQ(EliminaProdotto(p.ArchivioRinforzi, 1), 0);  // the only one: nothing left to select
  EXPECT_EQ(p.ArchivioRinforzi.size(), 1u);
}

// An id a layer still names is never given to a new product, so the layer cannot silently
// come to name another product.
TEST(ReinforcementProducts, NewIdsAreNeverReused) {
  Progetto p = TreProdotti();
  EliminaProdotto(p.ArchivioRinforzi, 3);
  EXPECT_EQ(ContaUsiProdotto(p, 3), 1);
  // The return value is the slot, 3, while the id is 4: one above the highest id found in either
  // the archive or the layers. Going by the archive alone would give 3, which the layer still
  // names.
  ASSERT_EQ(AggiungiProdotto(p, 2, "New"), 3);
  EXPECT_EQ(p.ArchivioRinforzi[3].Id, 4);

  // A combination's copy of the layers counts for the id, not as a use.
  p = TreProdotti();
  p.TerreRinforzate[1].Combinazioni.resize(1);
  LayerTR s;
  s.Prodotto = 9;
  p.TerreRinforzate[1].Combinazioni[0].Rinforzi.push_back(s);
  EXPECT_EQ(NuovoIdProdotto(p), 10);
  EXPECT_EQ(ContaUsiProdotto(p, 9), 0);

  // 32767 is the largest value an int16_t can hold, so there is no next id. Adding must then fail
  // and leave the archive exactly as it was.
  p.ArchivioRinforzi[2].Id = 32767;
  EXPECT_EQ(NuovoIdProdotto(p), -1);
  const auto prima = p.ArchivioRinforzi;
  EXPECT_EQ(AggiungiProdotto(p, 0, "x"), -1);
  EXPECT_EQ(p.ArchivioRinforzi, prima);
}

// The strength is divided by the product of the three factors and rounded to two decimals: 1.1 x
// 1.2 x 1.5 = 1.98, and 100 / 1.98 gives 50.51. A factor at zero or below counts as 1, so 100 with
// -2, 2 and 0 gives 50.
TEST(ReinforcementProducts, AllowableStrengthFromTheFactors) {
  struct Caso {
    float tult, rfd, rfid, rfcr;
    double tallow;
  };
  for (const Caso& c : std::vector<Caso>{{100, 1.1f, 1.2f, 1.5f, 50.51},
                                         {100, 0, 1, 1, 100},
                                         {100, -2, 2, 0, 50},
                                         {0.125f, 1, 1, 1, 0.12},  // a half goes to even
                                         {0, 1.5f, 1, 1, 0}})
    EXPECT_DOUBLE_EQ(TallowDaFattori(c.tult, c.rfd, c.rfid, c.rfcr), c.tallow)
        << c.tult << " " << c.rfd << " " << c.rfid << " " << c.rfcr;

  // Just entries 1 to 3 are corrected. Values at zero or below become 1, and a valid 1.4 is left
  // alone.
  ReinforcementProduct pr;
  pr.FattoriRiduttivi[1] = -2.0f;
  pr.FattoriRiduttivi[3] = 1.4f;
  pr.FattoriRiduttivi[0] = -5.0f;
  NormalizzaFattoriRiduttivi(pr);
  EXPECT_EQ(pr.FattoriRiduttivi[1], 1.0f);
  EXPECT_EQ(pr.FattoriRiduttivi[2], 1.0f);
  EXPECT_EQ(pr.FattoriRiduttivi[3], 1.4f);
  EXPECT_EQ(pr.FattoriRiduttivi[0], -5.0f);  // outside the three shown
}

// The number is taken after the equals sign, or from the start of the entry when there is none.
// \"Grid 40\" starts with text and \"a=b=7\" has two signs, so both give 0.
TEST(ReinforcementProducts, GeogridList) {
  for (auto [voce, valore] : std::vector<std::pair<const char*, double>>{
           {"x = 80,5", 80.5}, {"KN/m = 50", 50}, {"Grid 40", 0}, {"35 kN", 35}, {"a=b=7", 0}})
    EXPECT_DOUBLE_EQ(ResistenzaVoceGeogriglia(voce), valore) << voce;

  // Both kinds of line ending are accepted, and a final newline does not add an empty entry.
  EXPECT_EQ(RigheElencoGeogriglie("A = 1\r\nB = 2\nC = 3"),
            (std::vector<std::string>{"A = 1", "B = 2", "C = 3"}));
  EXPECT_EQ(RigheElencoGeogriglie("A = 1\n"), (std::vector<std::string>{"A = 1"}));
  // The byte E9 followed by a plain letter is not valid UTF-8, so the text is taken as a
  // single-byte encoding and converted. The next case is already valid UTF-8 and must not be
  // converted twice.
  EXPECT_EQ(RigheElencoGeogriglie("R\xE9te = 5\n"), (std::vector<std::string>{"R\xC3\xA9te = 5"}));
  EXPECT_EQ(RigheElencoGeogriglie("R\xC3\xA9te = 5\n"),
            (std::vector<std::string>{"R\xC3\xA9te = 5"}));

  const fs::path cartella = fs::temp_directory_path() / "geogriglie_test";
  fs::create_directories(cartella);
  const fs::path file = cartella / kNomeFileGeogriglie;
  // A file left by an earlier run would hide the missing-file case tested next.
  fs::remove(file);
  // An empty path gives no entries, while a path to a missing file gives one built-in entry.
  EXPECT_TRUE(VociElencoGeogriglie("").empty());
  EXPECT_EQ(VociElencoGeogriglie(file.string()), (std::vector<std::string>{"KN/m = 50"}));
  // The stream is a temporary, so it is closed at the end of the statement and the text is on disk
  // before the next read.
  std::ofstream(file, std::ios::binary) << "G1 = 20\r\nG2 = 80,5\r\n";
  EXPECT_EQ(VociElencoGeogriglie(file.string()),
            (std::vector<std::string>{"G1 = 20", "G2 = 80,5"}));

  // The list the user edits is a per-user copy of the installed one, made once.
  const fs::path utente = cartella / "utente";
  fs::remove_all(utente);
  std::string errore;
  const std::string copia = ElencoGeogriglieModificabile(file.string(), utente.string(), errore);
  ASSERT_EQ(copia, (utente / kNomeFileGeogriglie).string()) << errore;
  EXPECT_EQ(VociElencoGeogriglie(copia), VociElencoGeogriglie(file.string()));
  // Stands for the user's own edit. The second call must return the same path without copying the
  // installed list over it.
  std::ofstream(copia, std::ios::binary) << "Mine = 7\n";
  EXPECT_EQ(ElencoGeogriglieModificabile(file.string(), utente.string(), errore), copia);
  EXPECT_EQ(VociElencoGeogriglie(copia), (std::vector<std::string>{"Mine = 7"}));
  fs::remove_all(utente);
  // With no installed list to copy, the returned path still reads as the built-in entry.
  EXPECT_EQ(VociElencoGeogriglie(ElencoGeogriglieModificabile("", utente.string(), errore)),
            (std::vector<std::string>{"KN/m = 50"}));
}

// The layout is 7 GRI floats (28 bytes), 9 BS 8006 floats written twice (2 x 36 bytes) and a
// two-byte standard with the low byte first: 28 + 72 + 2 = 102. The offsets 28, 64 and 100 used
// below follow from this.
TEST(ReductionFactors, TheFileHoldsGriBsTwiceAndTheStandard) {
  ReductionFactorSet s;
  s.GriFactors = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 100, 27.55f};
  for (int i = 0; i < 9; ++i) s.Bs8006Factors[i] = 2.0f + i;
  s.SelectedStandard = 2;
  s.FhwaFactors[0] = 7.0f;
  const std::string b = ByteFattoriRiduttivi(s);
  ASSERT_EQ(b.size(), 102u);
  EXPECT_EQ(b.substr(28, 36), b.substr(64, 36));
  float f = 0;
  // The bytes are copied out because a character buffer gives no guarantee of float alignment.
  std::memcpy(&f, b.data() + 4, 4);
  EXPECT_EQ(f, 1.2f);
  std::memcpy(&f, b.data() + 28, 4);
  EXPECT_EQ(f, 2.0f);
  EXPECT_EQ(b[100], 2);
  EXPECT_EQ(b[101], 0);

  ReductionFactorSet letto;
  ASSERT_TRUE(LeggiByteFattoriRiduttivi(b, letto));
  EXPECT_EQ(letto.GriFactors, s.GriFactors);
  EXPECT_EQ(letto.Bs8006Factors, s.Bs8006Factors);
  EXPECT_EQ(letto.SelectedStandard, 2);
  EXPECT_EQ(letto.FhwaFactors[0], 1.0f);  // FHWA is not stored

  // The second BS 8006 copy wins; standards outside 1..3 read as they stand.
  std::string altro = b;
  const float nove = 9.0f;
  // Offset 64 is the start of the second BS 8006 copy. The first still holds 2, so reading 9 shows
  // which of the two is used.
  std::memcpy(altro.data() + 64, &nove, 4);
  altro[100] = 4;
  ASSERT_TRUE(LeggiByteFattoriRiduttivi(altro, letto));
  EXPECT_EQ(letto.Bs8006Factors[0], 9.0f);
  EXPECT_EQ(letto.SelectedStandard, 4);

  // A short file changes nothing.
  ReductionFactorSet difetto;
  // One byte less than the full layout is enough to refuse the data. The check has to come before
  // any field is filled, or the set would be left half read.
  EXPECT_FALSE(LeggiByteFattoriRiduttivi(b.substr(0, 101), difetto));
  EXPECT_EQ(difetto.GriFactors, ReductionFactorSet().GriFactors);
  EXPECT_EQ(difetto.SelectedStandard, 0);
}

// The per-user file is preferred, then the installed one. A load either takes a whole file or
// returns false and leaves the set alone, and loading a missing file must not create it.
TEST(ReductionFactors, FilesAreReadWholeAndWrittenPerUser) {
  const fs::path base = fs::temp_directory_path() / "fattori_test";
  fs::remove_all(base);
  const fs::path dati = base / "dati";
  const std::string utente = (base / "utente").string();
  // Just the installed folder is created here, so the per-user one is left to the code under test.
  fs::create_directories(dati);

  // Absent, then short: the defaults stay and no file appears.
  ReductionFactorSet s;
  std::string percorso = PercorsoFattoriRiduttivi(dati, utente);
  EXPECT_FALSE(CaricaFattoriRiduttivi(percorso, s));
  EXPECT_FALSE(fs::exists(percorso));
  ReductionFactorSet pieno;
  // Zeros differ from the default of 1, so the later check can tell values that were read from
  // values that were merely left in place.
  pieno.GriFactors.fill(0.0f);
  pieno.SelectedStandard = 1;
  std::ofstream(dati / kNomeFileFattoriRiduttivi, std::ios::binary)
      << ByteFattoriRiduttivi(pieno).substr(0, 60);
  percorso = PercorsoFattoriRiduttivi(dati, utente);
  EXPECT_EQ(percorso, (dati / kNomeFileFattoriRiduttivi).string());
  EXPECT_FALSE(CaricaFattoriRiduttivi(percorso, s));
  EXPECT_EQ(s.GriFactors[0], 1.0f);
  EXPECT_EQ(s.SelectedStandard, 0);

  // The installed whole file reads; a save goes to the per-user folder, which then wins.
  std::ofstream(dati / kNomeFileFattoriRiduttivi, std::ios::binary)
      << ByteFattoriRiduttivi(pieno) << "tail";
  // The four extra bytes after the layout are ignored. They also make the installed file 106 bytes
  // long, which later shows that saving did not rewrite it.
  ASSERT_TRUE(CaricaFattoriRiduttivi(percorso, s));
  EXPECT_EQ(s.GriFactors[0], 0.0f);
  s.SelectedStandard = 3;
  std::string errore;
  ASSERT_TRUE(SalvaFattoriRiduttivi(s, utente, errore)) << errore;
  EXPECT_EQ(PercorsoFattoriRiduttivi(dati, utente),
            (fs::path(utente) / kNomeFileFattoriRiduttivi).string());
  EXPECT_EQ(fs::file_size(fs::path(utente) / kNomeFileFattoriRiduttivi), 102u);
  EXPECT_EQ(fs::file_size(dati / kNomeFileFattoriRiduttivi), 106u);  // untouched
  ReductionFactorSet riletto;
  ASSERT_TRUE(CaricaFattoriRiduttivi(PercorsoFattoriRiduttivi(dati, utente), riletto));
  EXPECT_EQ(riletto.SelectedStandard, 3);
}

// Each approach divides its strength by the product of its factors and stores the result in its
// last entry. For GRI that is 100 / 3.63 = 27.548, and for BS 8006 it is 70 / 2 = 35.
TEST(ReductionFactors, AllowableStrengthOfEachApproach) {
  ReductionFactorSet s;
  s.GriFactors = {1.1f, 1.1f, 1.5f, 1.0f, 2.0f, 100, 0};  // product 3.63
  CalcolaResistenzaAmmissibile(s, 1);
  EXPECT_NEAR(s.GriFactors[6], 27.548f, 1e-3);
  s.Bs8006Factors[7] = 70;
  s.Bs8006Factors[3] = 2;
  CalcolaResistenzaAmmissibile(s, 2);
  EXPECT_FLOAT_EQ(s.Bs8006Factors[8], 35);
  // The last entry starts at 5, so the expected 0 proves that it is overwritten and not just
  // skipped when the division is impossible.
  s.FhwaFactors = {1, 0, 1, 80, 5};    // a zero product leaves Tall 0
  CalcolaResistenzaAmmissibile(s, 0);  // no standard reads as FHWA
  EXPECT_EQ(s.FhwaFactors[4], 0.0f);
}

// Opening fills the grid from the archive and completes the first six rows from the built-in list.
// OK turns the rows back into products: existing ones keep their ids and their fields outside the
// grid, and the others get new ids.
TEST(MeshProducts, OpeningAndOk) {
  // No products: the six built-in rows become products 1 to 6.
  Progetto p;
  p.ArchivioRinforzi.clear();
  auto righe = RigheRete(p.ArchivioRinforzi, '.');
  ASSERT_EQ(righe.size(), 49u);
  EXPECT_EQ(righe[0].Celle[0], "DOVEK VELDRA 3X3");
  EXPECT_EQ(righe[5].Celle[3], "0.73");
  EXPECT_EQ(ContaRigheRete(righe), 6);
  ASSERT_TRUE(ApplicaRigheRete(p, righe, 0x00FF00));
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[5].Altezza, 0.70f);
  EXPECT_EQ(p.ArchivioRinforzi[6].Colore[2], 0x00FF00);
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[1].Resistenza[3], 35);

  // Three products over the first rows, built-in rows 4 to 6 after them; a comma reads.
  p = TreProdotti();
  // This factor is not edited through the grid, so it shows whether OK updates the existing
  // product or replaces it with a fresh one.
  p.ArchivioRinforzi[1].FattoriRiduttivi[1] = 1.7f;
  righe = RigheRete(p.ArchivioRinforzi, ',');
  EXPECT_EQ(righe[0].Celle[0], "Strip");
  // Three products take rows 0 to 2, so row 3 shows the fourth built-in row, not the first.
  EXPECT_EQ(righe[3].Celle[0], "DOVEK VELDRA 6X3");
  EXPECT_EQ(righe[3].Celle[3], "0,56");
  righe[0].Celle[3] = "0,56";
  righe[0].Celle[4] = "  8x10 ";
  ASSERT_TRUE(ApplicaRigheRete(p, righe, 0));
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[1].Altezza, 0.56f);
  EXPECT_EQ(p.ArchivioRinforzi[1].Geogriglia, "8x10");
  EXPECT_EQ(p.ArchivioRinforzi[1].FattoriRiduttivi[1], 1.7f);  // other fields kept

  // A blank description ends the list.
  righe = RigheRete(p.ArchivioRinforzi, '.');
  // The rows below still hold text, but they lie after the blank one. Five of the six products are
  // therefore dropped, and just id 1 remains.
  righe[1].Celle[0] = "  ";
  ASSERT_TRUE(ApplicaRigheRete(p, righe, 0));
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{1}));
}

TEST(MeshProducts, DeleteKeepsIdsAndStaysInTheGrid) {
  Progetto p;
  p.ArchivioRinforzi.clear();
  auto righe = RigheRete(p.ArchivioRinforzi, '.');
  ApplicaRigheRete(p, righe, 0);
  righe = RigheRete(p.ArchivioRinforzi, '.');
  // The rows count from 0 and the end is included, so 1 to 2 removes two rows and the later ones
  // move up.
  EliminaRigheRete(righe, 1, 2);  // rows 2 and 3
  EXPECT_EQ(ContaRigheRete(righe), 4);
  EXPECT_EQ(righe[1].Celle[0], "DOVEK VELDRA 6X3");
  EXPECT_EQ(righe[3].Celle[0], "DOVEK VELDRA 8X3");
  EXPECT_EQ(righe[4].Celle[0], "");
  ASSERT_TRUE(ApplicaRigheRete(p, righe, 0));
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{1, 4, 5, 6}));  // the products keep their ids

  // New rows after a delete take ids above every one used before (rows 5 and 6 still hold
  // built-in products under the four).
  righe = RigheRete(p.ArchivioRinforzi, '.');
  // Row 4 is the first after the four kept products. It and the built-in row below it have no
  // product yet, so they take 7 and 8, above the highest id, 6.
  righe[4].Celle[0] = "New";
  ASSERT_TRUE(ApplicaRigheRete(p, righe, 0));
  EXPECT_EQ(Ids(p), (std::vector<int16_t>{1, 4, 5, 6, 7, 8}));
  EXPECT_EQ(p.ArchivioRinforzi[5].Descrizione, "New");

  // Sixty products survive OK, and a Delete over the last rows stays inside the grid.
  p.ArchivioRinforzi.resize(1);
  for (int16_t i = 1; i <= 60; ++i)
    p.ArchivioRinforzi.push_back(Prodotto(i, "P" + std::to_string(i)));
  righe = RigheRete(p.ArchivioRinforzi, '.');
  // The grid grows beyond its usual 49 rows so that a blank row remains below the sixty products.
  EXPECT_EQ(righe.size(), 61u);
  EXPECT_EQ(ContaRigheRete(righe), 60);
  // The range runs past the end and is cut to the grid: rows 58 and 59 go, which leaves 58
  // products. The grid keeps its 61 rows, with blanks at the bottom.
  EliminaRigheRete(righe, 58, 70);
  EXPECT_EQ(righe.size(), 61u);
  EXPECT_EQ(ContaRigheRete(righe), 58);
  EliminaRigheRete(righe, 80, 90);  // below the products: nothing
  EXPECT_EQ(ContaRigheRete(righe), 58);
  ASSERT_TRUE(ApplicaRigheRete(p, righe, 0));
  // 58 products plus the placeholder slot.
  EXPECT_EQ(p.ArchivioRinforzi.size(), 59u);
  EXPECT_EQ(p.ArchivioRinforzi[58].Id, 58);
}

}  // namespace
}  // namespace vardo
