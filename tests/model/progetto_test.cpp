/*
 * Checks the in-memory project: how many bytes its records take in the project file, what a new
 * project holds, what the reset clears and keeps, and that a copy shares nothing with its source.
 * ProgettoPieno builds the filled project that the reset and copy tests start from, so a value
 * changed there can alter what those tests prove. The reset is checked twice, field by field
 * against a table of conditions and then as file bytes against a freshly reset project. The
 * closing tests cover the default text styles, which are filled in only where a style's height is
 * unset.
 */
#include "model/progetto.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "model/file_binario.h"
#include "model/file_progetto.h"

namespace vardo {
namespace {

// Bytes a record with empty arrays and texts takes in the project file: each array is then
// its 2-byte descriptor and each text its 2-byte length, so the sum is the fixed widths.
template <class T>
std::size_t ByteVuoto(T r = {}) {
  // The default argument value-initializes the record, so this fits only types whose arrays start
  // empty. A type that starts with an element 0 has to be emptied by the caller and measured with
  // ByteNelFile directly.
  return ByteNelFile(r);
}

TEST(Progetto, RecordsTakeTheirFileWidths) {
  // These four records are emptied by hand because a default one can already hold elements: a new
  // project's LineeSezione, for instance, has its element 0. An element left in place would add
  // its own bytes, and the sum would no longer be the fixed widths alone.
  RecordModelloSezione modello;
  modello.LineeSezione.clear();
  RecordOpere opere{{}, {}, {}, {}, {}, {}, {}, {}};
  RecordStatoSuperfici stato;
  stato.ElencoSuperfici.clear();
  RecordRiferimentiRighelli righelli{{}, {}};

  // Each expected width is written as a sum in field order, so a changed term points at the field
  // that moved. RecordFalda is 6 fixed bytes plus one 2-byte descriptor, 8 in all, and
  // RecordTestiStrato is sixteen empty texts of 2 bytes, 32 in all. Nested blocks enter the
  // RecordModelloSezione sum with their own totals: 140 for VincoliRicerca, 34 for DatiMaglia and
  // 32 for ColoriOpere. That sum comes to 404, so widening a nested block means changing both its
  // row and this one.
  const struct {
    const char* nome;
    std::size_t byte;
    std::size_t atteso;
  } casi[] = {
      {"RecordVertice", ByteVuoto<RecordVertice>(), 10},
      {"RecordLineaSezione", ByteVuoto<RecordLineaSezione>(), 2 + 2},
      {"RecordFalda", ByteVuoto<RecordFalda>(), 6 + 2},
      {"RecordPoligonoStrato", ByteVuoto<RecordPoligonoStrato>(), 8 + 2 + 18},
      {"RecordSuperficieQualsiasi", ByteVuoto<RecordSuperficieQualsiasi>(), 4 + 2 + 2 + 2 + 4},
      {"RecordIntervalloColore", ByteVuoto<RecordIntervalloColore>(), 12},
      {"RecordProvaPenetrometrica", ByteVuoto<RecordProvaPenetrometrica>(),
       2 + 8 + 12 + 2 + 2 + 4 + 8 + 2 + 4 + 2 + 2},
      {"RecordElementoRiservato", ByteVuoto<RecordElementoRiservato>(), 4 + 2 + 8 + 2},
      {"RecordStrato", ByteVuoto<RecordStrato>(), 26 + 2 + 2 + 2 + 64 + 2},
      {"RecordTestiStrato", ByteVuoto<RecordTestiStrato>(), 16 * 2},
      {"RecordCaricoConcentrato", ByteVuoto<RecordCaricoConcentrato>(), 24},
      {"RecordCaricoDistribuito", ByteVuoto<RecordCaricoDistribuito>(), 28},
      {"RecordStatoSuperfici", ByteNelFile(stato), 6 + 2},
      {"RecordNodoMaglia", ByteVuoto<RecordNodoMaglia>(), 20},
      {"RecordOperaTerraRinforzata", ByteVuoto<RecordOperaTerraRinforzata>(), 16},
      {"RecordSerieVincolo", ByteVuoto<RecordSerieVincolo>(), 2 + 2 + 2 + 4},
      {"RecordRiferimentiRighelli", ByteNelFile(righelli), 2 + 2},
      {"RecordCapitoloTeoria", ByteVuoto<RecordCapitoloTeoria>(), 2 + 2},
      {"RecordRiservatoOpere0", ByteVuoto<RecordRiservatoOpere0>(), 2 + 36 + 2 + 4},
      {"RecordTipoMuro", ByteVuoto<RecordTipoMuro>(), 2 + 42},
      {"RecordTipoPalo", ByteVuoto<RecordTipoPalo>(), 6 + 2 + 20},
      {"RecordTipoTirante", ByteVuoto<RecordTipoTirante>(), 2 + 42 + 2 + 12},
      {"RecordRiservatoOpere4", ByteVuoto<RecordRiservatoOpere4>(), 16},
      {"RecordMuro", ByteVuoto<RecordMuro>(), 16},
      {"RecordTirante", ByteVuoto<RecordTirante>(), 24},
      {"RecordPalo", ByteVuoto<RecordPalo>(), 44},
      {"RecordOpere", ByteNelFile(opere), 8 * 2},
      {"RecordFattoriParziali", ByteVuoto<RecordFattoriParziali>(), 33},
      {"RecordFattoriAzioni", ByteVuoto<RecordFattoriAzioni>(), 28},
      {"RecordDatiProgetto", ByteVuoto<RecordDatiProgetto>(), 2 + 2 + 2 + 2 + 2 + 2 + 2 + 4},
      {"RecordAiutiDisegno", ByteVuoto<RecordAiutiDisegno>(), 52},
      {"RecordStileTesto", ByteVuoto<RecordStileTesto>(), 12 + 2 + 10 + 2 + 6},
      {"RecordImmagineRaster", ByteVuoto<RecordImmagineRaster>(), 2 + 16 + 16 + 32 + 2},
      {"VincoliRicerca", ByteVuoto<VincoliRicerca>(), 140},
      {"OpzioniVincolo", ByteVuoto<OpzioniVincolo>(), 10},
      {"DatiMaglia", ByteVuoto<DatiMaglia>(), 4 + 16 + 4 + 4 + 4 + 2},
      {"ColoriOpere", ByteVuoto<ColoriOpere>(), 32},
      // Fixed part 22, then arrays and blocks in order up to the closing 39 bytes.
      {"RecordModelloSezione", ByteNelFile(modello),
       22 + 2 + 2 + 140 + 2 + 10 + 10 + 2 + 2 + 8 + 2 + 19 + 2 + 12 + 34 + 32 + 2 + 2 + 16 + 8 +
           24 + 2 + 2 + 6 + 2 + 39},
  };
  // EXPECT lets the loop go on after a mismatch, so one run lists every record whose width is off,
  // by name.
  for (const auto& c : casi) EXPECT_EQ(c.byte, c.atteso) << c.nome;
}

// UBound gives the last index, so 0 means one element and not an empty array. Code that works on
// items from index 1 can then rely on element 0 being there even in a new project.
TEST(Progetto, FreshProjectKeepsElementZeroOfEveryArray) {
  Progetto p;
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 0);
  EXPECT_EQ(UBound(p.StratiTerreno), 0);
  EXPECT_EQ(UBound(p.TestiStrati), 0);
  EXPECT_EQ(UBound(p.Falde), 0);
  EXPECT_EQ(UBound(p.CapitoliTeoria), 0);
  // The two arrays hold the X and Y of the same points, so only their equal length is required
  // here, not a particular one.
  EXPECT_EQ(UBound(p.OperaImportataX), UBound(p.OperaImportataY));
  // The grid of centres must have the bounds stored in DatiMaglia from the start, otherwise loops
  // up to MagliaNumX and MagliaNumY would leave the matrix.
  EXPECT_EQ(p.MagliaCentri.UBound1(), p.ModelloSezione.DatiMaglia.MagliaNumX);
  EXPECT_EQ(p.MagliaCentri.UBound2(), p.ModelloSezione.DatiMaglia.MagliaNumY);
  EXPECT_GE(p.ModoProgetto, 1);
}

// The constructor takes upper bounds, not counts: (2, 1) means 0..2 by 0..1, which is 3 * 2 = 6
// elements.
TEST(Matrice2D, FirstIndexRunsFastestAndOutOfRangeIsNull) {
  Matrice2D<int> m(2, 1);
  EXPECT_EQ(m.UBound1(), 2);
  EXPECT_EQ(m.UBound2(), 1);
  ASSERT_EQ(m.Dati().size(), 6u);
  // Each value encodes its own indices as 10 * j + i, so the flat order can be read from the
  // result. Element (i, j) stands at i + 3 * j: (2, 1) is at position 5 and holds 12.
  for (long j = 0; j <= 1; ++j)
    for (long i = 0; i <= 2; ++i) m(i, j) = static_cast<int>(10 * j + i);
  EXPECT_EQ(m.Dati(), (std::vector<int>{0, 1, 2, 10, 11, 12}));

  // Each index is checked against its own bound. Position arithmetic alone would not do: (3, 0)
  // would land on position 3, which belongs to (0, 1).
  EXPECT_EQ(m.Elemento(3, 0), nullptr);
  EXPECT_EQ(m.Elemento(0, 2), nullptr);
  EXPECT_EQ(m.Elemento(-1, 0), nullptr);
  ASSERT_NE(m.Elemento(2, 1), nullptr);
  EXPECT_EQ(*m.Elemento(2, 1), 12);

  // An upper bound of -1 means no elements in that dimension, so the whole matrix is empty
  // whatever the other bound is, and even (0, 0) has no address.
  m.Redim(-1, 4);
  EXPECT_TRUE(m.Dati().empty());
  EXPECT_EQ(m.Elemento(0, 0), nullptr);
}

RecordVertice V(float x, float y) { return {x, y, kFalso}; }

// A project with something in every item the reset touches and in several it keeps.
Progetto ProgettoPieno() {
  // Arrays get more elements than the reset leaves, so a size of 1 or 2 afterwards can only come
  // from the reset. Where a single element is left, 2 is already enough to show the change.
  Progetto p;
  RecordModelloSezione& m = p.ModelloSezione;
  // The second bound, 7, must fall to 0 in the reset, while the first is expected to be 2
  // afterwards.
  p.ForzeRinforzi.Redim(2, 7);
  p.ElementiRinforzo.resize(4);
  p.Falde.resize(3);
  p.Falde[1].Vertici = {V(0, 0), V(1, 1)};
  p.FaldaAttiva = 2;
  p.Piezometri.resize(5);
  p.RisultatiRicerca.resize(6);
  p.SuperficieRicercaEvidenziata = 3;
  m.ProfiloTerreno = {V(0, 0), V(0, 10), V(50, 10)};
  p.RisultatiDEM.resize(4);
  p.RisultatiDEM[1].Conci.resize(9);
  p.RiferimentiRighelli.RiferimentiX = {0, 1, 2};
  p.RiferimentiRighelli.RiferimentiY = {0, 5};
  p.DatiScavo.ProfiloScavo = {V(0, 0), V(1, 2), V(3, 4)};
  p.ScavoPresente = kVero;
  p.SerieVincoli.resize(3);
  p.PoligonoImportatoX = {0, 1, 2};
  p.PoligonoImportatoY = {0, 1, 2};
  // Every setting from here to NumeroVertici differs from the default the reset test expects: 4
  // against -1 for IndiceNormativa, for example, and 1.1 against 1.3 for
  // FattoreSicurezzaRichiesto.
  m.IndiceNormativa = 4;
  m.RiprofilaMuri = kFalso;
  m.FattoreSicurezzaRichiesto = 1.1f;
  m.TipoSuperficie = kSuperficiQualsiasi;
  m.MetodoCalcolo = kMetodoSpencer;
  m.IntervalliColoriAutomatici = kFalso;
  m.FaldaCorrente.NumeroVertici = 2;
  m.FaldaCorrente.Vertici = {V(0, 0), V(0, 5), V(9, 5)};
  m.IntervalliColoriFs.resize(8);
  // Twelve surfaces, one of them with 40 slices, let the test see both levels shrink: the list to
  // 0..1 and the slices of surface 1 to a single element.
  p.StatoSuperfici.ElencoSuperfici.resize(12);
  p.StatoSuperfici.ElencoSuperfici[1].Conci.resize(40);
  p.StratiTerreno.resize(4);
  p.StratiTerreno[1].Coesione = 3;
  p.StratiTerreno[1].Descrizione = "argilla";
  p.TestiStrati.resize(4);
  p.TestiStrati[1].Testi[2] = "3";
  m.PoligoniStrati.resize(4);
  m.PoligoniStrati[1].Punti.resize(9);
  m.PoligoniStrati[1].NumeroVertici = 8;
  m.LineeSezione.resize(4);
  // Three elements go with a NumeroVertici of 2 because element 0 is a placeholder and the counted
  // vertices start at index 1. The array is therefore one longer than the count.
  m.LineeSezione[0].Vertici = {V(0, 0), V(0, 10), V(50, 10)};
  m.LineeSezione[0].NumeroVertici = 2;
  m.LineePiezometriche.resize(2);
  m.LineePiezometriche[0].Vertici = {V(0, 0), V(1, 1)};
  m.LineePiezometriche[0].NumeroVertici = 1;
  m.SuperficiQualsiasi.resize(3);
  m.SuperficiQualsiasi[1].Vertici = {V(0, 0), V(1, 1), V(2, 0)};
  m.SuperficiQualsiasi[1].RiservatoTesto = "s1";
  p.CarichiConcentrati.resize(2);
  p.CarichiDistribuiti.resize(2);
  p.Opere.TirantiSezione.resize(2);
  p.Opere.PaliSezione.resize(2);
  p.Opere.TipiMuro.resize(2);
  p.Opere.MuriSezione.resize(2);
  p.TerreRinforzate.resize(2);
  p.OpereTerraRinforzata.resize(2);
  p.ArchivioRinforzi.resize(2);
  m.ProvePenetrometriche.resize(2);
  m.ElencoRiservato.resize(2);
  p.ImmaginiRaster.resize(2);
  p.Opere.TipiPalo.resize(2);
  p.Opere.TipiTirante.resize(2);
  p.OggettiDisegno.resize(3);
  // The collection has no placeholder: three Add calls give items 1 to 3. The copy test later
  // edits item 1 and removes item 2.
  for (int i = 0; i < 3; ++i) p.CollezioneOggetti.Add().ClassType = "LINE";
  // None of the seven values is 1.0, so permanent factors of 1.0 after the reset cannot be left
  // over from here.
  p.FattoriAzioni = {0.5f, 1.5f, 0.7f, 1.2f, 9, 8, 7};

  // Items a new project once carried over; the reset empties them too.
  p.Opere.Riservato0.resize(3);
  p.Opere.Riservato4.resize(2);
  // The stored bounds and the matrix are set to the same 3 by 2, as in a new project. The element
  // written is the last one, (3, 2), which is also the one the copy test overwrites.
  m.DatiMaglia.MagliaNumX = 3;
  m.DatiMaglia.MagliaNumY = 2;
  p.MagliaCentri.Redim(3, 2);
  p.MagliaCentri(3, 2).Fs = 1.25f;
  p.MagliaCentriSfalsata.Redim(3, 2);
  m.VincoliRicerca.ParametroVincolo = 1.0f;
  m.VincoliRicerca.TrePuntiVincolo[2] = {4, 5};
  m.TipoRicerca = kRicercaTrePunti;
  m.NumeroConci = 30;
  m.ColoriOpere.ColoreMuri = 0xD7D7D7;
  m.RiservatoB24[5] = 0xAB;
  p.FattoriParziali.FattoreTanPhi = 1.25f;
  p.AiutiDisegno.TolleranzaCursore = 2.0f;
  p.DatiProgetto.TitoloProgetto = "Versante nord";
  p.StiliTesto[5].Altezza = 0.9f;
  // Three chapters against the single element of a new project: a reset that emptied the array
  // would fail the check that chapters are kept.
  p.CapitoliTeoria.resize(3);
  p.CapitoliTeoria[2].Titolo = "Bishop";
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 1;
  p.UnitaPressioni = 8;
  p.UnitaForze = 16;
  p.ModoProgetto = kModoTerreRinforzate;
  p.GradonaturaPasso = 2.5f;
  p.OperaImportataX = {0, 1};
  p.OperaImportataY = {0, 2};
  p.ParametriDEMStrati.resize(3);
  p.DatiCalcoloResistenza.TBQlimite = 4.0f;
  p.NomeFileProgetto = "/tmp/a.sta";
  return p;
}

TEST(AzzeraProgetto, PostconditionsAndWhatItKeeps) {
  Progetto p = ProgettoPieno();
  // The reset works in place, so the earlier state has to be copied first. The conditions on kept
  // settings compare against this copy.
  const Progetto prima = p;
  AzzeraProgetto(p);
  const RecordModelloSezione& m = p.ModelloSezione;
  const RecordModelloSezione& m0 = prima.ModelloSezione;

  // The conditions are lambdas that capture by reference and run only in the loop at the end. They
  // read p after the reset and must not outlive this function's locals.
  const struct {
    const char* nome;
    std::function<bool()> vale;
  } casi[] = {
      {"ForzeRinforzi (0..2, 0..0)",
       [&] {
         // Bounds 0..2 by 0..0 leave three elements, and comparing with a vector of three zeros
         // checks both the size and that the old values are gone.
         return p.ForzeRinforzi.UBound1() == 2 && p.ForzeRinforzi.UBound2() == 0 &&
                p.ForzeRinforzi.Dati() == std::vector<float>(3);
       }},
      {"ElementiRinforzo 0..0", [&] { return p.ElementiRinforzo.size() == 1; }},
      {"Falde 0..0, element 0 blank", [&] { return p.Falde == std::vector<RecordFalda>(1); }},
      {"FaldaAttiva 0", [&] { return p.FaldaAttiva == 0; }},
      {"Piezometri 0..0", [&] { return p.Piezometri.size() == 1; }},
      {"RisultatiRicerca 0..0", [&] { return p.RisultatiRicerca.size() == 1; }},
      {"SuperficieRicercaEvidenziata 0", [&] { return p.SuperficieRicercaEvidenziata == 0; }},
      {"ProfiloTerreno 0..0", [&] { return m.ProfiloTerreno == std::vector<RecordVertice>(1); }},
      {"RisultatiDEM 0..1, slices of 1 emptied",
       [&] { return UBound(p.RisultatiDEM) == 1 && p.RisultatiDEM[1].Conci.size() == 1; }},
      {"RiferimentiX/Y 0..0",
       [&] {
         // Comparing with a one-element vector checks two things at once: that only index 0 is
         // left and that it holds 0. A size check alone would accept a stale first value.
         return p.RiferimentiRighelli.RiferimentiX == std::vector<float>(1) &&
                p.RiferimentiRighelli.RiferimentiY == std::vector<float>(1);
       }},
      {"ProfiloScavo 0..0, ScavoPresente 0",
       [&] {
         return p.DatiScavo.ProfiloScavo == std::vector<RecordVertice>(1) && p.ScavoPresente == 0;
       }},
      {"SerieVincoli 0..0", [&] { return p.SerieVincoli == std::vector<RecordSerieVincolo>(1); }},
      {"PoligonoImportatoX/Y 0..0",
       [&] {
         return p.PoligonoImportatoX == std::vector<float>(1) &&
                p.PoligonoImportatoY == std::vector<float>(1);
       }},
      {"step 9 defaults",
       [&] {
         // Exact float comparison is fine here, because the expected values are assigned constants
         // and not results of arithmetic.
         return m.IndiceNormativa == -1.0f && m.RiprofilaMuri == kVero &&
                m.FattoreSicurezzaRichiesto == 1.3f && m.TipoSuperficie == kSuperficiCircolari &&
                m.MetodoCalcolo == kMetodoFellenius && m.IntervalliColoriAutomatici == kVero &&
                m.FaldaCorrente.NumeroVertici == 0;
       }},
      {"IntervalliColoriFs 0..0", [&] { return m.IntervalliColoriFs.size() == 1; }},
      {"ElencoSuperfici 0..1, surface 1 without slices",
       [&] {
         // One surface remains at index 1 besides the placeholder, and its slice array is down to
         // element 0, from 40 before.
         return UBound(p.StatoSuperfici.ElencoSuperfici) == 1 &&
                p.StatoSuperfici.ElencoSuperfici[1].Conci.size() == 1;
       }},
      {"StratiTerreno 0..1 with a blank layer",
       [&] { return p.StratiTerreno == std::vector<RecordStrato>(2); }},
      {"TestiStrati 0..1, empty texts",
       [&] { return p.TestiStrati == std::vector<RecordTestiStrato>(2); }},
      {"PoligoniStrati 0..1, polygon 1 Punti 0..2",
       [&] {
         // Polygon 1 keeps room for points 1 and 2 while its NumeroVertici is 0. The count, not
         // the array size, tells how many vertices are in use, so the two must not be derived from
         // each other here.
         return UBound(m.PoligoniStrati) == 1 && UBound(m.PoligoniStrati[1].Punti) == 2 &&
                m.PoligoniStrati[1].NumeroVertici == 0 &&
                m.PoligoniStrati[0] == RecordPoligonoStrato{};
       }},
      {"LineeSezione 0..0, empty ground profile",
       [&] {
         return UBound(m.LineeSezione) == 0 && UBound(m.LineeSezione[0].Vertici) == 0 &&
                m.LineeSezione[0].NumeroVertici == 0 &&
                m.LineeSezione[0].Vertici[0] == RecordVertice{};
       }},
      {"VerticiFalda 0..0",
       [&] { return m.FaldaCorrente.Vertici == std::vector<RecordVertice>(1); }},
      {"LineePiezometriche 0..0, line 0 without vertices",
       [&] {
         return UBound(m.LineePiezometriche) == 0 && UBound(m.LineePiezometriche[0].Vertici) == 0 &&
                m.LineePiezometriche[0].NumeroVertici == 0;
       }},
      {"SuperficiQualsiasi 0..1, surface 1 blank with Vertici 0..0",
       [&] {
         // Unlike the line arrays, this one keeps an element 1. It has to be blank, so the text
         // "s1" given to it before the reset must be gone.
         return UBound(m.SuperficiQualsiasi) == 1 && UBound(m.SuperficiQualsiasi[1].Vertici) == 0 &&
                m.SuperficiQualsiasi[1].RiservatoTesto.empty();
       }},
      {"step 16 arrays 0..0",
       [&] {
         // Fifteen arrays go back to their placeholder alone. They stop at size 1 and not 0, in
         // contrast to CollezioneOggetti, which becomes truly empty.
         return p.CarichiConcentrati.size() == 1 && p.CarichiDistribuiti.size() == 1 &&
                p.Opere.TirantiSezione.size() == 1 && p.Opere.PaliSezione.size() == 1 &&
                p.Opere.TipiMuro.size() == 1 && p.Opere.MuriSezione.size() == 1 &&
                p.TerreRinforzate.size() == 1 && p.OpereTerraRinforzata.size() == 1 &&
                p.ArchivioRinforzi.size() == 1 && m.ProvePenetrometriche.size() == 1 &&
                m.ElencoRiservato.size() == 1 && p.ImmaginiRaster.size() == 1 &&
                p.Opere.TipiPalo.size() == 1 && p.Opere.TipiTirante.size() == 1 &&
                p.OggettiDisegno.size() == 1;
       }},
      {"CollezioneOggetti empty", [&] { return p.CollezioneOggetti.Count() == 0; }},
      {"permanent action factors 1.0",
       [&] {
         return p.FattoriAzioni.FattorePermanentiFavorevoli == 1.0f &&
                p.FattoriAzioni.FattorePermanentiSfavorevoli == 1.0f;
       }},

      // The program's settings that a project carries are kept.
      {"drawing aids, text styles and theory chapters kept",
       [&] {
         // Whole records are compared with the copy taken before the reset, so a change to one
         // compared field of these settings is enough to fail.
         return p.AiutiDisegno == prima.AiutiDisegno && p.StiliTesto == prima.StiliTesto &&
                p.CapitoliTeoria == prima.CapitoliTeoria;
       }},
      {"units, program mode and file name kept",
       [&] {
         // The expected numbers repeat those set in ProgettoPieno and have to be changed together
         // with them.
         return p.UnitaLunghezze == 11 && p.UnitaPesi == 1 && p.UnitaPressioni == 8 &&
                p.UnitaForze == 16 && p.ModoProgetto == kModoTerreRinforzate &&
                p.NomeFileProgetto == "/tmp/a.sta";
       }},
  };
  for (const auto& c : casi) EXPECT_TRUE(c.vale()) << c.nome;
}

// Whatever the project held, the reset leaves the file of a fresh program's reset with the same
// program settings: no grid factor, reserved array, analysis setting or imported outline of the
// earlier project survives in it.
TEST(AzzeraProgetto, LeavesTheFileOfAFreshResetWithTheSameProgramSettings) {
  Progetto p = ProgettoPieno();
  Progetto fresco;
  // Only the settings that the reset keeps are carried over, so whatever else survives in p shows
  // up as a difference in the bytes. NomeFileProgetto is kept too but not copied here, so equal
  // bytes also require that the file name has no part in them.
  fresco.AiutiDisegno = p.AiutiDisegno;
  fresco.StiliTesto = p.StiliTesto;
  fresco.CapitoliTeoria = p.CapitoliTeoria;
  fresco.UnitaLunghezze = p.UnitaLunghezze;
  fresco.UnitaPesi = p.UnitaPesi;
  fresco.UnitaPressioni = p.UnitaPressioni;
  fresco.UnitaForze = p.UnitaForze;
  fresco.ModoProgetto = p.ModoProgetto;
  AzzeraProgetto(p);
  // The new project is reset as well, because a new one and a reset one are not the same:
  // StratiTerreno ends at index 0 in the first and at index 1 in the second.
  AzzeraProgetto(fresco);
  std::string a, b;
  // ASSERT stops the test if either project cannot be written, so that two incomplete strings are
  // never compared as if they were files.
  ASSERT_TRUE(ByteProgetto(p, a));
  ASSERT_TRUE(ByteProgetto(fresco, b));
  // Comparing inside EXPECT_TRUE keeps the binary content of both files out of the failure
  // message, which EXPECT_EQ would print.
  EXPECT_TRUE(a == b);
  EXPECT_EQ(p.MagliaCentri.UBound1(), fresco.MagliaCentri.UBound1());
  EXPECT_EQ(p.FattoriAzioni.FattoreVariabiliSfavorevoli,
            fresco.FattoriAzioni.FattoreVariabiliSfavorevoli);
}

// The overload without an argument works on the shared project that progetto() returns. The test
// fills it first so the reset has something to do, and it leaves that shared project reset for
// whatever runs next in the process.
TEST(AzzeraProgetto, RunsOnTheProgramsProject) {
  progetto().CollezioneOggetti.Add();
  progetto().StratiTerreno.resize(5);
  AzzeraProgetto();
  EXPECT_EQ(progetto().CollezioneOggetti.Count(), 0);
  EXPECT_EQ(UBound(progetto().StratiTerreno), 1);
}

// A reference copy is taken, a second copy is edited at several depths, and the original is then
// compared with the reference. The edits reach arrays inside records inside arrays, and objects
// that the collection hands out by pointer.
TEST(Progetto, CopyIsDeep) {
  Progetto originale = ProgettoPieno();
  originale.ModelloSezione.ProvePenetrometriche[1].Stratigrafia.resize(2);
  originale.ModelloSezione.ProvePenetrometriche[1].Stratigrafia[1].Descrizione = "sabbia";
  // The object needs a vertex before the copies are made, since ChangeVert(1, ...) on the copy
  // edits vertex 1.
  originale.CollezioneOggetti.Item(1)->AddVert(1.0, 2.0);
  const Progetto riferimento = originale;

  Progetto copia = originale;
  copia.ModelloSezione.LineeSezione[0].Vertici[1].X = 99.0f;
  copia.ModelloSezione.LineeSezione[1].Vertici.push_back(V(1, 1));
  copia.ModelloSezione.ProvePenetrometriche[1].Stratigrafia[1].Descrizione = "ghiaia";
  copia.ModelloSezione.SuperficiQualsiasi[1].Vertici.clear();
  copia.TestiStrati[1].Testi[2] = "7";
  copia.Falde[1].Vertici[1].Y = -4.0f;
  // Item 1 is edited through its pointer and item 2 is removed, which tests separately that
  // neither the objects nor the list holding them are shared.
  copia.CollezioneOggetti.Item(1)->ChangeVert(1, 5.0, 6.0);
  copia.CollezioneOggetti.Remove(2);
  copia.MagliaCentri(3, 2).Fs = 9.0f;
  copia.RisultatiDEM[1].Conci.clear();

  EXPECT_EQ(originale.ModelloSezione, riferimento.ModelloSezione);
  EXPECT_EQ(originale.TestiStrati, riferimento.TestiStrati);
  EXPECT_EQ(originale.Falde, riferimento.Falde);
  EXPECT_EQ(originale.CollezioneOggetti, riferimento.CollezioneOggetti);
  EXPECT_EQ(originale.MagliaCentri, riferimento.MagliaCentri);
  // Checked against the literal 9 from ProgettoPieno, since the copy's slices were cleared
  // completely.
  EXPECT_EQ(originale.RisultatiDEM[1].Conci.size(), 9u);
}

TEST(ImpostaStiliTestoDefault, FillsOnlyUnsetStylesOneToSix) {
  // NaN compares false with every number, so a test for height <= 0 would leave it in place. The
  // default has to apply whenever the height is not greater than 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Unset heights in slots 1, 2 and 5 become 0.4, and in slot 6 become 0.75. Slot 3 already has
  // 1.2 and is left alone, while slots 7 and 15 stay at 0 because they lie outside the range that
  // has defaults.
  const struct {
    int stile;  // 1-based slot
    float altezza;
    float altezzaAttesa;
    bool impostato;
  } casi[] = {
      {1, 0.0f, 0.4f, true},   {2, -1.0f, 0.4f, true}, {5, nan, 0.4f, true},
      {6, 0.0f, 0.75f, true},  {3, 1.2f, 1.2f, false}, {7, 0.0f, 0.0f, false},
      {15, 0.0f, 0.0f, false},
  };
  for (const auto& c : casi) {
    // Each case starts from a new project in which every style counts as set, with height 2. Only
    // the slot under test can then qualify for defaults, and a write to another slot's height
    // becomes visible.
    Progetto p;
    for (auto& s : p.StiliTesto) {
      s.Altezza = 2.0f;
      s.NomeFont = "";
      s.Colore = 0x00FF00;
    }
    // Slots are numbered from 1 and the array from 0, so slot 6 is element 5.
    RecordStileTesto& s = p.StiliTesto[static_cast<std::size_t>(c.stile - 1)];
    s.Altezza = c.altezza;
    ImpostaStiliTestoDefault(p, "Tahoma");
    SCOPED_TRACE(c.stile);
    if (c.impostato) {
      // Height, colour and font are filled together: an unset height alone decides it, and the
      // green colour given above is replaced too.
      EXPECT_FLOAT_EQ(s.Altezza, c.altezzaAttesa);
      EXPECT_EQ(s.Colore, 0);
      EXPECT_EQ(s.NomeFont, "Tahoma");
    } else {
      // A height that is left alone must be exactly the same value, so no tolerance is allowed
      // here.
      EXPECT_TRUE(s.Altezza == c.altezzaAttesa);
      EXPECT_EQ(s.Colore, 0x00FF00);
      EXPECT_EQ(s.NomeFont, "");  // a set height keeps even an empty font name
    }
    // The neighbours must keep their height of 2, which catches a slot number that is off by one.
    for (int k = 1; k <= kNumeroStiliTesto; ++k) {
      if (k == c.stile) continue;
      EXPECT_EQ(p.StiliTesto[static_cast<std::size_t>(k - 1)].Altezza, 2.0f) << k;
    }
  }
}

// Without a font argument the name is Arial. Style 6, at index 5, again gets the larger height of
// 0.75.
TEST(ImpostaStiliTestoDefault, DefaultFontName) {
  Progetto p;
  ImpostaStiliTestoDefault(p);
  EXPECT_EQ(p.StiliTesto[0].NomeFont, "Arial");
  EXPECT_FLOAT_EQ(p.StiliTesto[5].Altezza, 0.75f);
}

}  // namespace
}  // namespace vardo
