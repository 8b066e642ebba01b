// The four property dialogs of the drawing objects, driven through their controls.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/dialoghi_file.h"
#include "platform/traduzione.h"
#include "render/frm_font.h"
#include "render/frm_linepr.h"
#include "render/frm_pcircle.h"
#include "render/frm_proppol.h"
#include "render/frm_text.h"
#include "render/proprieta_oggetti.h"

namespace vardo {
namespace {

const std::string kMattoni = std::string(VARDO_TEST_DATA) + "/mattoni.bmp";

// Vertices are appended in the order given; GetVert counts them from 1.
cObj Oggetto(const std::string& tipo, std::initializer_list<std::pair<double, double>> vertici) {
  cObj o;
  o.ClassType = tipo;
  for (auto [x, y] : vertici) o.AddVert(x, y);
  return o;
}

// Types over the old content as a user would. The dialogs tell typed fields from merely shown
// ones, so setText would not exercise the same path.
void Scrivi(QLineEdit* campo, const QString& testo) {
  campo->selectAll();
  QTest::keyClicks(campo, testo);
}

// Starts each test with Italian texts and fixed units. TearDown clears the colour and file stubs,
// the shared font chooser, the locale and the language, none of which belong to a single dialog.
class ObjectDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    int32_t l = 11, p = 1, s = 8, f = 16;
    ImpostaUnita(l, p, s, f);
  }
  void TearDown() override {
    ImpostaSceltaColoreOggetti({});
    ImpostaRispostaDialogoFile({});
    FRM_FONT::ImpostaSceltaColore({});
    ScaricaFormFont();
    QLocale::setDefault(QLocale::c());
    CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3);
  }
  // Receives the messages the dialogs raise, so a refusal can be checked without a message box on
  // screen.
  RisponditoreTest porta_;
};

TEST_F(ObjectDialogs, TextDialogRefusesBracesAndFillsInHeightAndFont) {
  cObj o;
  o.ClassType = "TEXT";
  o.Text = "riga uno\r\nriga due";
  o.Fontname = "Arial";
  o.FontSize = 0.5f;
  o.Color = RGB(10, 20, 30);
  FRM_Text d;
  // The dialog writes back into this object on OK, so the object must outlive the dialog.
  d.SetObj(o);
  // The object separates lines with CR LF and the editor with LF alone; loading and storing
  // convert between the two.
  EXPECT_EQ(d.Text1->toPlainText(), "riga uno\nriga due");
  EXPECT_EQ(d.lblFont->text(), "Arial");
  EXPECT_EQ(d.lblFontsize->text(), "0.5");

  // A brace makes OK show one message and leave both the dialog open and the object unchanged.
  d.Text1->setPlainText("con {graffe}");
  d.CmdOk->click();
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_EQ(porta_.messaggi[0], kTestoParentesiVietate);
  EXPECT_EQ(o.Text, "riga uno\r\nriga due");
  EXPECT_NE(d.result(), QDialog::Accepted);

  // Colour dialog cancelled: the colour stays; then one chosen.
  ImpostaSceltaColoreOggetti([](QWidget*, const QColor&) { return std::optional<QColor>(); });
  d.cColore->click();
  EXPECT_EQ(d.ColoreTesto(), RGB(10, 20, 30));
  ImpostaSceltaColoreOggetti(
      [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(200, 0, 0)); });
  d.cColore->click();

  d.Text1->setPlainText("senza graffe\nseconda");
  // Both fields are repaired without a message: a height of 0 becomes 0.4 and an empty font name
  // becomes Tahoma.
  d.lblFontsize->setText("0");
  d.lblFont->setText("");
  d.CmdOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(o.Text, "senza graffe\r\nseconda");
  EXPECT_EQ(o.FontSize, 0.4f);
  EXPECT_EQ(o.Fontname, "Tahoma");
  EXPECT_EQ(o.Color, RGB(200, 0, 0));
  // Still the single message from the refused attempt, so the accepted OK raised none.
  EXPECT_EQ(porta_.messaggi.size(), 1u);

  // Any text is read as a number: one that is not becomes 0, then 0.4.
  FRM_Text e;
  e.SetObj(o);
  e.lblFontsize->setText("abc");
  e.CmdOk->click();
  EXPECT_EQ(o.FontSize, 0.4f);
}

