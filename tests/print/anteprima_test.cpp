#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include "../support/screenshot.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "platform/ribbon.h"
#include "stampa_fixture.h"

namespace vardo {
namespace {

// The first column (from the left) and row (from the top) where a dark pixel lies in the image.
struct Scuro {
  int colonna = -1;
  int riga = -1;
};
Scuro PrimoScuro(const QImage& im) {
  Scuro s;
  for (int x = 0; x < im.width() && s.colonna < 0; ++x)
    for (int y = 0; y < im.height(); ++y)
      if (qGray(im.pixel(x, y)) < 80) {
        s.colonna = x;
        break;
      }
  for (int y = 0; y < im.height() && s.riga < 0; ++y)
    for (int x = 0; x < im.width(); ++x)
      if (qGray(im.pixel(x, y)) < 80) {
        s.riga = y;
        break;
      }
  return s;
}

bool HaGrigio(const QImage& im) {
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const QColor c = im.pixelColor(x, y);
      if (std::abs(c.red() - 128) < 20 && std::abs(c.green() - 128) < 20 &&
          std::abs(c.blue() - 128) < 20)
        return true;
    }
  return false;
}

void Trascina(QWidget* w, QPoint da, QPoint a) {
  QMouseEvent premi(QEvent::MouseButtonPress, da, w->mapToGlobal(da), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &premi);
  QMouseEvent muovi(QEvent::MouseMove, a, w->mapToGlobal(a), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &muovi);
  QMouseEvent rilascia(QEvent::MouseButtonRelease, a, w->mapToGlobal(a), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &rilascia);
}

// A reinforced-earth drawing of two black lines: x = 50 and y = 10 in model units (divided by
// the call's scale, as the wall drawing divides its points).
struct DisegnoCroce {
  std::vector<ChiamataTerraRinforzata> chiamate;
  void Installa() {
    StatoAnteprima& a = statoAnteprima();
    a.SorgenteAnteprima = "DTV";
    a.IngombroTerraArmataXMin = 0;
    a.IngombroTerraArmataXMax = 100;
    a.IngombroTerraArmataYMin = 0;
    a.IngombroTerraArmataYMax = 40;
    a.DisegnaTerraRinforzata = [this](SuperficieDisegno& s, const ChiamataTerraRinforzata& c) {
      chiamate.push_back(c);
      s.DrawWidth = 2;
      s.Line(50 / c.scala, 0 / c.scala, 50 / c.scala, 40 / c.scala, RGB(0, 0, 0));
      s.Line(0 / c.scala, 10 / c.scala, 100 / c.scala, 10 / c.scala, RGB(0, 0, 0));
      s.DrawWidth = 1;
    };
  }
};

TEST_F(StampaTest, OpeningFitsAndLaysOutThePage) {
  SezionePiccola(progetto());
  FRM_ANTEPRIMA& f = Apri();
  ASSERT_TRUE(f.Impaginata());
  // An A4 page in landscape less 1 cm all round: 27.7 x 19; the 100 x 40 view fits at 100 / 23.7.
  EXPECT_FLOAT_EQ(statoFinestraAnteprima().ScalaStampa, 4.22f);
  ASSERT_TRUE(f.Finestra());
  EXPECT_NEAR(f.Finestra()->X0, -1.0, 1e-6);
  EXPECT_NEAR(f.Finestra()->Y0, -3.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(f.Picture1->width()) / f.Picture1->height(), 27.7 / 19.0, 0.01);
  EXPECT_EQ(f.Controllo(1076)->Text(), "422");
  EXPECT_EQ(f.EtichettaStampante->text().toStdString(), "Ufficio A4 (21 x 29,7 cm)");
  EXPECT_TRUE(f.Shape1->isVisible());
  EXPECT_TRUE(risposte_.messaggi.empty());
  SalvaScreenshot(f, "preview-section");

  f.Execute(1075);
  EXPECT_TRUE(f.Controllo(1075)->Checked());
  SalvaScreenshot(f, "preview-grid");
  // In Italian the same page, the captions from the other table.
  ScaricaAnteprima();
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  FRM_ANTEPRIMA& it = Apri();
  EXPECT_EQ(it.Controllo(708)->Caption(), "Stampa");
  for (int id : {232, 1075, 601, 602, 603, 708, 222}) {
    EXPECT_FALSE(it.Controllo(id)->Caption().empty()) << id;
  }
  SalvaScreenshot(it, "preview-section-it");
}

TEST_F(StampaTest, ScaleAndPanCommands) {
  SezionePiccola(progetto());
  FRM_ANTEPRIMA& f = Apri();
  // Pan: the point pressed stays under the pointer while it moves.
  f.Execute(232);
  EXPECT_TRUE(f.Controllo(232)->Checked());
  const FinestraPagina prima = *f.Finestra();
  Trascina(f.Picture1, {100, 100}, {160, 140});
  const ScalaUtente& s = f.Picture1->Superficie().Scala();
  EXPECT_NEAR(s.XDaPixel(160), f.PuntoPresaX, 0.01);
  EXPECT_NEAR(s.YDaPixel(140), f.PuntoPresaY, 0.01);
  EXPECT_LT(f.Finestra()->X0, prima.X0);
  EXPECT_GT(f.Finestra()->Y0, prima.Y0);
  // A key that gives a character ends pan mode; the button shows released at the next update.
  QTest::keyClick(&f, Qt::Key_A);
  EXPECT_EQ(statoFinestraAnteprima().ModoSposta, 0);
  QApplication::processEvents();
  EXPECT_FALSE(f.Controllo(232)->Checked());

  // Close (222) and the same window shown again: scale and pan as they were.
  const FinestraPagina spostata = *f.Finestra();
  f.Execute(222);
  EXPECT_FALSE(f.isVisible());
  ASSERT_EQ(&CaricaAnteprima(nullptr), &f);
  f.show();
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(f.Finestra()->X0, spostata.X0);
  EXPECT_FLOAT_EQ(statoFinestraAnteprima().ScalaStampa, 4.22f);

  // A typed scale drops the pan; letters fit again; zoom out steps by 10.
  ScriviCampo(f, 1076, "200");
  f.Execute(1076);
  EXPECT_FLOAT_EQ(statoFinestraAnteprima().ScalaStampa, 2.0f);
  EXPECT_NEAR(f.Finestra()->X0, -1.0, 1e-6);
  EXPECT_EQ(f.Controllo(1076)->Text(), "200");
  f.Execute(601);
  EXPECT_EQ(f.Controllo(1076)->Text(), "210");
  ScriviCampo(f, 1076, "abc");
  f.Execute(1076);
  EXPECT_FLOAT_EQ(statoFinestraAnteprima().ScalaStampa, 4.22f);

  // Unloading a hidden preview resets the scale; the toggles stay for the next opening.
  f.Execute(232);
  f.Execute(222);
  ScaricaAnteprima();
  EXPECT_EQ(FinestraAnteprima(), nullptr);
  EXPECT_EQ(statoFinestraAnteprima().ScalaStampa, 0.0f);
  EXPECT_NE(statoFinestraAnteprima().ModoSposta, 0);
  progetto().FinestraXMax = 200;
  FRM_ANTEPRIMA& nuova = Apri();
  EXPECT_FLOAT_EQ(statoFinestraAnteprima().ScalaStampa, 8.44f);
  EXPECT_TRUE(nuova.Controllo(232)->Checked());
}

TEST_F(StampaTest, ReinforcedEarthSourceAndEmptyPageWithoutDrawing) {
  DisegnoCroce croce;
  croce.Installa();
  StatoAnteprima& a = statoAnteprima();
  a.TipologiaAnteprima = 3;
  a.CombinazioneVisualizzata = 2;
  a.StatoDisegnoTR = "C";
  FRM_ANTEPRIMA& f = Apri();
  ASSERT_FALSE(croce.chiamate.empty());
  const ChiamataTerraRinforzata& c = croce.chiamate.back();
  EXPECT_EQ(c.tipologia, 3);
  EXPECT_EQ(c.combinazione, 2);
  EXPECT_EQ(c.stato, "C");
  EXPECT_FLOAT_EQ(c.scala, 1.0f);  // the page's window is in model units for the call
  EXPECT_EQ(c.dxf, 0);
  EXPECT_FLOAT_EQ(c.xOffset, 0.0f);
  // Without the wall drawing installed the page is simply empty.
  a.DisegnaTerraRinforzata = nullptr;
  f.DisegnaPagina();
  EXPECT_EQ(PrimoScuro(f.Picture1->Superficie().Immagine()).colonna, -1);
}

TEST_F(StampaTest, PrintToPdfAsThePage) {
  InstallaCatalogoFinto({});  // no printer installed: the PDF printer
  ASSERT_TRUE(stampanteCorrente().EPdf());
  ASSERT_TRUE(stampanteCorrente().ImpostaOrientamento(2));
  DisegnoCroce croce;
  croce.Installa();
  FRM_ANTEPRIMA& f = Apri();
  f.Execute(1075);  // the grid shows on the page, never on paper
  f.Execute(232);
  Trascina(f.Picture1, {200, 200}, {260, 170});

  // Copies that are no positive number print nothing and say so.
  filePdf_ = cartella_.filePath("nulla.pdf").toStdString();
  for (const char* copie : {"0", "", "-2"}) {
    risposte_.messaggi.clear();
    ScriviCampo(f, 1077, copie);
    f.Execute(708);
    EXPECT_EQ(risposte_.messaggi.size(), 1u) << copie;
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(filePdf_)));

