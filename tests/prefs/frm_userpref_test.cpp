/*
 * Drives the options form UserPref through its accessors, its slots and simulated mouse clicks.
 * Functions installed by the tests answer in place of the file dialog, the colour dialog and the
 * web opener; tests that install one put back an empty one before they end, since it would
 * otherwise outlive them. Most tests build the form through Pannello, which sets language and
 * starting page before the form is shown, and find the open page with PaginaVisibile. Where
 * colours matter as painted, the tests grab the widget and read its pixels instead of asking the
 * palette.
 */
#include "prefs/frm_userpref.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/porta_utente.h"
#include "platform/dialoghi_file.h"
#include "platform/indirizzo_web.h"
#include "platform/scelta_colore.h"
#include "platform/utilita_qt.h"
#include "prefs/pagine_opzioni.h"
#include "versione.h"

namespace vardo {
namespace {

// The iterator walks the tree depth first, a parent before its children, so the keys come out in
// the order the rows are shown. Each item keeps its key in the user role of column 0.
std::vector<std::string> ChiaviAlbero(const UserPref& p) {
  std::vector<std::string> k;
  for (QTreeWidgetItemIterator it(p.TreeView1); *it; ++it)
    k.push_back((*it)->data(0, Qt::UserRole).toString().toStdString());
  return k;
}

// Tests isHidden rather than isVisible, so a page counts as open by its own flag even while the
// form itself is not on screen. The result is null after a click on a group node, which hides all
// the pages, so callers must allow for it.
QGroupBox* PaginaVisibile(const UserPref& p) {
  for (QGroupBox* g : p.pagine)
    if (!g->isHidden()) return g;
  return nullptr;
}

// As the options dialog sets it up.
struct Pannello {
  UserPref p;
  // Without a chiave the form opens on the "colori" page, as the tree test below expects.
  explicit Pannello(int lingua, const std::string& chiave = "") {
    p.HideUnit = true;
    p.Language(lingua);
    p.selezionanodokey(chiave);
  }
};

TEST(UserPref, NumberGettersReadEitherSeparatorAndLeadingNumbers) {
  UserPref p;
  // Reading stops at the first character that cannot belong to the number, so "3 cm" gives 3, and
  // a text with no leading number gives 0 rather than an error.
  const std::pair<const char*, double> casi[] = {
      {"2,5", 2.5}, {"2.5", 2.5}, {"3 cm", 3}, {"", 0}, {"abc", 0}};
  for (const auto& [testo, atteso] : casi) {
    p.Relaz_MargineSinistro(std::string(testo));
    EXPECT_DOUBLE_EQ(p.Relaz_MargineSinistro(), atteso) << testo;
  }
  // A margin is trimmed on its way into the box, unlike the DXF scale below.
  p.Relaz_MargineDestro(std::string("  4  "));
  EXPECT_EQ(p.TextMargine[3]->text(), "4");
  // The DXF scale and the grid step come back as typed, blanks and comma included. Turning them
  // into numbers is left to the code that stores the options, which accepts both separators.
  p.DXF_Scale(std::string(" 1.5 "));
  EXPECT_EQ(p.DXF_Scale(), " 1.5 ");
  p.Step_Grid(std::string("0,5"));
  EXPECT_EQ(p.Step_Grid(), "0,5");
}

TEST(UserPref, PropertiesThatIgnoreOrShareTheirField) {
  UserPref p;
  EXPECT_EQ(p.MeasureUnit(), 0);
  // 3 is not an accepted unit, so the call leaves the choice at 0, while 2 below is taken.
  p.MeasureUnit(3);
  EXPECT_EQ(p.MeasureUnit(), 0);
  p.MeasureUnit(2);
  EXPECT_EQ(p.MeasureUnit(), 2);

  // Colours keep red in the lowest byte: 0x0000FF is red and 0xFF0000 would be blue.
  p.LinecolorPrimary(0x0000FF);
  p.LinecolorSecondary(0x00FF00);  // the secondary colour is not enabled
  EXPECT_EQ(p.LinecolorSecondary(), 0);
  p.EnableColore2(true);
  // The colour is given again once enabled, so the check does not depend on whether the first
  // write was kept.
  p.LinecolorSecondary(0x00FF00);
  EXPECT_EQ(p.LinecolorSecondary(), 0x00FF00);

  p.TexturesDownloadLink("");
  EXPECT_TRUE(p.LabelDownLoadTextures->isHidden());
  EXPECT_TRUE(p.LabelDownLoadTextures->toolTip().isEmpty());

  // The number given here does not reach the text the getter returns.
  p.DimesTexture(60.0);
  EXPECT_EQ(p.DimesTexture(), "");

  // Both names work on one field, so a write through either is read back through the other.
  p.Societa_Logo(std::string("/a.bmp"));
  EXPECT_EQ(p.logo(), "/a.bmp");
  p.logo("/b.gif");
  EXPECT_EQ(p.Societa_Logo(), "/b.gif");
}

// A look applied to the whole form after it was built resets every palette: the heading must
// keep its blue under white text and each swatch its colour.
TEST(UserPref, HeadingAndSwatchesKeepTheirColoursUnderALookAppliedLater) {
  Pannello x(1);
  x.p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&x.p));
  std::vector<std::pair<QLabel*, QColor>> campioni;
  // Only swatches on the open page pass isVisible. Their colours are recorded before the palettes
  // are replaced, because they are the expected values further down.
  for (QLabel* l : x.p.findChildren<QLabel*>())
    if (l->objectName().startsWith("Picture2(") && l->isVisible())
      campioni.emplace_back(l, l->palette().color(QPalette::Window));
  // Without this floor, a changed object name would leave the list empty and the loop over the
  // swatches would pass without checking anything.
  ASSERT_GT(campioni.size(), 10u);
  const QColor testoTitolo = x.p.Label44->palette().color(QPalette::WindowText);
  // Overwrites the palette of every child, as a late restyling would; the events it queues must be
  // handled before the grabs.
  for (QWidget* w : x.p.findChildren<QWidget*>()) w->setPalette(QApplication::palette());
  QApplication::processEvents();
  const QImage titolo = x.p.Label44->grab().toImage();
  // The sample is taken three pixels from the right edge at mid height, away from the heading's
  // text, so it reads the background.
  EXPECT_EQ(QColor(titolo.pixel(titolo.width() - 3, titolo.height() / 2)),
            QColor(0x4d, 0x82, 0xb8));
  int testo = 0;
  // Counts exact matches with the text colour. Smoothed glyph edges blend with the blue and do not
  // match, hence a minimum of 10 instead of a fixed count.
  for (int y = 0; y < titolo.height(); ++y)
    for (int xx = 0; xx < titolo.width(); ++xx)
      testo += QColor(titolo.pixel(xx, y)) == testoTitolo ? 1 : 0;
  EXPECT_GT(testo, 10) << "the heading's text keeps its colour";
  for (const auto& [l, atteso] : campioni) {
    const QImage i = l->grab().toImage();
    EXPECT_EQ(QColor(i.pixel(i.width() / 2, i.height() / 2)), atteso)
        << l->objectName().toStdString();
  }
  SalvaScreenshot(x.p, "options-colours-restyled");
}

