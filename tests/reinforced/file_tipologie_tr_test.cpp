/*
 * Builds typologies and products in memory, turns them into the bytes of a typology file and
 * checks those bytes, what is read back from them and what the disk holds after a save. DatiPieni
 * is the common starting point, and ByteDi gives the bytes of a single record, from which the
 * tests work out offsets inside the file. A read has to be all or nothing: the damaged inputs go
 * into a filled structure that must come out unchanged. The disk tests work in a folder of their
 * own, whose permissions must be restored before it can be removed.
 */
#include "reinforced/file_tipologie_tr.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/file_binario.h"
#include "model/file_progetto.h"
#include "model/progetto.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Leggi(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// caller can read the file at once.
void Scrivi(const fs::path& f, const std::string& byte) {
  std::ofstream(f, std::ios::binary) << byte;
}

// Copies the bytes because a field can start at an odd offset, where a cast pointer would be
// misaligned. The caller must make sure that two bytes are there from pos on.
int16_t I16A(const std::string& b, std::size_t pos) {
  int16_t v;
  std::memcpy(&v, b.data() + pos, 2);
  return v;
}
int32_t I32A(const std::string& b, std::size_t pos) {
  int32_t v;
  std::memcpy(&v, b.data() + pos, 4);
  return v;
}

// A typology with every kind of field set: texts outside ASCII, reserved bytes, tables, a list
// that is not allocated beside one holding element 0 alone.
ReinforcedEarthTypology TipologiaPiena() {
  ReinforcedEarthTypology t;
  DimensionaNuovaTipologia(t);
  t.Riservato0 = {0x12, 0x34};
  t.Codice = "Muro è";
  t.Descrizione = "Terra rinforzata";
  t.TipoOpera = 2;
  t.Kh = 0.12f;
  t.Riservato80.fill(0x5A);
  t.TerrenoRinforzato.Nome = "Rinforzato";
  t.TerrenoRinforzato.Attrito = 34.0f;
  t.Vertici.resize(4);
  // Element 0 keeps its defaults and the others all differ, for example element 2 is {2, 4, 2}, so
  // swapped or shifted elements show up.
  for (std::size_t i = 1; i < 4; ++i) t.Vertici[i] = {1.0f * i, 2.0f * i, static_cast<int16_t>(i)};
  t.Rinforzi.resize(3);
  t.Rinforzi[2].Prodotto = 7;
  t.Rinforzi[2].Riservato36 = {1, 2, 3, 4};
  t.Riservato280.Punti.resize(2);
  t.Riservato280.Punti[1].X = 9.0f;
  CombinationTR& c = t.Combinazioni[0];
  c.Nome = "A1+M1";
  c.Azioni = {{"Peso", "PPM", 1.3f}};
  c.Rinforzi.resize(2);
  c.DatiFondazione = {1.0f, 2.0f};
  c.PressioniContatto.Dimensiona(2, 3);
  c.PressioniContatto.Imposta(1, 2, 4.5f);
  c.SpintaCoesione.Dimensiona(0, 0);
  t.AltezzaTesti = {0.0f, 0.35f};
  t.Riservato412.resize(1);
  t.GenAngoloScavo = "45";
  t.Condizione = "CD";
  return t;
}

DatiFileTipologie DatiPieni() {
  DatiFileTipologie d;
  // Three elements make two typologies: element 0 is written to the file too, but the count in
  // front says 2.
  d.Tipologie.resize(3);
  d.Tipologie[1] = TipologiaPiena();
  d.Tipologie[2].Codice = "B";
  d.Tipologie[2].AltezzaTesti = {0.0f, 0.2f};
  d.Prodotti.resize(4);
  for (std::size_t i = 1; i < 4; ++i) {
    d.Prodotti[i].Id = static_cast<int16_t>(i);
    d.Prodotti[i].Descrizione = "Prodotto " + std::to_string(i);
  }
  // The units must not be 0 here, because reading replaces a zero with a default and the round
  // trip would no longer give the same bytes. UnitaPesi is 2, which differs from its default 1.
  d.UnitaLunghezze = 11;
  d.UnitaPesi = 2;
  d.UnitaPressioni = 8;
  d.UnitaForze = 16;
  d.MostraDatiTerreniTR = -1;
  d.StatoDisegnoTR = "C";
  return d;
}