  // Three sheets drawn, each once: the set-up's two copies do not multiply them.
  filePdf_ = cartella_.filePath("tre.pdf").toStdString();
  risposte_.messaggi.clear();
  ASSERT_TRUE(stampanteCorrente().ImpostaCopie(2));
  int copieStampante = 0;
  f.StampanteAperta = [&](const QPrinter& st) { copieStampante = st.copyCount(); };
  ScriviCampo(f, 1077, "3");
  f.Execute(708);
  EXPECT_EQ(copieStampante, 1);
  EXPECT_TRUE(risposte_.messaggi.empty());
  const QString pdf = QString::fromStdString(filePdf_);
  const QString info = Esegui("pdfinfo", {pdf});
  ASSERT_FALSE(info.isEmpty());
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts")))
      << info.toStdString();
  EXPECT_EQ(stampanteCorrente().Orientamento(), 2);

  // The sheet is the page of the preview, pan included: the lines lie at the same page
  // centimetres, and the grid is not there.
  constexpr int kDpi = 100;
  const QImage foglio = RenderPdf(pdf, kDpi, cartella_.filePath("foglio"));
  ASSERT_FALSE(foglio.isNull());
  EXPECT_FALSE(HaGrigio(foglio));
  const FinestraPagina w = *f.Finestra();
  const Scuro carta = PrimoScuro(foglio);
  const double margine = 1.0;  // cm, the PDF printer's border
  const double xCarta = w.Sinistra() + carta.colonna * 2.54 / kDpi - margine;
  const double yCarta = w.Alto() - (carta.riga * 2.54 / kDpi - margine);
  QImage pagina = f.Picture1->Superficie().Immagine();
  // Only the black lines: the grid's grey is left out by the threshold.
  const Scuro schermo = PrimoScuro(pagina);
  const ScalaUtente& s = f.Picture1->Superficie().Scala();
  EXPECT_NEAR(xCarta, s.XDaPixel(schermo.colonna), 0.1);
  EXPECT_NEAR(yCarta, s.YDaPixel(schermo.riga), 0.1);
  const double scala = statoFinestraAnteprima().ScalaStampa;
  EXPECT_NEAR(xCarta, 0 / scala, 0.1);
  EXPECT_NEAR(yCarta, 40 / scala, 0.1);
}

