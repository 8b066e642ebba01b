// Works and loads drawn by the draw-all pass on a picture, saved for review as
// works-and-loads.png: a stepped wall and an inactive inclined-stem wall, a pile in the ground
// and one under the wall, a row of anchors, two reinforcing elements, two distributed loads side
// by side and a point load with both components and a moment.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/linee_sezione.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "platform/superficie_qimage.h"
#include "render/disegna_sezione.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

// Starts with one blank record, because the points count from 1. The number of real points is
// therefore size() - 1: the four-point ground profile below has five records.
std::vector<RecordVertice> Linea(std::initializer_list<std::pair<float, float>> punti) {
  std::vector<RecordVertice> v(1);
  for (const auto& [x, y] : punti) v.push_back({x, y, kFalso});
  return v;
}

void Sezione(Progetto& p) {
  // The defaults come first, since the next two lines change just the height and colour of one
  // style. StiliTesto counts from 0 while the style constants count from 1, hence the - 1.
  ImpostaStiliTestoDefault(p, kFontStilePredefinito);
  p.StiliTesto[kStileCarichiOpere - 1].Altezza = 0.45f;
  p.StiliTesto[kStileCarichiOpere - 1].Colore = RGB(0, 0, 0);
  auto& ms = p.ModelloSezione;
  const auto profilo = Linea({{-2, 10}, {20, 10}, {40, 20}, {62, 20}});
  ms.LineeSezione.assign(2, RecordLineaSezione{});
  ms.LineeSezione[0] = {profilo, static_cast<int16_t>(profilo.size() - 1)};
  ms.LineeSezione[1] = {Linea({{-2, 4}, {62, 8}}), 2};
  ms.ProfiloTerreno = profilo;
  p.StratiTerreno.resize(3);
  p.StratiTerreno[1].Colore = RGB(235, 215, 175);
  p.StratiTerreno[2].Colore = RGB(205, 215, 230);
  ms.PoligoniStrati.assign(3, RecordPoligonoStrato{});
  // PoligonoStrato takes the whole project, so the section lines and the ground profile are filled
  // in before this loop. Element 0 stays blank, as in the other lists.
  for (int16_t k = 1; k <= 2; ++k) {
    auto& pol = ms.PoligoniStrati[static_cast<std::size_t>(k)];
    PoligonoStrato(p, k, pol.Punti);
    pol.NumeroVertici = static_cast<int16_t>(pol.Punti.size() - 1);
  }
  p.AiutiDisegno.RetinaturaStrati = 1;

  auto& o = p.Opere;
  RecordTipoMuro gradoni;
  gradoni.Descrizione = "W1 stepped";
  gradoni.NumeroGradoni = 3;
  gradoni.Hm = 4;
  gradoni.Bv = 1;
  gradoni.Bm = 2;
  gradoni.St = 0.5f;
  gradoni.Sb = 1.4f;
  gradoni.Sf = 0.6f;
  gradoni.Colore = RGB(170, 190, 215);
  RecordTipoMuro inclinato;
  inclinato.Descrizione = "W2 inclined";
  inclinato.Hm = 3.5f;
  inclinato.Bv = 0.8f;
  inclinato.Bm = 1.5f;
  // The negative St makes this the wall with an inclined stem; the type above, with a positive St,
  // is the stepped one.
  inclinato.St = -0.7f;
  inclinato.Sb = 0.8f;
  inclinato.Sf = 0.5f;
  o.TipiMuro = {{}, gradoni, inclinato};
  RecordMuro m1;
  m1.IndiceTipo = 1;
  m1.Posizione = {14, 10};
  m1.Attivo = kVero;
  RecordMuro m2;
  m2.IndiceTipo = 2;
  // Being inactive, this wall is filled in red instead of a colour of its own.
  m2.Posizione = {43, 19.5f};
  m2.Attivo = kFalso;
  o.MuriSezione = {{}, m1, m2};

  RecordTipoPalo palo;
  palo.DescrizionePalo = "P600";
  palo.DiametroPalo = 0.6f;
  palo.LunghezzaPalo = 8;
  palo.InclinazionePalo = 90;
  RecordTipoPalo inclinatoPalo = palo;
  inclinatoPalo.DescrizionePalo = "P400";
  inclinatoPalo.DiametroPalo = 0.4f;
  inclinatoPalo.LunghezzaPalo = 6;
  inclinatoPalo.InclinazionePalo = 80;
  o.TipiPalo = {{}, palo, inclinatoPalo};
  RecordPalo nelTerreno;
  nelTerreno.IndiceTipo = 1;
  nelTerreno.Attivo = -1;
  nelTerreno.Testa = {36, 18};
  RecordPalo sottoMuro;
  sottoMuro.IndiceTipo = 2;
  sottoMuro.Attivo = -1;
  sottoMuro.Testa = {12.2f, 9.4f};
  // A wall index other than 0 marks the pile as standing under a wall, so it is drawn without the
  // head box and label of a pile in the ground.
  sottoMuro.IndiceMuro = 1;
  o.PaliSezione = {{}, nelTerreno, sottoMuro};
  p.ModelloSezione.ColoriOpere.ColorePali = RGB(120, 120, 120);

  RecordTipoTirante tirante;
  tirante.DescrizioneTirante = "A1";
  tirante.InclinazioneTirante = 20;
  tirante.LunghezzaLiberaTirante = 5;
  tirante.LunghezzaBulboTirante = 6;
  tirante.DiametroBulboTirante = 0.35f;
  tirante.DiametroPerforazioneTirante = 0.12f;
  tirante.ColoreTirante = RGB(0, 150, 60);
  o.TipiTirante = {{}, tirante};
  o.TirantiSezione.assign(1, RecordTirante{});
  for (float x : {23.0f, 27.0f, 31.0f}) {
    RecordTirante t;
    t.IndiceTipo = 1;
    t.Attivo = -1;
    // Places each anchor head on the slope of the ground profile, which climbs from (20, 10) to
    // (40, 20): x = 23 gives y = 11.5, x = 31 gives 15.5.
    t.Posizione = {x, 10 + (x - 20) / 2};
    o.TirantiSezione.push_back(t);
  }

  p.ElementiRinforzo.assign(1, RecordElementoRinforzo{});
  // The two elements stand 1.2 apart, the same as the height of their facing, so the upper one
  // starts where the lower facing ends: 17.5 + 1.2 = 18.7.
  for (float y : {17.5f, 18.7f}) {
    RecordElementoRinforzo e;
    e.X = 52;
    e.Y = y;
    e.Lunghezza = 6;
    e.Inclinazione = 90;
    e.LunghezzaFacciata = 1.2f;
    e.LunghezzaRipiegatura = 2;
    e.Colore = RGB(0, 70, 200);
    p.ElementiRinforzo.push_back(e);
  }

  p.FattoriParziali.ScalaCarichiDistribuiti = 10;
  p.FattoriParziali.ScalaCarichiConcentrati = 20;
  RecordCaricoDistribuito q1;
  q1.Inizio = {46, 20};
  q1.Fine = {51, 20};
  q1.Q = 20;
  q1.Colore = RGB(230, 120, 0);
  RecordCaricoDistribuito q2 = q1;
  q2.Inizio = {51, 20};
  q2.Fine = {59, 20};
  q2.Q = 35;
  q2.Colore = RGB(150, 0, 160);
  p.CarichiDistribuiti = {{}, q1, q2};
  RecordCaricoConcentrato f;
  f.Punto = {5, 10};
  f.Fx = 30;
  f.Fy = -50;
  f.M = 40;
  p.CarichiConcentrati = {{}, f};
}