TEST(UserPref, TreeAndFirstPageAsTheDialogShowsThem) {
  Pannello x(1);
  x.p.backcolor(0x00FFFFFF);
  x.p.LinecolorPrimary(0x000000FF);
  x.p.show();
  // Pannello sets HideUnit, so the units page is missing from this list. Everything before "B0"
  // belongs to the first top-level item, which makes "B0" topLevelItem(1) below.
  EXPECT_EQ(
      ChiaviAlbero(x.p),
      (std::vector<std::string>{"A0", "U1", "colori", "retini", "grafica", "B0", "dxf", "relazione",
                                "I0", "Datisocieta", "SV0", "Salva", "WWW0", "www"}));
  EXPECT_EQ(x.p.TreeView1->currentItem()->data(0, Qt::UserRole).toString(), "colori");
  EXPECT_EQ(PaginaVisibile(x.p), x.p.pagine[0]);
  EXPECT_EQ(x.p.Label44->text(), "Opzioni");
  EXPECT_EQ(x.p.Combo1->count(), 2);
  // A second show rebuilds without duplicates.
  x.p.hide();
  x.p.show();
  EXPECT_EQ(ChiaviAlbero(x.p).size(), 14u);
  EXPECT_EQ(x.p.Combo1->count(), 2);
  SalvaScreenshot(x.p, "options-colours");

  // A group node hides every page.
  QTreeWidgetItem* b0 = x.p.TreeView1->topLevelItem(1);
  // Calls the slot directly instead of clicking the row, so the current item of the tree does not
  // take part.
  x.p.NodoCliccato(b0);
  EXPECT_EQ(PaginaVisibile(x.p), nullptr);
  EXPECT_EQ(x.p.Label44->text(), "  Uscite");
  // The second child of this group is "relazione", after "dxf", and its page is pagine[4].
  x.p.NodoCliccato(b0->child(1));
  EXPECT_EQ(PaginaVisibile(x.p), x.p.pagine[4]);
  // The top margin is moved away from its original value first; otherwise the 2.5 checked below
  // could not show that Command3 restored it.
  x.p.Relaz_MargineSuperiore(std::string("1"));
  x.p.Command3_Click();
  // The restored margin is written with the decimal separator of the current locale, so the
  // expected text is built from it: "2,5" or "2.5".
  const QChar sep = QLocale().decimalPoint().front();
  EXPECT_EQ(x.p.TextMargine[0]->text(), QString("2") + sep + "5");
  EXPECT_EQ(x.p.TextMargine[2]->text(), "2");
  EXPECT_EQ(x.p.Relaz_TablecolorHeading(), 0x00C0FFFF);
  EXPECT_EQ(x.p.Relaz_CenniTeorici(), 1);
  SalvaScreenshot(x.p, "options-report");
}

