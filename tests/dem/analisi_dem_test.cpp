#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../editor/comandi_fixture.h"
#include "../support/screenshot.h"
#include "dem/frm_demout.h"
#include "dem/grafico_dem.h"
#include "engine/analisi.h"
#include "model/array_util.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

// The example section analysed by the DEM on one free-form surface through its toe.
void SuperficieDEM(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.TipoSuperficie = 2;
  m.MetodoCalcolo = kMetodoDEM;
  RecordSuperficieQualsiasi s;
  s.Vertici = {RecordVertice{}, RecordVertice{25, 22, kFalso}, RecordVertice{70, 8, kFalso},
               RecordVertice{120, 22, kFalso}, RecordVertice{170, 62, kFalso}};
  m.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, s};
  p.ParametriDEMStrati.resize(p.StratiTerreno.size());
  for (std::size_t k = 1; k < p.StratiTerreno.size(); ++k) {
    RecordParametriDEM& d = p.ParametriDEMStrati[k];
    d.Coesione = {0, p.StratiTerreno[k].Coesione};
    d.SpostamentiCoesione = {0, 10};
    d.Attrito = {0, p.StratiTerreno[k].AngoloPicco};
    d.SpostamentiAttrito = {0, 10};
    d.RigidezzaNormale = {0, 50000};
    d.RigidezzaTangenziale = {0, 20000};
  }
}

struct Vista {
  bool aperta = false;
  int superficie = 0;
  int voci = 0;
  QString fs, riga1;
};

// Watches for the modal results window, reads it, saves its look and closes it.
void Osserva(Vista& v) {
  auto* t = new QTimer;
  t->setInterval(20);
  QObject::connect(t, &QTimer::timeout, [t, &v] {
    auto* f = qobject_cast<FRM_DEMOUT*>(QApplication::activeModalWidget());
    if (f == nullptr) return;
    t->stop();
    t->deleteLater();
    v.aperta = true;
    v.superficie = f->SuperficieCorrente();
    v.voci = f->ComboBox1->count();
    v.fs = f->LabelFs->text();
    v.riga1 = f->FG3->TextMatrix(1, 13);
    SalvaScreenshot(*f, QStringLiteral("dem-results"));
    f->close();
  });
  t->start();
}

TEST_F(EditorMostrato, F5WithTheDEMOpensTheResultsOnSurfaceOneWithTheEnginesFactor) {
  Progetto atteso = EsempioFredlundKrahn();
  SuperficieDEM(atteso);
  ImpostaUnita(atteso);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  EseguiAnalisi(atteso, r);
  ASSERT_GE(UBound(atteso.RisultatiDEM), 1);
  const RecordRisultatoDEM& dem = atteso.RisultatiDEM[1];
  ASSERT_GE(UBound(dem.Conci), 1) << "the example surface is analysed by the DEM";
  ASSERT_GT(dem.Fs, 0);

  progetto() = EsempioFredlundKrahn();
  SuperficieDEM(progetto());
  ImpostaUnita(progetto());
  // An earlier run's results of surfaces this run does not have must not survive it.
  progetto().RisultatiDEM.assign(4, dem);
  Vista v;
  Osserva(v);
  ed_->Canvas->setFocus();
  QTest::keyClick(ed_->Canvas, Qt::Key_F5);
  ASSERT_TRUE(v.aperta);
  EXPECT_EQ(v.superficie, 1);
  EXPECT_EQ(v.voci, 1);
  EXPECT_EQ(v.fs.toStdString(), TestoArrotondato(dem.Fs, 3, '.'));
  EXPECT_FALSE(v.riga1.isEmpty()) << "the block's base length";
  EXPECT_EQ(UBound(progetto().RisultatiDEM), 1);
  EXPECT_EQ(progetto().RisultatiDEM[1].Fs, dem.Fs);
  EXPECT_EQ(dem.LunghezzaBaseConci.size(), dem.Conci.size()) << "the entry keeps its slices";
  EXPECT_EQ(dem.AlfaConci.size(), dem.Conci.size());
  EXPECT_GT(dem.LunghezzaBaseConci[1], 0);

  // Ctrl+Q on the canvas shows it again.
  Vista w;
  Osserva(w);
  QTest::keyClick(ed_->Canvas, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(w.aperta);
}

}  // namespace
}  // namespace vardo