// The scale field states the ratio of the paper to the ground in every length unit: a line of
// 100 model units measured on the printed sheet gives the ratio the field shows.
TEST_F(StampaTest, TheScaleShownIsTheScaleMeasuredOnTheSheetInEveryLengthUnit) {
  InstallaCatalogoFinto({});
  ASSERT_TRUE(stampanteCorrente().ImpostaOrientamento(2));
  struct Caso {
    int32_t lunghezze;
    double metriPerUnita;
  };
  for (const Caso& k : {Caso{11, 1.0}, Caso{12, 0.3048}, Caso{13, 0.0254}}) {
    SCOPED_TRACE(k.lunghezze);
    progetto().UnitaLunghezze = k.lunghezze;
    ImpostaUnita(progetto());
    DisegnoCroce croce;
    croce.Installa();
    FRM_ANTEPRIMA& f = Apri();
    QApplication::processEvents();
    const double mostrata = ValoreNumerico(f.Controllo(1076)->Text());
    ASSERT_GT(mostrata, 0);
    filePdf_ = cartella_.filePath(QString("scala-%1.pdf").arg(k.lunghezze)).toStdString();
    f.Execute(708);
    constexpr int kDpi = 150;
    const QImage foglio = RenderPdf(QString::fromStdString(filePdf_), kDpi,
                                    cartella_.filePath(QString("scala-%1").arg(k.lunghezze)));
    ASSERT_FALSE(foglio.isNull());
    // The horizontal line of the cross is the longest dark run of any row.
    int piuLunga = 0;
    for (int y = 0; y < foglio.height(); ++y) {
      int prima = -1, ultima = -1;
      for (int x = 0; x < foglio.width(); ++x)
        if (qGray(foglio.pixel(x, y)) < 80) {
          if (prima < 0) prima = x;
          ultima = x;
        }
      if (prima >= 0) piuLunga = std::max(piuLunga, ultima - prima + 1);
    }
    const double cmCarta = piuLunga * 2.54 / kDpi;
    const double cmTerreno = 100 * k.metriPerUnita * 100;
    EXPECT_NEAR(cmTerreno / cmCarta, mostrata, 0.01 * mostrata);
    ScaricaAnteprima();
    statoFinestraAnteprima().ScalaStampa = 0.0f;
  }
  Progetto metri;
  ImpostaUnita(metri);
}