// Writes one value through the ScriviCampo overload for its type, with nothing before or after it,
// so the result can be compared with a slice of the file.
std::string ByteDi(const auto& x) {
  ScrittoreBinario s;
  ScriviCampo(s, x);
  return s.Dati();
}

TEST(FileTipologieTR, LayoutOfTheItems) {
  DatiFileTipologie d = DatiPieni();
  d.Tipologie[2].Codice.clear();
  d.StatoDisegnoTR = "I";
  const std::string b = ScriviFileTipologie(d);

  std::size_t pos = 0;
  EXPECT_EQ(I16A(b, pos), 2);  // N
  pos += 2;
  for (const auto& t : d.Tipologie) {
    // Checks two things at once: the record's bytes and the length ByteNelFile gives for it. A
    // wrong length would also shift the reads that follow.
    EXPECT_EQ(b.substr(pos, ByteNelFile(t)), ByteDi(t));
    pos += ByteNelFile(t);
  }
  EXPECT_EQ(I16A(b, pos), 3);  // M
  pos += 2;
  // The products are only stepped over by their lengths. If those were wrong, the unit values
  // below would be read from the wrong place.
  for (const auto& r : d.Prodotti) pos += ByteNelFile(r);
  // The tail has four I32 units at 0, 4, 8 and 12, an I16 at 16 and the state text from 18 on.
  EXPECT_EQ(I32A(b, pos), 11);
  EXPECT_EQ(I32A(b, pos + 4), 2);
  EXPECT_EQ(I32A(b, pos + 8), 8);
  EXPECT_EQ(I32A(b, pos + 12), 16);
  EXPECT_EQ(I16A(b, pos + 16), -1);
  // The slice runs to the end of the data, so this also shows that the state has no length in
  // front and nothing behind it.
  EXPECT_EQ(b.substr(pos + 18), "I");

  // An empty code is the two bytes 0: right after the 2 reserved bytes of the record.
  const std::size_t inizio2 = 2 + ByteNelFile(d.Tipologie[0]) + ByteNelFile(d.Tipologie[1]);
  EXPECT_EQ(I16A(b, inizio2 + 2), 0);

  // A vertex list 0..3: 1 dimension, 4 elements from 0, four 10-byte vertices.
  ReinforcedEarthTypology t;
  t.Vertici.resize(4);
  t.Vertici[0].X = 1.5f;
  const std::string tb = ByteDi(t);
  const std::string vuota = ByteDi(ReinforcedEarthTypology{});
  // The dimension count is an I16 in both records. The list adds 8 bytes for its element count and
  // lower bound, and 4 vertices of 10 bytes each, two floats and an I16.
  EXPECT_EQ(tb.size(), vuota.size() + 8 + 40);
  std::size_t k = 0;
  while (k < tb.size() && tb[k] == vuota[k]) ++k;
  // The two reserved bytes that open the record are equal on both sides, so a smaller k would mean
  // that the difference is not the list.
  ASSERT_GE(k, 2u);
  // The list's I16 0 became I16 1: the first differing byte is its low byte.
  EXPECT_EQ(I16A(tb, k), 1);
  // From the descriptor at k, the element count is at k + 2, the lower bound at k + 6 and the
  // first vertex at k + 10.
  EXPECT_EQ(I32A(tb, k + 2), 4);
  EXPECT_EQ(I32A(tb, k + 6), 0);
  float x0;
  std::memcpy(&x0, tb.data() + k + 10, 4);
  EXPECT_EQ(x0, 1.5f);
}

TEST(FileTipologieTR, TypologyBytesAreThoseOfTheProjectSection) {
  Progetto p;
  AzzeraProgetto(p);
  const DatiFileTipologie d = DatiPieni();
  p.TerreRinforzate = d.Tipologie;
  std::string progetto;
  std::vector<std::size_t> inizi;
  // An ASSERT, because the section starts are indexed right after it and are of use only if the
  // project was written.
  ASSERT_TRUE(ByteProgetto(p, progetto, nullptr, &inizi));
  const std::size_t da = inizi[21], a = inizi[23];
  const std::string dtv = ScriviFileTipologie(d);
  // The stretch of the project from inizi[21] up to inizi[23] must open the typology file byte for
  // byte. What follows it in the file is not compared.
  EXPECT_EQ(dtv.substr(0, a - da), progetto.substr(da, a - da));
}

