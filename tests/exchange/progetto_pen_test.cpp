// Old project files: synthetic records decoded into the model, the counts the format cannot
// hold refused, and the converted project file written beside the old one.
#include "exchange/progetto_pen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/file_pen.h"
#include "model/file_progetto.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;
using test::FilePen;

// Default units except for the length, which a test can change: code 12 is feet, as the factor
// 0.3048 in its test shows.
UnitaVisualizzazione Unita(int32_t lunghezze = kUnitaLunghezzePredefinita) {
  int32_t pesi = kUnitaPesiPredefinita;
  int32_t pressioni = kUnitaPressioniPredefinita;
  int32_t forze = kUnitaForzePredefinita;
  UnitaVisualizzazione u;
  ImpostaUnita(lunghezze, pesi, pressioni, forze, u);
  return u;
}

// Three strata under a profile of three vertices, a water table, a free-form surface and a grid.
FilePen TreStrati() {
  FilePen f;
  // The seven values all differ, so a field read from the wrong place is noticed, and -3 checks
  // that the sign survives.
  f.Impostazioni(30, 2, 5, 1, 0.15f, 7, -3);
  f.Profilo({{0, 10}, {20, 10}, {40, 20}});
  f.Falda({{0, 7}, {40, 12}});
  f.Maglia(10, 25, 30, 45, 10, 8);
  // Three strata are parted by two boundary lines below the ground profile. Giving those lines
  // three and two vertices shows that each is read with its own count.
  f.NumeroStrati(3);
  f.Strato(1, 2000, 30, 1800, 2000, 255);
  f.Strato(2, 0, 25, 1900, 2100, 65280);
  f.Strato(3, 5000, 35, 2000, 2200, 16711680);
  f.Linea(1, {{0, 6}, {20, 7}, {40, 8}});
  f.Linea(2, {{0, 2}, {40, 3}});
  f.Superficie(2, {{5, 10}, {15, 4}, {30, 15}});
  return f;
}

bool Leggi(const FilePen& f, Progetto& p, std::string& motivo,
           const UnitaVisualizzazione& u = Unita()) {
  // A test may decode two files into the same project. Without the reset, values of the first
  // could be taken for values of the second.
  AzzeraProgetto(p);
  return LeggiProgettoPen(f.Byte(), p, u, motivo);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string Contenuto(const fs::path& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(PenProject, ThreeStrataFillSettingsLinesSoilsWaterSurfaceAndGrid) {
  Progetto p;
  std::string motivo;
  ASSERT_TRUE(Leggi(TreStrati(), p, motivo)) << motivo;
  const RecordModelloSezione& m = p.ModelloSezione;
  EXPECT_EQ(m.NumeroConci, 30);
  EXPECT_EQ(m.MetodoCalcolo, 2);
  EXPECT_EQ(m.NumeroRaggi, 5);
  EXPECT_EQ(m.VistaRisultati, 1);
  EXPECT_FLOAT_EQ(m.CoefficienteSismicoKh, 0.15f);
  EXPECT_EQ(m.Riservato16b, 7);
  EXPECT_EQ(m.Riservato16c, -3);
  EXPECT_EQ(m.TipoSuperficie, 2);

  ASSERT_EQ(UBound(m.LineeSezione), 2);
  EXPECT_EQ(m.LineeSezione[0].NumeroVertici, 3);
  ASSERT_EQ(UBound(m.LineeSezione[0].Vertici), 3);
  EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[3].X, 40.0f);
  EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[3].Y, 20.0f);
  EXPECT_EQ(m.ProfiloTerreno, m.LineeSezione[0].Vertici);
  EXPECT_EQ(m.LineeSezione[1].NumeroVertici, 3);
  EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[2].X, 20.0f);
  EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[2].Y, 7.0f);
  ASSERT_EQ(UBound(m.LineeSezione[2].Vertici), 2);
  EXPECT_FLOAT_EQ(m.LineeSezione[2].Vertici[2].Y, 3.0f);
  EXPECT_EQ(UBound(m.PoligoniStrati), 3);

  ASSERT_EQ(UBound(p.StratiTerreno), 3);
  const RecordStrato& s1 = p.StratiTerreno[1];
  // kg/m² and kg/m³ of the old file in the default kg/cm² and Kg/m³.
  EXPECT_FLOAT_EQ(s1.Coesione, 0.2f);
  EXPECT_FLOAT_EQ(s1.AngoloAttrito, 30.0f);
  // The stratum's one friction angle fills both AngoloAttrito and AngoloPicco, while AngoloResiduo
  // stays 0.
  EXPECT_FLOAT_EQ(s1.AngoloPicco, 30.0f);
  EXPECT_FLOAT_EQ(s1.PesoUnita, 1800.0f);
  EXPECT_FLOAT_EQ(s1.PesoSaturo, 2000.0f);
  EXPECT_EQ(s1.Colore, 255);
  EXPECT_FLOAT_EQ(s1.AngoloResiduo, 0.0f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[3].Coesione, 0.5f);
  EXPECT_EQ(p.StratiTerreno[3].Colore, 16711680);

  EXPECT_EQ(m.FaldaCorrente.NumeroVertici, 2);
  ASSERT_EQ(UBound(m.FaldaCorrente.Vertici), 2);
  EXPECT_FLOAT_EQ(m.FaldaCorrente.Vertici[2].Y, 12.0f);

  ASSERT_EQ(UBound(m.SuperficiQualsiasi), 1);
  EXPECT_EQ(m.SuperficiQualsiasi[1].NumeroVertici, 3);
  ASSERT_EQ(UBound(m.SuperficiQualsiasi[1].Vertici), 3);
  EXPECT_FLOAT_EQ(m.SuperficiQualsiasi[1].Vertici[2].Y, 4.0f);

  EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaXMin, 10.0f);
  EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMax, 45.0f);
  EXPECT_EQ(m.DatiMaglia.MagliaNumX, 10);
  EXPECT_EQ(m.DatiMaglia.MagliaNumY, 8);
}