TEST_F(StampaTest, PrintedPageOfTheSection) {
  InstallaCatalogoFinto({});
  ASSERT_TRUE(stampanteCorrente().ImpostaOrientamento(2));
  SezionePiccola(progetto());
  FRM_ANTEPRIMA& f = Apri();
  filePdf_ = cartella_.filePath("sezione.pdf").toStdString();
  f.Execute(708);
  const QImage foglio =
      RenderPdf(QString::fromStdString(filePdf_), 100, cartella_.filePath("sezione"));
  ASSERT_FALSE(foglio.isNull());
  EXPECT_NE(PrimoScuro(foglio).colonna, -1);
  // Beside the other screenshots, for review.
  const QString dove = QFileInfo(SalvaScreenshot(f, "preview-before-print")).absolutePath();
  foglio.save(QDir(dove).filePath("preview-printed-page.png"));
}

TEST_F(StampaTest, AFailedFirstLayoutSaysSoOnce) {
  // A printer whose border leaves no printable area.
  DatiStampante d = StampanteFinta("Stretta");
  d.margineMm = 200;
  InstallaCatalogoFinto({d}, "Stretta");
  SezionePiccola(progetto());
  FRM_ANTEPRIMA& f = Apri();
  EXPECT_FALSE(f.Impaginata());
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  f.Execute(601);  // commands on a page not laid out do nothing and say nothing
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
}

}  // namespace
}  // namespace vardo