TEST(UserPref, OpenedOnTheTexturePageAndBrowsingItsFolders) {
  Pannello x(1, "retini");
  x.p.Path_Terrain_Rocks(std::string("/prima"));
  x.p.show();
  EXPECT_EQ(PaginaVisibile(x.p), x.p.pagine[1]);
  EXPECT_EQ(x.p.TreeView1->currentItem()->data(0, Qt::UserRole).toString(), "retini");
  // The folder is returned only to a request for a folder. A button that asked for a file would
  // get the empty answer and the check would fail.
  ImpostaRispostaDialogoFile([](const RichiestaDialogoFile& r) {
    return r.cartellaSola ? std::string("/scelta") : std::string();
  });
  x.p.cPath_Click(0);
  EXPECT_EQ(x.p.Path_Terrain_Incoerenti(), "/scelta");
  ImpostaRispostaDialogoFile([](const RichiestaDialogoFile&) { return std::string(); });
  // An empty answer stands for a cancel. Index 2 is the rocks box, filled with "/prima" before the
  // form was shown, and index 0 above is the cohesionless one.
  x.p.cPath_Click(2);
  EXPECT_EQ(x.p.Path_Terrain_Rocks(), "/prima");  // a cancelled browse leaves the box
  ImpostaRispostaDialogoFile({});
  SalvaScreenshot(x.p, "options-textures");
}