TEST(PenProject, LengthsInFeetAndEmptyProfileAndStrata) {
  Progetto p;
  std::string motivo;
  ASSERT_TRUE(Leggi(TreStrati(), p, motivo, Unita(12))) << motivo;
  // 40 m becomes 40 / 0.3048, about 131.23 feet. Profile, water table and grid are all converted,
  // while unit weights do not depend on the length unit and stay 1800.
  EXPECT_FLOAT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[3].X, 40.0f / 0.3048f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.FaldaCorrente.Vertici[2].Y, 12.0f / 0.3048f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.DatiMaglia.MagliaXMax, 30.0f / 0.3048f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].PesoUnita, 1800.0f);

  FilePen vuoto;
  ASSERT_TRUE(Leggi(vuoto, p, motivo)) << motivo;
  const RecordModelloSezione& m = p.ModelloSezione;
  // With zero counts the arrays still hold element 0, since an upper bound of 0 is one element.
  // The profile line therefore exists, without vertices, and LineeSezione[0] can be read.
  EXPECT_EQ(UBound(m.LineeSezione), 0);
  EXPECT_EQ(UBound(m.LineeSezione[0].Vertici), 0);
  EXPECT_EQ(m.LineeSezione[0].NumeroVertici, 0);
  EXPECT_EQ(UBound(m.ProfiloTerreno), 0);
  EXPECT_EQ(UBound(p.StratiTerreno), 0);
  EXPECT_EQ(UBound(m.PoligoniStrati), 0);
  EXPECT_EQ(UBound(m.FaldaCorrente.Vertici), 0);
}

