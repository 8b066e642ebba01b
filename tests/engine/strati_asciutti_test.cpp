// Water over a layer whose flag keeps it dry changes nothing in the factor, so the user is
// told which layers those are, and the run still goes on.
#include "model/strati_asciutti.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_cerchi.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

// The two-layer slope (layer 1 in the crest above y 5, layer 2 below it) and a water table at y.
Progetto DueStrati(float y) {
  Progetto p = prova::PendioDueStrati(1.0f, 30.0f, 1.0f, 30.0f, 3);
  RecordFalda f;
  f.Vertici = {{}, {0, y, kFalso}, {50, y, kFalso}};
  f.NumeroVertici = 2;
  p.Falde = {{}, f};
  p.FaldaAttiva = 1;
  return p;
}

TEST(DryLayers, NamesTheImpermeableLayersWaterStandsOver) {
  struct Caso {
    const char* nome;
    float quota;
    Flag attivo1, attivo2;
    std::vector<int> attesi;
  };
  const Caso casi[] = {
      {"both permeable", 8, kVero, kVero, {}},
      {"water through the upper layer", 8, kFalso, kFalso, {1, 2}},
      {"water only in the lower layer", 3, kFalso, kFalso, {2}},
      {"water under both", -30, kFalso, kFalso, {}},
      {"the dry one permeable", 8, kVero, kFalso, {2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = DueStrati(c.quota);
    p.StratiTerreno[1].Attivo = c.attivo1;
    p.StratiTerreno[2].Attivo = c.attivo2;
    EXPECT_EQ(StratiAsciuttiSottoAcqua(p), c.attesi);
  }
  // No water table: a piezometric line counts only for the layer it is given for.
  Progetto p = DueStrati(8);
  p.Falde = {{}};
  p.FaldaAttiva = 0;
  p.StratiTerreno[1].Attivo = kFalso;
  p.StratiTerreno[2].Attivo = kFalso;
  RecordFalda l = DueStrati(8).Falde[1];
  l.IndiceStrato = 1;
  p.ModelloSezione.LineePiezometriche = {{}, l};
  EXPECT_EQ(StratiAsciuttiSottoAcqua(p), std::vector<int>{1});
}

TEST(DryLayers, TheRunGoesOnAndTellsTheLayer) {
  Progetto p = DueStrati(8);
  p.StratiTerreno[2].Attivo = kFalso;
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.NumeroRaggi = 4;
  ms.ProfonditaBedrock = 10;
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  ms.DatiMaglia = {};
  ms.DatiMaglia.MagliaXMin = 14;
  ms.DatiMaglia.MagliaXMax = 22;
  ms.DatiMaglia.MagliaYMin = 16;
  ms.DatiMaglia.MagliaYMax = 24;
  ms.DatiMaglia.MagliaNumX = 2;
  ms.DatiMaglia.MagliaNumY = 2;
  std::vector<std::string> detto;
  AgganciAnalisi a;
  a.Informazione = [&](const std::string& t) { detto.push_back(t); };
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  const EsitoAnalisi e = EseguiAnalisi(p, r, a);
  EXPECT_EQ(e.Stato, StatoAnalisi::Eseguita);
  const std::string nota = NotaStratiAsciutti(p);
  EXPECT_NE(nota.find(" 2\r\n"), std::string::npos) << nota;
  EXPECT_EQ(std::count(detto.begin(), detto.end(), nota), 1);
}

}  // namespace
}  // namespace vardo