TEST_F(ObjectDialogs, TextDialogFontButtonTakesTheChoiceUnlessTheNameIsEmpty) {
  cObj o;
  o.ClassType = "TEXT";
  o.Fontname = "Arial";
  o.FontSize = 0.5f;
  FRM_Text d;
  d.SetObj(o);
  // The font button runs the chooser modally and does not return until it closes, so the answer is
  // queued before the click. Its empty name must leave both labels as they were.
  QTimer::singleShot(0, [] {
    FRM_FONT& f = FormFont();
    f.CMBFONT->setEditText("");
    f.CmdOk->click();
  });
  d.cFont->click();
  EXPECT_EQ(d.lblFont->text(), "Arial");
  EXPECT_EQ(d.lblFontsize->text(), "0.5");

  QTimer::singleShot(0, [] {
    FRM_FONT& f = FormFont();
    f.CMBFONT->setEditText("Tahoma");
    f.Cmbsize->setEditText("1.6");
    f.ImpostaColore(QColor(0, 0, 200));
    f.CmdOk->click();
  });
  d.cFont->click();
  EXPECT_EQ(d.lblFont->text(), "Tahoma");
  EXPECT_EQ(d.lblFontsize->text(), "1.6");
  EXPECT_EQ(d.ColoreTesto(), RGB(0, 0, 200));
  // The choice reaches only the dialog's labels at this point.
  EXPECT_EQ(o.Fontname, "Arial");  // nothing stored before OK
  d.CmdOk->click();
  EXPECT_EQ(o.Fontname, "Tahoma");
  EXPECT_EQ(o.FontSize, 1.6f);
}

TEST_F(ObjectDialogs, LineDialogWidthArrowsConstraintAndVertices) {
  struct Caso {
    const char* larghezza;
    int32_t atteso;
  } casi[] = {{"2,5", 2}, {"2.5", 2}, {"3.5", 4}, {"0", 7}, {"abc", 7}};
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A width of 0 or a text that is
  // no number keeps the object's 7.
  for (const Caso& c : casi) {
    cObj o = Oggetto("LINE", {{1.23456, 2}, {3, 4}});
    o.DrawWidth = 7;
    FRM_LinePr d;
    d.SetObj(o);
    Scrivi(d.Text3, c.larghezza);
    d.CmdOk->click();
    EXPECT_EQ(o.DrawWidth, c.atteso) << c.larghezza;
  }

  cObj o = Oggetto("LINE", {{1.23456, 2}, {3, 4}, {5, 6}});
  // The arrow value adds 1 for the start and 2 for the end. So 2 checks the end only, checking the
  // start as well stores 3, and clearing both stores 0.
  o.ArrowPos = 2;
  o.DrawStyle = 3;
  FRM_LinePr d;
  d.SetObj(o);
  EXPECT_FALSE(d.ArrowStart->isChecked());
  EXPECT_TRUE(d.ArrowEnd->isChecked());
  EXPECT_EQ(d.Combo1->currentIndex(), 3);
  // Coordinates show with four decimals. The rounded 1.2346 must not replace the stored 1.23456
  // unless the user types in the field.
  EXPECT_EQ(d.Text1->text(), "1.2346");
  EXPECT_EQ(d.hv->minimum(), 1);
  EXPECT_EQ(d.hv->maximum(), 3);
  // The scroll bar picks the vertex by its one-based number; what is typed next belongs to vertex
  // 2.
  d.hv->setValue(2);
  EXPECT_EQ(d.Indice->text(), "2");
  Scrivi(d.Text2, "-4,75");
  d.ArrowStart->setChecked(true);
  d.ChkVincoli->setChecked(true);
  d.Combo2->setCurrentIndex(1);
  d.CmdOk->click();
  EXPECT_EQ(o.ArrowPos, 3);
  // For a line the constraint check box is kept in the Text member: "V" when set, empty when
  // cleared.
  EXPECT_EQ(o.Text, "V");
  EXPECT_EQ(o.LineMode, 1);
  double x = 0, y = 0;
  o.GetVert(1, x, y);
  EXPECT_EQ(x, 1.23456);  // shown, not typed: kept exactly
  o.GetVert(2, x, y);
  // Only the y of vertex 2 was typed; its x stays at 3.
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -4.75);

  FRM_LinePr e;
  e.SetObj(o);
  e.ArrowStart->setChecked(false);
  e.ArrowEnd->setChecked(false);
  e.ChkVincoli->setChecked(false);
  e.CmdOk->click();
  EXPECT_EQ(o.ArrowPos, 0);
  EXPECT_EQ(o.Text, "");
}