TEST(PenProject, CountsAndLengthsTheFormatCannotHoldAreRefused) {
  struct Caso {
    const char* nome;
    std::function<void(FilePen&)> modifica;
    bool riuscita;
  };
  // Each change is made to a valid three-strata file, so the result depends on that change alone.
  // Eleven strata and 120 vertices on a boundary line are accepted, one more of either is refused;
  // for profile, water table and surface 101 is refused.
  const Caso casi[] = {
      {"11 strata, 10 boundary lines",
       [](FilePen& f) {
         f.NumeroStrati(11);
         // Eleven strata need ten boundary lines, laid flat at heights from 9 down to 0.
         for (int i = 1; i <= 10; ++i) f.Linea(i, {{0, 10.0f - i}, {40, 10.0f - i}});
         f.Strato(11, 100, 20, 1700, 1900, 8);
       },
       true},
      {"12 strata", [](FilePen& f) { f.NumeroStrati(12); }, false},
      {"negative strata", [](FilePen& f) { f.NumeroStrati(-1); }, false},
      {"101 profile vertices", [](FilePen& f) { f.ConteggioProfilo(101); }, false},
      {"negative profile vertices", [](FilePen& f) { f.ConteggioProfilo(-2); }, false},
      {"101 water-table vertices", [](FilePen& f) { f.ConteggioFalda(101); }, false},
      {"101 surface vertices", [](FilePen& f) { f.ConteggioSuperficie(101); }, false},
      {"121 vertices on a boundary line", [](FilePen& f) { f.ConteggioLinea(2, 121); }, false},
      {"120 vertices on a boundary line", [](FilePen& f) { f.ConteggioLinea(2, 120); }, true},
      {"shorter than record 1", [](FilePen& f) { f.Tronca(829); }, false},
      // The records beyond the end read as zero: no strata, no water table, no surface.
      {"only record 1", [](FilePen& f) { f.Tronca(FilePen::kRecord); }, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    FilePen f = TreStrati();
    c.modifica(f);
    Progetto p;
    std::string motivo;
    EXPECT_EQ(Leggi(f, p, motivo), c.riuscita) << motivo;
    EXPECT_EQ(motivo.empty(), c.riuscita);
  }
  // The last case again, now for its content: the profile lies in record 1 and survives the cut,
  // while strata and water table come from later records and read as none.
  FilePen f = TreStrati();
  f.Tronca(FilePen::kRecord);
  Progetto p;
  std::string motivo;
  ASSERT_TRUE(Leggi(f, p, motivo));
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione[0].Vertici), 3);
  EXPECT_EQ(UBound(p.StratiTerreno), 0);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente.NumeroVertici, 0);
}

// Conversion runs while another project is open. corrente_ gets values that differ from those of
// the old file, such as NumeroConci 99 against 30, so a mix-up shows in either direction: the open
// project must stay unchanged, and of its values the new file takes over the units.
class PenConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    pen_ = fs::path(dir_.path().toStdString()) / "job.pen";
    sta_ = fs::path(dir_.path().toStdString()) / "job.sta";
    corrente_.NomeFileProgetto = "/altro/aperto.sta";
    corrente_.ModelloSezione.NumeroConci = 99;
    corrente_.UnitaLunghezze = kUnitaLunghezzePredefinita;
    corrente_.UnitaPesi = kUnitaPesiPredefinita;
    corrente_.UnitaPressioni = kUnitaPressioniPredefinita;
    corrente_.UnitaForze = kUnitaForzePredefinita;
    // What the open project holds beyond the reset stays out of the converted one.
    corrente_.ModelloSezione.CoefficienteSismicoKv = 0.2f;
    // The same 10 by 8 size as the grid of the old file, so cell (3, 3) exists in the converted
    // project too and a carried-over Fs of 1.5 would be seen there.
    corrente_.MagliaCentri.Redim(10, 8);
    corrente_.MagliaCentri(3, 3).Fs = 1.5f;
  }
  bool Converti(std::string& percorsoSta) {
    return ConvertiProgettoPen(pen_.string(), corrente_, Unita(), percorsoSta);
  }

  QTemporaryDir dir_;
  fs::path pen_;
  fs::path sta_;
  Progetto corrente_;
  RisponditoreTest risposte_;
};

