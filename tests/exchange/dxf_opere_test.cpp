// The works and loads of a section exported through the drawing's echo and read back by ezdxf.
#include <map>

#include <QJsonArray>

#include "aiuto_dxf.h"
#include "exchange/cdxf.h"
#include "model/porta_utente.h"
#include "model/superficie_registrazione.h"
#include "render/disegna_sezione.h"

namespace vardo {
namespace {

using test::CartellaDxf;

class WorksDxf : public CartellaDxf {
 protected:
  RisponditoreTest risponditore_;
};

TEST_F(WorksDxf, EzdxfReadsTheWorksAndLoadsOfAnExport) {
  Progetto p;
  RecordTipoMuro muro;
  muro.NumeroGradoni = 2;
  muro.Hm = 4;
  muro.Bv = 1;
  muro.Bm = 2;
  muro.St = 0.4f;
  muro.Sb = 1;
  muro.Sf = 0.5f;
  p.Opere.TipiMuro = {{}, muro};
  RecordMuro m;
  m.IndiceTipo = 1;
  m.Posizione = {10, 10};
  m.Attivo = kVero;
  p.Opere.MuriSezione = {{}, m};
  RecordPalo palo;
  palo.IndiceTipo = 0;
  palo.Testa = {20, 10};
  p.Opere.PaliSezione = {{}, palo};
  RecordTirante tirante;
  tirante.Posizione = {30, 12};
  p.Opere.TirantiSezione = {{}, tirante};
  RecordCaricoDistribuito q;
  q.Inizio = {40, 10};
  q.Fine = {45, 10};
  q.Q = 12.5f;
  p.CarichiDistribuiti = {{}, q};
  RecordCaricoConcentrato f;
  f.Punto = {50, 10};
  f.Fx = 3;
  f.M = 7;
  p.CarichiConcentrati = {{}, f};

  StratiSezione soli;
  soli.Opere = StratiSezionePredefiniti().Opere;
  soli.Carichi = StratiSezionePredefiniti().Carichi;
  cDxf w;
  const std::string file = Percorso("opere.dxf");
  ASSERT_TRUE(w.Apri(file));
  PortaDxf* precedente = InstallaDxfEsportazione(&w);
  SuperficieRegistrazione s(800, 600);
  s.Scale(0, 60, 80, 0);
  ImpostazioniDisegno imp;
  imp.AltezzaTestoDXFCorrente = 0.6f;
  imp.SeparatoreDecimale = ',';
  const EsitoDisegno esito = DisegnaSezione(s, p, imp, -1, -1, 0, 0, 1, soli);
  InstallaDxfEsportazione(precedente);
  ASSERT_TRUE(w.Chiudi());
  EXPECT_TRUE(esito.Completo());

  const QJsonObject letto = test::LettoDaEzdxf(file);
  EXPECT_TRUE(letto["errors"].toArray().isEmpty());
  std::map<std::string, int> conta;
  std::map<std::string, int> perLayer;
  std::vector<std::string> testi;
  for (const auto& v : letto["entities"].toArray()) {
    const QJsonObject e = v.toObject();
    ++conta[e["type"].toString().toStdString()];
    ++perLayer[e["layer"].toString().toStdString()];
    if (e["type"].toString() == "TEXT") testi.push_back(e["text"].toString().toStdString());
  }
  // Wall 11 edges, pile 3 edges and a head box of 4, anchor 10 edges, the band 4 lines and its
  // three arrows of 3, the point load 3 + 2 lines; two texts for the loads and the moment's arc.
  EXPECT_EQ(conta["LINE"], 11 + 3 + 4 + 10 + 4 + 9 + 5);
  EXPECT_EQ(conta["ARC"], 1);
  EXPECT_EQ(conta["CIRCLE"], 0);
  // Each kind on its own layer: the works' lines, the loads' lines, arc and texts.
  EXPECT_EQ(perLayer, (std::map<std::string, int>{{"OPERE", 11 + 3 + 4 + 10},
                                                  {"CARICHI", 4 + 9 + 5 + 1 + 3}}));
  ASSERT_EQ(testi.size(), 3u);
  EXPECT_EQ(testi[0].substr(0, 5), "3.00 ");
  EXPECT_EQ(testi[1].substr(0, 2), "7 ");
  EXPECT_EQ(testi[2].substr(0, 6), "12.50 ");
}

}  // namespace
}  // namespace vardo