TEST(UserPref, LanguagesAndTheColourItems) {
  Pannello en(2);
  en.p.backcolor(0x00FFFFFF);
  en.p.show();
  EXPECT_EQ(en.p.Label44->text(), "Options");
  EXPECT_EQ(en.p.Combo1->itemText(0), "Window Colour");
  EXPECT_EQ(en.p.Command1->text(), "Restore Original Settings");
  SalvaScreenshot(en.p, "options-english");

  // Language 0 has no captions: the heading is blank and the combo has no items, yet the first
  // page still opens.
  Pannello nessuna(0);
  nessuna.p.show();
  EXPECT_EQ(nessuna.p.Label44->text(), "  ");
  EXPECT_EQ(nessuna.p.Combo1->count(), 0);
  EXPECT_EQ(PaginaVisibile(nessuna.p), nessuna.p.pagine[0]);

  // With the window item left out the first item is the primary line colour: a swatch recolours
  // the lines, not the background (swatch 2 keeps its system code).
  Pannello it(1);
  it.p.HideColoreSfondo(true);
  it.p.backcolor(0x00FFFFFF);
  it.p.show();
  EXPECT_EQ(it.p.Combo1->itemText(0), "Colore primario linee");
  it.p.CampioneCliccato(2);
  // System colour codes have the top bit set, so the value is compared as unsigned 32 bits.
  EXPECT_EQ(static_cast<uint32_t>(it.p.LinecolorPrimary()), 0x80000012u);
  EXPECT_EQ(it.p.backcolor(), 0x00FFFFFF);
  it.p.Command1_Click();
  EXPECT_EQ(static_cast<uint32_t>(it.p.backcolor()), 0x80000005u);
  EXPECT_EQ(static_cast<uint32_t>(it.p.LinecolorPrimary()), 0x80000007u);

  it.p.HideTolleranza(false);
  EXPECT_TRUE(it.p.TextTolleranza->isHidden());
}

// The colour drawn on the vertical cross line, outside the marker (a 16-pixel square centred in
// the preview, the line running two marker sizes above it).
QRgb ColoreLinee(const UserPref& p) {
  const QImage img = p.Picture1->grab().toImage();
  // The marker reaches 8 pixels above the centre, so 16 above is clear of it and still on the
  // line. The mask drops the alpha byte, which is why the expected values are masked as well.
  return img.pixel(img.width() / 2, img.height() / 2 - 16) & 0xFFFFFF;
}