TEST_F(PenConversion, WritesTheLeadingItemsOfAProjectFileBesideTheOldOne) {
  TreStrati().Scrivi(pen_.string());
  std::string sta;
  ASSERT_TRUE(Converti(sta));
  EXPECT_EQ(sta, sta_.string());
  // The extension is replaced whatever its case; folder and stem stay.
  EXPECT_EQ(PercorsoConvertitoPen("/a/B.PEN"), "/a/B.sta");
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_TRUE(risposte_.domande.empty());
  EXPECT_EQ(corrente_.ModelloSezione.NumeroConci, 99);

  const std::string byte = Contenuto(sta_);
  Progetto letto;
  const LetturaProgetto lettura = LeggiByteProgetto(byte, letto);
  ASSERT_TRUE(lettura.Riuscita) << lettura.Motivo;
  // The converted file ends before item 17. The project reader accepts that and reports the first
  // item it did not find.
  EXPECT_EQ(lettura.PrimaVoceMancante, 17);
  EXPECT_EQ(letto.ModelloSezione.NumeroConci, 30);
  EXPECT_EQ(letto.ModelloSezione.Riservato16c, -3);
  EXPECT_EQ(UBound(letto.ModelloSezione.LineeSezione), 2);
  EXPECT_FLOAT_EQ(letto.ModelloSezione.LineeSezione[2].Vertici[1].Y, 2.0f);
  ASSERT_EQ(UBound(letto.StratiTerreno), 3);
  EXPECT_FLOAT_EQ(letto.StratiTerreno[2].PesoSaturo, 2100.0f);
  EXPECT_EQ(letto.UnitaLunghezze, kUnitaLunghezzePredefinita);
  EXPECT_FLOAT_EQ(letto.ModelloSezione.CoefficienteSismicoKv, 0.0f);
  ASSERT_NE(letto.MagliaCentri.Elemento(3, 3), nullptr);
  EXPECT_FLOAT_EQ(letto.MagliaCentri(3, 3).Fs, 0.0f);
  std::string salvato;
  ASSERT_TRUE(ByteProgetto(letto, salvato));
  // Saving the project just read gives a longer file, and the converted one must equal its
  // beginning byte for byte. The size is checked first because std::mismatch with three iterators
  // would otherwise read past the end of salvato.
  ASSERT_GT(salvato.size(), byte.size());
  const auto diversi = std::mismatch(byte.begin(), byte.end(), salvato.begin());
  EXPECT_EQ(diversi.first - byte.begin(), static_cast<std::ptrdiff_t>(byte.size()))
      << "first byte that differs";
}

TEST_F(PenConversion, AnExistingProjectIsReplacedOnlyAfterYes) {
  TreStrati().Scrivi(pen_.string());
  { std::ofstream(sta_, std::ios::binary) << "edited"; }
  std::string sta;
  // A No ends the conversion quietly: the file keeps its content, no message follows and the
  // returned path stays empty, so a caller has nothing to open.
  risposte_.Rispondi(Risposta::No);
  EXPECT_FALSE(Converti(sta));
  EXPECT_EQ(Contenuto(sta_), "edited");
  ASSERT_EQ(risposte_.domande.size(), 1u);
  EXPECT_NE(risposte_.domande[0].find(sta_.string()), std::string::npos);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_TRUE(sta.empty());

  risposte_.Rispondi(Risposta::Si);
  ASSERT_TRUE(Converti(sta));
  Progetto letto;
  ASSERT_TRUE(LeggiByteProgetto(Contenuto(sta_), letto).Riuscita);
  EXPECT_EQ(UBound(letto.StratiTerreno), 3);
}

TEST_F(PenConversion, AFailureNamesTheFileAndWritesNothing) {
  FilePen f = TreStrati();
  // Twelve strata is one over the limit, so the refusal has to come before any .sta is created.
  f.NumeroStrati(12);
  f.Scrivi(pen_.string());
  std::string sta;
  EXPECT_FALSE(Converti(sta));
  EXPECT_FALSE(fs::exists(sta_));
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_NE(risposte_.messaggi[0].find(pen_.string()), std::string::npos);
  EXPECT_NE(risposte_.messaggi[0].find("strata"), std::string::npos);

  fs::remove(pen_);
  EXPECT_FALSE(Converti(sta));
  // The messages are not cleared in between: one is for the refused count, the other for the
  // absent .pen file.
  EXPECT_EQ(risposte_.messaggi.size(), 2u);
  EXPECT_FALSE(fs::exists(sta_));
}

}  // namespace
}  // namespace vardo