TEST(FileTipologieTR, RoundTripKeepsEveryByte) {
  const DatiFileTipologie d = DatiPieni();
  const std::string b1 = ScriviFileTipologie(d);
  DatiFileTipologie letti;
  std::string errore;
  // Extra bytes after the last field are accepted. The state is still "C", so it is read as one
  // character and not as the rest of the file.
  ASSERT_TRUE(LeggiFileTipologie(b1 + "coda ignorata", letti, errore)) << errore;
  EXPECT_EQ(letti.Tipologie, d.Tipologie);
  EXPECT_EQ(letti.Prodotti, d.Prodotti);
  EXPECT_EQ(letti.StatoDisegnoTR, "C");
  EXPECT_EQ(letti.MostraDatiTerreniTR, -1);
  // Writing what was read gives b1 without the added tail, which also covers the fields that have
  // no comparison of their own here.
  EXPECT_EQ(ScriviFileTipologie(letti), b1);
  EXPECT_FALSE(letti.Tipologie[1].Combinazioni[0].SpintaCoesione.Allocata() &&
               !d.Tipologie[1].Combinazioni[0].SpintaCoesione.Allocata());
}

TEST(FileTipologieTR, UnitsZeroTakeDefaultsAndLastTextHeightIsZeroToOne) {
  DatiFileTipologie d = DatiPieni();
  d.UnitaLunghezze = d.UnitaPesi = d.UnitaPressioni = d.UnitaForze = 0;
  d.Tipologie[2].AltezzaTesti = {0.0f, 0.4f, 7.0f};
  d.Tipologie[1].AltezzaTesti = {0.0f, 0.3f, 7.0f};
  DatiFileTipologie letti;
  std::string errore;
  ASSERT_TRUE(LeggiFileTipologie(ScriviFileTipologie(d), letti, errore)) << errore;
  EXPECT_EQ(letti.UnitaLunghezze, 11);
  EXPECT_EQ(letti.UnitaPesi, 1);
  EXPECT_EQ(letti.UnitaPressioni, 8);
  EXPECT_EQ(letti.UnitaForze, 16);
  // Both typologies went in with three heights. Reading cuts the list of the last one to elements
  // 0 and 1, while typology 1 keeps its three.
  EXPECT_EQ(letti.Tipologie[2].AltezzaTesti, (std::vector<float>{0.0f, 0.4f}));
  EXPECT_EQ(letti.Tipologie[1].AltezzaTesti.size(), 3u);
}

// Bytes of a small file with one field of it replaced.
std::string Sostituisci(std::string b, std::size_t pos, const void* p, std::size_t n) {
  // The parameter b is a copy, so the caller's bytes stay whole. n bytes replace n bytes, which
  // keeps the length and every later offset valid.
  b.replace(pos, n, static_cast<const char*>(p), n);
  return b;
}

TEST(FileTipologieTR, HostileFilesChangeNothing) {
  DatiFileTipologie piccolo;
  // Kept small because the loop below makes one case for each byte of the file.
  piccolo.Tipologie.resize(2);
  piccolo.Tipologie[1].Vertici.resize(2);
  piccolo.Tipologie[1].Codice = "A";
  piccolo.Prodotti.resize(1);
  const std::string b = ScriviFileTipologie(piccolo);
  // Where typology 1's vertex list starts, found by its descriptor.
  ReinforcedEarthTypology senza;
  // The code must be the one used in piccolo: its text comes before the list, so another length
  // would move k.
  senza.Codice = "A";
  ReinforcedEarthTypology con = senza;
  con.Vertici.resize(2);
  std::string tb = ByteDi(con), vb = ByteDi(senza);
  // The search below has no bound. It ends because the two records differ in their vertex list and
  // in nothing else.
  std::size_t k = 0;
  while (tb[k] == vb[k]) ++k;
  // The count N takes 2 bytes and record 0 follows it, so k, measured inside record 1, becomes a
  // position in the file.
  const std::size_t lista = 2 + ByteNelFile(piccolo.Tipologie[0]) + k;
  // Record 1 starts with 2 reserved bytes, then comes the I16 length of its code.
  const std::size_t codice = 2 + ByteNelFile(piccolo.Tipologie[0]) + 2;

  std::vector<std::pair<std::string, std::string>> casi;
  // Takes every proper prefix, the empty one included, so no field at the end of the file may be
  // treated as optional.
  for (std::size_t n = 0; n < b.size(); ++n)
    casi.push_back({"cut at " + std::to_string(n), b.substr(0, n)});
  // -25536 has the same bits as an unsigned 40000, so it must be refused whichever way the two
  // bytes are read.
  for (int16_t n : {int16_t{-1}, int16_t{101}, int16_t{-25536}})
    casi.push_back({"N " + std::to_string(n), Sostituisci(b, 0, &n, 2)});
  const int16_t tre = 3;
  casi.push_back({"3 dimensions", Sostituisci(b, lista, &tre, 2)});
  const int32_t due = 2;
  casi.push_back({"lower bound 2", Sostituisci(b, lista + 6, &due, 4)});
  // 1073741824 elements of 10 bytes are more than 32 bits can hold, so the count must be refused
  // even where a size worked out in 32 bits would wrap.
  const int32_t enorme = 1 << 30;
  casi.push_back({"count past the end", Sostituisci(b, lista + 2, &enorme, 4)});
  const int16_t lungo = 30000;
  casi.push_back({"text past the end", Sostituisci(b, codice, &lungo, 2)});

  for (const auto& [nome, byte] : casi) {
    SCOPED_TRACE(nome);
    // Starts filled, so that a field overwritten before the failure would show.
    DatiFileTipologie esito = DatiPieni();
    std::string errore;
    EXPECT_FALSE(LeggiFileTipologie(byte, esito, errore));
    EXPECT_FALSE(errore.empty());
    // Compares the written bytes, which covers every field that goes to the file. EXPECT_TRUE
    // keeps a failure from printing two long binary strings.
    EXPECT_TRUE(ScriviFileTipologie(esito) == ScriviFileTipologie(DatiPieni()));
  }
  DatiFileTipologie esito;
  std::string errore;
  // The unaltered bytes are accepted, so each refusal above comes from the change made to them.
  EXPECT_TRUE(LeggiFileTipologie(b, esito, errore)) << errore;
}

