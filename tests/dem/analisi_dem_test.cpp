/*
 * Drives the DEM analysis through the editor as a user would, by key or command, and checks the
 * results window against the stored results. The windows are modal, so the call that opens one
 * blocks until it closes; a timer started beforehand finds the window, copies what it shows into a
 * plain struct and closes it. The first test compares the run with a direct call of the engine on
 * the same section, the second goes through the missing-data question and the data window in two
 * languages.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../editor/comandi_fixture.h"
#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "dem/frm_demout.h"
#include "dem/frm_geotecdem.h"
#include "dem/grafico_dem.h"
#include "engine/analisi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

// The example section analysed by the DEM on one free-form surface through its toe.
void SuperficieDEM(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.TipoSuperficie = kSuperficiQualsiasi;
  m.MetodoCalcolo = kMetodoDEM;
  RecordSuperficieQualsiasi s;
  // Entry 0 of these arrays is a placeholder and the real data starts at 1, so this surface has
  // four vertices and is surface number 1.
  s.Vertici = {RecordVertice{}, RecordVertice{25, 22, kFalso}, RecordVertice{70, 8, kFalso},
               RecordVertice{120, 22, kFalso}, RecordVertice{170, 62, kFalso}};
  m.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, s};
  // One entry per layer, with the same placeholder at 0, so index k means the same layer in both
  // arrays.
  p.ParametriDEMStrati.resize(p.StratiTerreno.size());
  for (std::size_t k = 1; k < p.StratiTerreno.size(); ++k) {
    RecordParametriDEM& d = p.ParametriDEMStrati[k];
    // Each curve gets the placeholder and a single point: the layer's own strength at displacement
    // 10.
    d.Coesione = {0, p.StratiTerreno[k].Coesione};
    d.SpostamentiCoesione = {0, 10};
    d.Attrito = {0, p.StratiTerreno[k].AngoloPicco};
    d.SpostamentiAttrito = {0, 10};
    d.RigidezzaNormale = {0, 50000};
    d.RigidezzaTangenziale = {0, 20000};
  }
}

// What the watcher read from the results window. The values are copied because the window is gone
// by the time the test checks them; aperta stays false if no such window was seen.
struct Vista {
  bool aperta = false;
  int superficie = 0;
  int voci = 0;
  QString fs, riga1;
  QString titolo, etichetta, intestazione2, intestazione13;
  int intestazioniVuote = 0;
};

// Watches for the modal results window, reads it, saves its look and closes it.
void Osserva(Vista& v) {
  // Must be called before the action that opens the window: that action doesn't return while the
  // window is open, and the timer fires inside the window's own event loop. The Vista must outlive
  // the timer, which holds a reference to it.
  auto* t = new QTimer;
  t->setInterval(20);
  QObject::connect(t, &QTimer::timeout, [t, &v] {
    auto* f = qobject_cast<FRM_DEMOUT*>(QApplication::activeModalWidget());
    // Another modal window, or none yet, leaves the timer running for the next try 20 ms later.
    if (f == nullptr) return;
    // Stopped before the window is read and saved, so that event handling during the screenshot
    // can't enter this function again. The timer is deleted later because it is still emitting its
    // signal.
    t->stop();
    t->deleteLater();
    v.aperta = true;
    v.superficie = f->SuperficieCorrente();
    v.voci = f->ComboBox1->count();
    v.fs = f->LabelFs->text();
    v.riga1 = f->FG3->TextMatrix(1, 13);
    v.titolo = f->windowTitle();
    v.etichetta = f->Label1->text();
    v.intestazione2 = f->FG3->TextMatrix(0, 2);
    v.intestazione13 = f->FG3->TextMatrix(0, 13);
    // Counts the column headers without text, so a title missing from the language table shows up
    // as a number above 0.
    for (int c = 0; c < f->FG3->Cols(); ++c)
      v.intestazioniVuote += f->FG3->TextMatrix(0, c).isEmpty() ? 1 : 0;
    SalvaScreenshot(*f, CodiceLingua() == "IT" ? QStringLiteral("dem-results-it")
                                               : QStringLiteral("dem-results"));
    f->close();
  });
  t->start();
}

// The expected factor comes from running the engine directly on an identical project, so the test
// holds no fixed number. Exact equality of the two factors is asked for, which requires the editor
// to hand the engine the same input and unit factors.
TEST_F(EditorMostrato, F5WithTheDEMOpensTheResultsOnSurfaceOneWithTheEnginesFactor) {
  Progetto atteso = EsempioFredlundKrahn();
  SuperficieDEM(atteso);
  // Comes before FattoriDaUnita, which reads the display units set here.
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
  // The four entries put in above had upper bound 3; a bound of 1 shows that the array was cut to
  // this run's single surface.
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

// A cell typed as a person does: the text, then the end of the edit.
void Scrivi(FRM_GEOTECDEM& f, int riga, int colonna, const QString& testo) {
  // Setting the text from code is followed by an explicit AfterEdit, the signal the window's edit
  // handling hangs on.
  f.fg2->SetTextMatrix(riga, colonna, testo);
  emit f.fg2->AfterEdit(riga, colonna);
}

// True when every pixel equals the top-left one, taken as background. A drawing that touched that
// corner pixel would still count as not empty, as other pixels would differ from it.
bool Vuota(GraficoDEM& g) {
  const QImage i = g.Superficie().Immagine();
  const QRgb fondo = i.pixel(0, 0);
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (i.pixel(x, y) != fondo) return false;
  return true;
}

// Empties the language table after each test, as it is shared by the whole process and a loaded
// one would change the texts later tests see.
class DemFromTheWindows : public EditorMostrato {
 protected:
  void TearDown() override {
    ImpostaTabellaLingua({});
    EditorMostrato::TearDown();
  }
};

// From F5 without DEM data, through the question and the DEM data window, to the results, in
// feet in English and in metres in Italian.
TEST_F(DemFromTheWindows, TheDEMRunsFromItsDataWindowToItsResultsInBothLanguages) {
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    const bool it = lingua == std::string("IT");
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    ImpostaCodiceLingua(lingua);
    progetto() = EsempioFredlundKrahn();
    SuperficieDEM(progetto());
    // Leaves just the placeholder entry, so no layer has DEM data and the run has to ask first.
    progetto().ParametriDEMStrati.assign(1, RecordParametriDEM{});
    if (it) progetto().UnitaLunghezze = 11;  // m: the example's numbers as metres
    ImpostaUnita(progetto());
    const long strati = UBound(progetto().StratiTerreno);
    ASSERT_GE(strati, 1);

    // No: told why, nothing runs and no window opens.
    risposte_.domande.clear();
    risposte_.messaggi.clear();
    risposte_.Rispondi(Risposta::No);
    const bool risultatiSenzaDati =
        ChiudiFinestraModale<FRM_DEMOUT>([&] { Esegui(kComandoCalcola); });
    EXPECT_FALSE(risultatiSenzaDati);
    ASSERT_EQ(risposte_.domande.size(), 1u);
    EXPECT_EQ(risposte_.domande[0], TestoLingua(30938, "-"));
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    // rfind from position 0 giving 0 means "starts with": the message may go on after the table's
    // text.
    EXPECT_EQ(risposte_.messaggi[0].rfind(TestoLingua(106002, "-"), 0), 0u)
        << risposte_.messaggi[0];
    // Entries may exist after the refusal, but none may hold slices: a bound of 0 is the
    // placeholder alone, and an empty array is accepted too.
    for (const RecordRisultatoDEM& r : progetto().RisultatiDEM) EXPECT_LE(UBound(r.Conci), 0);

    // Yes: the data window opens; every layer gets its curves and stiffnesses typed in without
    // row numbers, the curves show, and OK goes on to the run and its results.
    risposte_.domande.clear();
    risposte_.messaggi.clear();
    risposte_.Rispondi(Risposta::Si);
    bool datiVisti = false, curveDisegnate = true;
    Vista v;
    auto* osserva = new QTimer;
    osserva->setInterval(20);
    // Same scheme as Osserva, for the data window that comes before the results.
    QObject::connect(osserva, &QTimer::timeout, [&, osserva] {
      auto* d = qobject_cast<FRM_GEOTECDEM*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      osserva->stop();
      osserva->deleteLater();
      datiVisti = true;
      for (long k = 1; k <= strati; ++k) {
        d->ComboBox1->setCurrentIndex(static_cast<int>(k - 1));
        // setCurrentIndex alone doesn't emit activated, which Qt keeps for a user's choice, so it
        // is emitted here to make the window switch layer. List index k - 1 is layer k.
        emit d->ComboBox1->activated(static_cast<int>(k - 1));
        const RecordStrato& s = progetto().StratiTerreno[static_cast<std::size_t>(k)];
        Scrivi(*d, 1, 2, QString::number(s.Coesione));
        Scrivi(*d, 1, 3, "10");
        Scrivi(*d, 1, 4, QString::number(s.AngoloPicco));
        Scrivi(*d, 1, 5, "10");
        Scrivi(*d, 1, 6, "50000");
        Scrivi(*d, 1, 7, "20000");
        // The second point has half the cohesion and two degrees less friction at displacement 30,
        // so each curve has a falling stretch to draw.
        Scrivi(*d, 2, 2, QString::number(s.Coesione / 2));
        Scrivi(*d, 2, 3, "30");
        Scrivi(*d, 2, 4, QString::number(s.AngoloPicco - 2));
        Scrivi(*d, 2, 5, "30");
        // Gathers the outcome over all layers: one empty graph in any of them makes it false for
        // good.
        curveDisegnate &= !Vuota(*d->Picture1) && !Vuota(*d->Picture2);
      }
      SalvaScreenshot(*d, it ? QStringLiteral("dem-data-it") : QStringLiteral("dem-data"));
      // The results watcher has to be running before OK is clicked, since the run and its modal
      // results follow from that click within the same command.
      Osserva(v);
      d->CmdOk->click();
    });
    osserva->start();
    // Returns after both modal windows have closed, so datiVisti and v are final in the checks
    // below.
    Esegui(kComandoCalcola);
    ASSERT_TRUE(datiVisti);
    EXPECT_TRUE(curveDisegnate) << "the entered curve points are drawn";
    // The streamed text is evaluated only when the check fails, that is when the list holds a
    // message, so index 0 is valid there.
    EXPECT_TRUE(risposte_.messaggi.empty()) << risposte_.messaggi[0];
    ASSERT_TRUE(v.aperta) << "the run goes on to its results";
    const Progetto& p = progetto();
    ASSERT_GE(UBound(p.RisultatiDEM), 1);
    const RecordRisultatoDEM& dem = p.RisultatiDEM[1];
    ASSERT_GE(UBound(dem.Conci), 1);
    EXPECT_EQ(v.fs.toStdString(), TestoArrotondato(dem.Fs, 3, '.'));
    EXPECT_EQ(v.titolo, QString::fromStdString(TestoLingua(106029, "-")));
    EXPECT_EQ(v.etichetta, QString::fromStdString(TestoLingua(106010, "-")));
    EXPECT_TRUE(v.intestazione13.startsWith(QString::fromStdString(TestoLingua(106021, "-"))));
    EXPECT_TRUE(v.intestazione13.endsWith(it ? "[m]" : "[ft]")) << v.intestazione13.toStdString();
    EXPECT_TRUE(v.intestazione2.endsWith(
        "[" + QString::fromStdString(EtichettaPressioni()).trimmed() + "]"));
    // The base length in the display unit: metres over the length factor.
    EXPECT_EQ(v.riga1.toStdString(),
              TestoArrotondato(dem.LunghezzaBaseConci[1] / FattoreLunghezze(), 3, '.'));
    EXPECT_EQ(v.intestazioniVuote, 0);
    SalvaScreenshot(*ed_, it ? QStringLiteral("dem-run-it") : QStringLiteral("dem-run"));
  }
}

}  // namespace
}  // namespace vardo