// Answers with a fixed font and size and ignores attempts to change the size, so the picture does
// not depend on a real toolbar.
class BarraFinta : public FontBarra {
 public:
  std::string NomeFont() const override { return "Arial"; }
  std::string TestoAltezza() const override { return "8"; }
  void ImpostaTestoAltezza(const std::string&) override {}
};

TEST(WorksScreenshot, WorksAndLoads) {
  BarraFinta barra;
  FontBarra* barraPrima = InstallaFontBarra(&barra);
  // A copy, not a reference: the label flags and units set below are global and would otherwise
  // carry over into later tests.
  const Preferenze prima = preferenze();
  auto& v = preferenze().Visualizzazione;
  v.MostraQuoteMuri = 1;
  v.MostraQuotePali = 1;
  v.MostraQuoteTiranti = 1;
  int32_t l = 11, pesi = 2, pressioni = 6, forze = 15;
  ImpostaUnita(l, pesi, pressioni, forze);

  Progetto p;
  Sezione(p);
  SuperficieQImage s(1280, 720);
  // The window is 64 units wide and 36 high on 1280 by 720 pixels, 20 pixels per unit both ways,
  // so shapes keep their proportions.
  s.Scale(-2, 30, 62, -6);
  s.Pulisci(RGB(255, 255, 255));
  s.FontName = "Arial";
  s.FontSize = 8;
  ImpostazioniDisegno imp;
  const EsitoDisegno esito = DisegnaSezione(s, p, imp, -1, 0, 0, 0, 1);
  // Globals are restored before the first check, so a failing one cannot leave them changed. barra
  // is local and must be uninstalled before the function returns.
  preferenze() = prima;
  InstallaFontBarra(barraPrima);
  EXPECT_TRUE(esito.Completo());

  QLabel vista;
  vista.setPixmap(QPixmap::fromImage(s.Immagine().copy()));
  vista.resize(s.Immagine().size());
  EXPECT_FALSE(SalvaScreenshot(vista, "works-and-loads").isEmpty());
}

}  // namespace
}  // namespace vardo