TEST(UserPref, CrossLinesFollowTheLastColourGivenToThem) {
  Pannello x(1);
  x.p.EnableColore2(true);
  x.p.LinecolorPrimary(0x000000FF);    // red
  x.p.LinecolorSecondary(0x00FF0000);  // blue
  x.p.show();
  // The first item is the window colour: the lines keep the primary colour of the let.
  EXPECT_EQ(ColoreLinee(x.p), qRgb(255, 0, 0) & 0xFFFFFF);
  // With the second colour enabled the items are window, primary and secondary, at 0, 1 and 2.
  x.p.Combo1->setCurrentIndex(2);  // secondary: Shape2 in front, the lines take its colour
  EXPECT_EQ(ColoreLinee(x.p), qRgb(0, 0, 255) & 0xFFFFFF);
  x.p.LinecolorPrimary(0x0000FF00);  // the let colours the lines whatever is in front
  EXPECT_EQ(ColoreLinee(x.p), qRgb(0, 255, 0) & 0xFFFFFF);
  x.p.CampioneCliccato(15);  // white into the secondary marker and the lines
  EXPECT_EQ(x.p.LinecolorSecondary(), 0x00FFFFFF);
  EXPECT_EQ(ColoreLinee(x.p), qRgb(255, 255, 255) & 0xFFFFFF);
  x.p.Command1_Click();  // restores the lines too, Shape2 left alone
  EXPECT_EQ(x.p.LinecolorSecondary(), 0x00FFFFFF);
  // Componenti splits the original line colour into red, green and blue, so the expected pixel can
  // be built with qRgb.
  const ComponentiColore testo = Componenti(kLineeOriginali);
  EXPECT_EQ(ColoreLinee(x.p), qRgb(testo.r, testo.g, testo.b) & 0xFFFFFF);
  // The index is already 2, so setting it again would signal nothing. Qt emits activated only for
  // a choice made by the user, hence the emit by hand.
  emit x.p.Combo1->activated(2);  // choosing the secondary item again
  EXPECT_EQ(ColoreLinee(x.p), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST(UserPref, TableSwatchesAndUnitButtons) {
  Pannello x(1, "relazione");
  x.p.HideUnit = false;
  x.p.Relaz_TablecolorHeading(0x00C0FFFF);
  x.p.Relaz_TablecolorBack(0x00FFFFFF);
  x.p.show();
  std::vector<QColor> iniziali;
  std::optional<QColor> risposta = QColor(255, 0, 0);
  // Records the colour each dialog starts from and answers with risposta. It is captured by
  // reference, so the test can change the answer between clicks.
  ImpostaRispostaSceltaColore([&](QWidget*, const QColor& c) {
    iniziali.push_back(c);
    return risposta;
  });
  QTest::mouseClick(x.p.PictTableI, Qt::LeftButton);
  EXPECT_EQ(x.p.Relaz_TablecolorHeading(), 0x000000FF);
  risposta.reset();  // a cancel leaves the swatch
  QTest::mouseClick(x.p.PictTableB, Qt::LeftButton);
  EXPECT_EQ(x.p.Relaz_TablecolorBack(), 0x00FFFFFF);
  ImpostaRispostaSceltaColore({});
  // Each dialog must open on the swatch's present colour: 0x00C0FFFF has red FF, green FF and blue
  // C0, that is 255, 255, 192.
  EXPECT_EQ(iniziali, (std::vector<QColor>{QColor(255, 255, 192), QColor(255, 255, 255)}));

  // The button last clicked is switched on again by the next caption refresh.
  x.p.Option1[2]->click();
  x.p.MeasureUnit(1);
  EXPECT_EQ(x.p.MeasureUnit(), 1);
  // Option1[2] was the last button clicked, so the refresh turns unit 1 back into 2 even though
  // the setter was called later.
  x.p.Prep_User();
  EXPECT_EQ(x.p.MeasureUnit(), 2);
  EXPECT_EQ(x.p.Option1[2]->text(), "S.I.");

  // The hidden fields carry their values all the same.
  x.p.Societa_Email(std::string("a@b.it"));
  x.p.PathWebStorage("/web");
  EXPECT_EQ(x.p.Societa_Email(), "a@b.it");
  EXPECT_EQ(x.p.PathWebStorage(), "/web");
  EXPECT_TRUE(x.p.TextDs[7]->isHidden());
}

TEST(UserPref, FileButtonsPutTheDialogsAnswerIntoTheirField) {
  UserPref p;
  EXPECT_TRUE(p.cPath1->isHidden());
  EXPECT_TRUE(p.TextEditorTexture->isHidden());
  std::vector<std::string> filtri;
  std::string risposta = "/bin/editor.exe";
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    EXPECT_FALSE(r.cartellaSola);
    filtri.push_back(r.filtro);
    return risposta;
  });
  p.cPath1_Click();
  EXPECT_EQ(p.Path_EditorTexture(), "/bin/editor.exe");
  risposta = "/img/logo.gif";
  p.cmdImage->click();
  p.PushButton1->click();
  EXPECT_EQ(p.logo(), "/img/logo.gif");
  EXPECT_EQ(p.Autorizzazionelogo(), "/img/logo.gif");
  // This differs from the folder browse of cPath_Click, where a cancel keeps the old path. The
  // authorisation logo is a separate field and must survive.
  risposta.clear();  // a cancel empties the field
  p.cmdImage->click();
  EXPECT_EQ(p.logo(), "");
  EXPECT_EQ(p.Autorizzazionelogo(), "/img/logo.gif");
  ImpostaRispostaDialogoFile({});
  const std::string immagini = "Image(*.jpg,*.bmp,*.gif)|*.jpg;*.bmp;*.gif";
  // One entry for each dialog in order: the editor, the two logo buttons, then the cancelled
  // second click on cmdImage, which asks with the same filter.
  EXPECT_EQ(filtri,
            (std::vector<std::string>{"File EXE (*.exe)|*.exe", immagini, immagini, immagini}));
  EXPECT_EQ(p.cmdImage->toolTip(), "Apri Immagine Bitmap");
}