TEST_F(ObjectDialogs, PolygonDialogLeavesTheObjectAloneUntilOk) {
  struct Caso {
    double materiale;
    bool ok;
    const char* campo;
    float atteso;
  } casi[] = {{0, false, "0", 8}, {0, true, "0", 0}, {1, false, "8", 8}, {1, true, "8", 8}};
  // The material flag, kept in Height, decides what the weight field shows. With 0 it shows 0 in
  // place of the stored 8, and OK then stores that 0, while Cancel keeps the 8. With 1 the 8 is
  // shown and survives either way.
  for (const Caso& c : casi) {
    cObj o = Oggetto("POLY", {{1.23456, 0}, {10, 0}, {10, 10}});
    o.FontSize = 8;
    o.Height = c.materiale;
    FRM_PropPol d;
    d.SetObj(o);
    // Loading must not write: the field may already show 0 while the object still holds 8.
    EXPECT_EQ(o.FontSize, 8.0f);
    EXPECT_EQ(d.TxtPeso->text(), c.campo);
    EXPECT_EQ(d.ChkMater->isChecked(), c.materiale == 1);
    (c.ok ? d.CmdOk : d.CmdAnnulla)->click();
    EXPECT_EQ(o.FontSize, c.atteso) << c.materiale << c.ok;
    EXPECT_EQ(o.Height, c.materiale);
  }

  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  cObj o = Oggetto("POLY", {{1.23456, 0}, {10, 0}, {10, 10}});
  o.Color = RGB(1, 2, 3);
  FRM_PropPol d;
  d.SetObj(o);
  // This dialog shows two decimals, so a write-back of the shown text would turn 1.23456 into
  // 1.23.
  EXPECT_EQ(d.Text1->text(), "1,23");
  EXPECT_TRUE(d.FillNone->isChecked());
  // Walks over the vertices without typing, ending on 2. Leaving vertex 1 twice must not store its
  // rounded text.
  d.hv->setValue(3);
  d.hv->setValue(1);
  d.hv->setValue(2);
  Scrivi(d.Text1, "12,345");
  // Image fill is chosen without an image, so OK stores mode 10 together with an empty path.
  d.FillBmp->setChecked(true);
  ImpostaSceltaColoreOggetti([](QWidget*, const QColor&) { return std::optional<QColor>(); });
  d.Command3_0->click();
  d.CmdOk->click();
  double x = 0, y = 0;
  o.GetVert(1, x, y);
  EXPECT_EQ(x, 1.23456);
  o.GetVert(2, x, y);
  EXPECT_EQ(x, 12.345);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(o.LineMode, 10);
  EXPECT_EQ(o.bitmap, "");
  EXPECT_EQ(o.Color, RGB(1, 2, 3));

  // The preview opens the file dialog with its filter and keeps the path chosen.
  std::string filtro;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    filtro = r.filtro;
    return kMattoni;
  });
  FRM_PropPol e;
  e.SetObj(o);
  // Mode 10 without an image path reopens with FillCol checked, not FillBmp, so the image fill has
  // to be chosen again before OK.
  EXPECT_TRUE(e.FillBmp->isChecked() == false && e.FillCol->isChecked());
  e.Image1->click();
  EXPECT_EQ(filtro, "Files|*.jpg;*.bmp;*.gif");
  EXPECT_EQ(e.PercorsoImmagine(), kMattoni);
  EXPECT_FALSE(e.Image1->icon().isNull());
  // The chosen path stays in the dialog until OK.
  EXPECT_EQ(o.bitmap, "");
  e.FillBmp->setChecked(true);
  e.CmdOk->click();
  EXPECT_EQ(o.bitmap, kMattoni);
}

TEST_F(ObjectDialogs, CircleDialogRefusesARadiusThatIsNotPositive) {
  // Each of the three inputs is refused with one message, which makes the three counted after the
  // loop.
  for (const char* raggio : {"-2", "0", "abc"}) {
    cObj o = Oggetto("CIRCLE", {{1, 2}});
    o.Width = 3;
    FRM_PCircle d;
    d.SetObj(o);
    EXPECT_EQ(d.Text1[0]->text(), "3.0000");
    Scrivi(d.Text1[0], raggio);
    // Text1 holds the radius, the centre's x and y, and the line width, in that order. The valid 9
    // typed for x must not be stored when the radius is refused.
    Scrivi(d.Text1[1], "9");
    d.CmdOk->click();
    EXPECT_NE(d.result(), QDialog::Accepted) << raggio;
    EXPECT_EQ(o.Width, 3) << raggio;
    double x = 0, y = 0;
    o.GetVert(1, x, y);
    EXPECT_EQ(x, 1) << raggio;
  }
  EXPECT_EQ(porta_.messaggi.size(), 3u);

  struct Caso {
    const char* larghezza;
    int32_t atteso;
  } casi[] = {{"-3", 1}, {"2.5", 2}, {"abc", 1}, {"4", 4}};
  // Unlike the line dialog, an unusable width does not keep the old value: -3 and "abc" both
  // become 1. 2.5 goes to the even 2.
  for (const Caso& c : casi) {
    cObj o = Oggetto("CIRCLE", {{1, 2}});
    o.Width = 3;
    FRM_PCircle d;
    d.SetObj(o);
    Scrivi(d.Text1[0], "2,5");
    Scrivi(d.Text1[2], "-7.5");
    Scrivi(d.Text1[3], c.larghezza);
    d.CmdOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(o.Width, 2.5);
    EXPECT_EQ(o.DrawWidth, c.atteso) << c.larghezza;
    double x = 0, y = 0;
    o.GetVert(1, x, y);
    EXPECT_EQ(y, -7.5);
  }
}