class TypologyFilesOnDisk : public test::ConTestiTR {
 protected:
  void SetUp() override {
    test::ConTestiTR::SetUp();
    // The process number keeps test processes running at the same time out of each other's folder.
    // Remains under the same number are removed first.
    base = fs::temp_directory_path() / ("vardo_dtv_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override {
    // A test takes away the write permission of the folder, and without it the entries inside
    // could not be deleted.
    fs::permissions(base, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(base);
    test::ConTestiTR::TearDown();
  }
  fs::path base;
};

TEST_F(TypologyFilesOnDisk, MissingFolderAndEmptyAreRefused) {
  Scrivi(base / "vuoto.dtv", "");
  // The second path is the folder itself, which exists but is not a file that can be read.
  for (const fs::path& f : {base / "manca.dtv", base, base / "vuoto.dtv"}) {
    SCOPED_TRACE(f.string());
    DatiFileTipologie esito = DatiPieni();
    std::string errore;
    EXPECT_FALSE(CaricaFileTipologie(f.string(), esito, errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(esito.Tipologie, DatiPieni().Tipologie);
  }
}

TEST_F(TypologyFilesOnDisk, SaveAndLoadAndAFailedSaveKeepsTheOldFile) {
  const fs::path f = base / "a.dtv";
  std::string errore;
  ASSERT_TRUE(SalvaFileTipologie(f.string(), DatiPieni(), errore)) << errore;
  DatiFileTipologie letti;
  ASSERT_TRUE(CaricaFileTipologie(f.string(), letti, errore)) << errore;
  EXPECT_EQ(letti.Tipologie, DatiPieni().Tipologie);

  // A folder that is not there: nothing is written, nothing is left behind.
  const fs::path altrove = base / "manca" / "b.dtv";
  // The save does not create missing folders: it fails and leaves the parent as it was.
  EXPECT_FALSE(SalvaFileTipologie(altrove.string(), DatiPieni(), errore));
  EXPECT_FALSE(fs::exists(base / "manca"));

  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string prima = Leggi(f);
  // Takes away the right to create or rename entries in the folder and leaves the permissions of
  // a.dtv alone. The save must then fail with the old content intact.
  fs::permissions(base, fs::perms::owner_read | fs::perms::owner_exec);
  DatiFileTipologie altro;
  // Much less data than the file holds, so even a partly done save would change the bytes compared
  // below.
  altro.Tipologie.resize(1);
  altro.Prodotti.resize(1);
  EXPECT_FALSE(SalvaFileTipologie(f.string(), altro, errore));
  EXPECT_FALSE(errore.empty());
  EXPECT_EQ(Leggi(f), prima);
}

}  // namespace
}  // namespace vardo