TEST(UserPref, DownloadLabelOpensOnlyAnHttpsLink) {
  std::vector<QUrl> aperti;
  // Records the address instead of starting a browser; true reports that it was opened.
  ImpostaApriIndirizzoWeb([&](const QUrl& u) {
    aperti.push_back(u);
    return true;
  });
  Pannello x(1, "retini");
  x.p.show();
  QLabel* l = x.p.LabelDownLoadTextures;
  QTest::mouseClick(l, Qt::LeftButton);  // hidden and without a link: nothing opens
  x.p.TexturesDownloadLink("https://example.org/Texture.msi");
  EXPECT_TRUE(l->isVisible());
  EXPECT_EQ(l->toolTip(), "https://example.org/Texture.msi");
  QTest::mouseClick(l, Qt::LeftButton);
  ASSERT_EQ(aperti.size(), 1u);
  EXPECT_EQ(aperti[0], QUrl("https://example.org/Texture.msi"));
  x.p.TexturesDownloadLink("");  // an empty text keeps the link
  EXPECT_EQ(l->toolTip(), "https://example.org/Texture.msi");
  x.p.TexturesDownloadLink("file:///bin/sh");
  QTest::mouseClick(l, Qt::LeftButton);
  // The count is still 1, so the click on the file link was refused. The refusal happens at the
  // click, not when the link is set.
  EXPECT_EQ(aperti.size(), 1u);
  ImpostaApriIndirizzoWeb(nullptr);
}

TEST(UserPref, AboutTellsTheProgramAndItsVersion) {
  // Collects the message raised by ShowAbout, so it must exist before that call.
  RisponditoreTest r;
  UserPref p;
  p.ShowAbout();
  EXPECT_EQ(p.Version(), std::to_string(kVersioneMaggiore) + " " + std::to_string(kVersioneMinore));
  ASSERT_EQ(r.messaggi.size(), 1u);
  EXPECT_EQ(r.messaggi[0], TitoloProgramma() + " " + p.Version());
}

// Every page in Italian and English: its controls fit the page's given size, the page fits the
// panel, and no page shows a caption that is still empty.
TEST(UserPref, EveryPageFitsInBothLanguages) {
  for (const auto& [lingua, nome] : {std::pair{1, "it"}, std::pair{2, "en"}}) {
    Pannello x(lingua);
    x.p.HideUnit = false;  // the units page too
    x.p.show();
    for (QTreeWidgetItemIterator it(x.p.TreeView1); *it; ++it) {
      const QString chiave = (*it)->data(0, Qt::UserRole).toString();
      // Selecting the item does not stand in for a click, so the slot is called as well to switch
      // the page.
      x.p.TreeView1->setCurrentItem(*it);
      x.p.NodoCliccato(*it);
      QGroupBox* g = PaginaVisibile(x.p);
      // Group nodes show no page and have nothing to measure.
      if (g == nullptr) continue;
      SCOPED_TRACE((nome + QString(" ") + chiave).toStdString());
      if (g->layout()) {
        // If the layout needs more than the page's given size, controls are clipped or squeezed,
        // which depends on the length of the captions in each language.
        const QSize serve = g->layout()->minimumSize();
        EXPECT_LE(serve.width(), g->width());
        EXPECT_LE(serve.height(), g->height());
      }
      EXPECT_LE(g->geometry().bottom(), x.p.height());
      EXPECT_LE(g->geometry().right(), x.p.width());
      // isVisibleTo(g) leaves out buttons hidden within the page. A button with an icon may go
      // without text.
      for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(g) && b->icon().isNull()) {
          EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
        }
      SalvaScreenshot(x.p, QString("options-%1-%2").arg(nome, chiave));
    }
  }
}

}  // namespace
}  // namespace vardo