// Every control that carries a text id shows that id's text of the loaded table, never empty.
void VerificaDidascalie(QWidget& w, const char* lingua) {
  for (QWidget* c : w.findChildren<QWidget*>()) {
    const QVariant id = c->property(kProprietaIdTesto);
    // Controls without a text id, such as the input fields, are outside this check.
    if (!id.isValid()) continue;
    const QString atteso = QString::fromStdString(TestoLingua(id.toInt(), ""));
    EXPECT_FALSE(atteso.isEmpty()) << lingua << " id " << id.toInt();
    QString testo;
    // Buttons, labels and group boxes each keep their caption in a different property. A control
    // of another type carrying an id would leave testo empty and fail the comparison.
    if (auto* b = qobject_cast<QAbstractButton*>(c))
      testo = b->text();
    else if (auto* l = qobject_cast<QLabel*>(c))
      testo = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c))
      testo = g->title();
    EXPECT_EQ(testo, atteso) << lingua << " id " << id.toInt();
  }
  // The dialog's own id gives its title. The ampersand marks a shortcut key in a caption and is
  // removed here because a title must not show it.
  const QString titolo =
      QString::fromStdString(TestoLingua(w.property(kProprietaIdTesto).toInt(), "")).remove('&');
  EXPECT_FALSE(titolo.isEmpty()) << lingua;
  EXPECT_EQ(w.windowTitle(), titolo) << lingua;
}

TEST_F(ObjectDialogs, CaptionsInBothLanguagesAndScreenshots) {
  for (const char* lingua : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = std::string(lingua) == "EN" ? "" : "-it";
    // The locale goes with the language, so the Italian pictures show decimal commas.
    QLocale::setDefault(std::string(lingua) == "EN" ? QLocale::c()
                                                    : QLocale(QLocale::Italian, QLocale::Italy));
    cObj testo;
    testo.ClassType = "TEXT";
    testo.Text = "Slope stability section\r\nA second line";
    testo.Fontname = "DejaVu Sans";
    testo.FontSize = 0.6f;
    testo.Color = RGB(0, 0, 160);
    FRM_Text t;
    t.SetObj(testo);
    VerificaDidascalie(t, lingua);
    SalvaScreenshot(t, "dialog-text" + suffisso);

    cObj linea = Oggetto("LINE", {{12.5, 30.25}, {40, 31}});
    linea.Color = RGB(200, 0, 0);
    linea.DrawWidth = 2;
    linea.Text = "V";
    FRM_LinePr l;
    l.SetObj(linea);
    VerificaDidascalie(l, lingua);
    // The fallback "x" would appear as the expected text if the table lacked the id, so an empty
    // first entry cannot pass unnoticed.
    EXPECT_EQ(l.Combo1->itemText(0).toStdString(), TestoLingua(1007, "x"));
    EXPECT_EQ(l.Combo2->itemText(0).toStdString(), TestoLingua(31021, "x"));
    SalvaScreenshot(l, "dialog-line" + suffisso);

    cObj poligono = Oggetto("POLY", {{0, 0}, {20.5, 0}, {20.5, 8}});
    // With the material flag at 1 the weight field shows 1900 and not 0.
    poligono.Height = 1;
    poligono.FontSize = 1900;
    poligono.Xpos = 0.1;
    poligono.Ypos = 28;
    poligono.LineMode = 10;
    poligono.bitmap = kMattoni;
    poligono.FillColor = RGB(190, 240, 190);
    FRM_PropPol p;
    p.SetObj(poligono);
    VerificaDidascalie(p, lingua);
    EXPECT_FALSE(p.Txtinfo->text().isEmpty());
    // The weight caption has no fixed text: it follows the units set in SetUp, and the surrounding
    // blanks are dropped.
    EXPECT_EQ(p.LblPeso->text(), QString::fromStdString(EtichettaPesi()).trimmed());
    EXPECT_FALSE(p.LblPeso->text().isEmpty());
    SalvaScreenshot(p, "dialog-polygon" + suffisso);

    cObj cerchio = Oggetto("CIRCLE", {{25, 12.5}});
    cerchio.Width = 4;
    cerchio.Color = RGB(0, 0, 200);
    FRM_PCircle c;
    c.SetObj(cerchio);
    VerificaDidascalie(c, lingua);
    SalvaScreenshot(c, "dialog-circle" + suffisso);
  }
}

}  // namespace
}  // namespace vardo
