// The ribbon as it looks: every tab laid out at the window sizes users have, nothing cut or
// overlapping, groups folding when the window is narrow, and a real icon on every command.
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/icone_comandi.h"
#include "shell/id_comandi.h"
#include "shell/mdiform1.h"
#include "shell/ribbon_tabelle.h"
#include "shell/stili_interfaccia.h"

namespace vardo {
namespace {

// Shows the real main window in a chosen language and size and checks its ribbon: geometry,
// folding, icons and the legibility of a combo's list. Layout tests call Mostra, which loads the
// language and shows the form, then Seleziona, which brings a tab forward; PezziDelTab turns that
// tab into rectangles and Tagliato measures the texts in them. The icon tests open no form and
// mostly take their ids from IdConIcona. Settings, project, shell state, language table and icon
// folder outlive a single test, so SetUp and TearDown between them replace, reset or clear these.
class RibbonLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test mode moves Qt's writable standard locations to separate folders, so a run leaves the
    // user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    progetto() = Progetto{};
    statoShell() = StatoShell{};
  }
  void TearDown() override {
    // The installed store is a member of this fixture, so the previous pointer has to go back
    // before the fixture is destroyed. The icon folder is cleared too, since one test points it at
    // a temporary directory.
    ImpostaCartellaIcone({});
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }
  // The language table goes in before the form loads, and the size is set before the window is
  // first shown. A failed ASSERT leaves only this helper, not the test that called it.
  void Mostra(MDIForm1& w, const char* lingua, int larghezza, int altezza) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    w.MDIForm_Load();
    w.resize(larghezza, altezza);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
  }
  // The second round of events handles what the first one posted while it ran, so rectangles are
  // read after the layout has settled.
  static void Seleziona(MDIForm1& w, RibbonTab& tab) {
    tab.SetSelected(true);
    QApplication::processEvents();
    QApplication::processEvents();
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
};

// What is on screen in a tab: each shown control of each open group and each folded group's
// button, in page coordinates.
struct Pezzo {
  // The word "folded" in the name is also data: the layout test searches for it to count folded
  // groups.
  std::string nome;
  QRect r;
  QWidget* w;
};

// A folded group yields one piece, its button, because its controls are not laid out on the page.
// An open group yields one piece for each control not hidden, and an invisible group yields none.
std::vector<Pezzo> PezziDelTab(RibbonTab& tab) {
  std::vector<Pezzo> pezzi;
  for (int g = 0; g < tab.GroupCount(); ++g) {
    RibbonGroup& gruppo = *tab.Group(g);
    if (!gruppo.Visible()) continue;
    const std::string dove = "group " + std::to_string(gruppo.Id());
    if (gruppo.Collapsed()) {
      QWidget* b = gruppo.CollapsedButton();
      // geometry() is relative to the button's parent, so it gives page coordinates only while
      // that parent is the page itself.
      pezzi.push_back({dove + " folded", b->geometry(), b});
      continue;
    }
    const std::vector<QWidget*> ws = gruppo.ControlWidgets();
    for (int i = 0; i < gruppo.Controls().Count(); ++i) {
      // ControlWidgets() must run parallel to Controls(): the same index gives the widget here and
      // the id in the name below.
      QWidget* w = ws[static_cast<size_t>(i)];
      if (w->isHidden()) continue;
      // mapTo needs the page to be an ancestor of the widget. It adds up the offsets between them:
      // a control at x 10 in a group at x 200 comes out at 210.
      const QRect r(w->mapTo(tab.Page(), QPoint(0, 0)), w->size());
      pezzi.push_back({dove + " control " + std::to_string(gruppo.Controls().At(i)->Id()), r, w});
    }
  }
  return pezzi;
}

// A text shown narrower or lower than it needs is cut or elided.
bool Tagliato(QWidget* w) {
  std::vector<QWidget*> tutti = {w};
  for (QWidget* c : w->findChildren<QWidget*>()) tutti.push_back(c);
  for (QWidget* c : tutti) {
    // Only buttons and labels are measured, at any depth, including w itself. Other widgets, such
    // as a combo box, are passed over and just their button or label children count.
    if (c->isHidden() || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c))) continue;
    // A size fixed by the program is the one it chose.
    const QSize voluta = c->sizeHint();
    // Equal minimum and maximum mean a fixed size, which is exempt on that axis only. With a hint
    // of 72, a free width of 60 counts as cut, while a width fixed at 60 does not.
    const bool larghezzaFissa = c->minimumWidth() == c->maximumWidth();
    const bool altezzaFissa = c->minimumHeight() == c->maximumHeight();
    if ((!larghezzaFissa && c->width() < voluta.width()) ||
        (!altezzaFissa && c->height() < voluta.height()))
      return true;
  }
  return false;
}

struct Dimensione {
  const char* lingua;
  int larghezza, altezza;
};

TEST_F(RibbonLook, NoTabOverlapsCutsOrClipsAControlAtTheUsualWindowSizes) {
  for (const Dimensione& d : {Dimensione{"EN", 1256, 800}, Dimensione{"EN", 1600, 1000},
                              Dimensione{"IT", 1256, 800}, Dimensione{"IT", 1600, 1000}}) {
    SCOPED_TRACE(std::string(d.lingua) + " " + std::to_string(d.larghezza));
    // A new window for each size, so no folding or selection carries over from the one before.
    MDIForm1 w;
    Mostra(w, d.lingua, d.larghezza, d.altezza);
    Ribbon& r = w.Ribbonbar();
    for (int t = 0; t < r.TabCount(); ++t) {
      RibbonTab& tab = *r.Tab(t);
      SCOPED_TRACE("tab " + std::to_string(tab.Id()));
      Seleziona(w, tab);
      const QRect pagina(QPoint(0, 0), tab.Page()->size());
      // The page must span the window to within 4 pixels, for example at least 1252 of 1256;
      // otherwise the checks below would measure some other width.
      ASSERT_GE(pagina.width(), d.larghezza - 4);
      const std::vector<Pezzo> pezzi = PezziDelTab(tab);
      int piegati = 0;
      for (size_t i = 0; i < pezzi.size(); ++i) {
        const Pezzo& a = pezzi[i];
        if (a.nome.find("folded") != std::string::npos) ++piegati;
        EXPECT_TRUE(pagina.contains(a.r)) << a.nome << " leaves the tab";
        EXPECT_FALSE(Tagliato(a.w)) << a.nome << " is cut";
        // Starting at i + 1 compares each pair once. Neighbours that merely touch pass: a piece at
        // x 0 of width 10 covers 0 to 9, so one starting at 10 does not intersect it.
        for (size_t j = i + 1; j < pezzi.size(); ++j)
          EXPECT_FALSE(a.r.intersects(pezzi[j].r)) << a.nome << " overlaps " << pezzi[j].nome;
      }
      // At the large size every group stands open.
      if (d.larghezza >= 1600) {
        EXPECT_EQ(piegati, 0);
      }
      SalvaScreenshot(w, QString("ribbon-%1-%2-%3")
                             .arg(d.lingua)
                             .arg(d.larghezza)
                             .arg(QString::fromStdString(tab.Caption()).left(12)));
    }
  }
}

TEST_F(RibbonLook, ANarrowWindowFoldsGroupsFromTheRightIntoPopUps) {
  MDIForm1 w;
  Mostra(w, "EN", 900, 600);
  RibbonTab& calcolo = *w.Ribbonbar().FindTab(278);
  Seleziona(w, calcolo);
  std::vector<bool> piegati;
  for (int g = 0; g < calcolo.GroupCount(); ++g) piegati.push_back(calcolo.Group(g)->Collapsed());
  // The rest of the test opens the last group's pop-up, so it stops here if that group is not
  // folded.
  ASSERT_TRUE(piegati.back());
  EXPECT_FALSE(piegati.front());
  // Folding runs from the right: no open group stands after a folded one.
  for (size_t i = 1; i < piegati.size(); ++i) {
    // Open, open, folded, folded passes; folded, open fails at index 1.
    if (piegati[i - 1]) {
      EXPECT_TRUE(piegati[i]) << i;
    }
  }
  for (const Pezzo& p : PezziDelTab(calcolo))
    EXPECT_TRUE(QRect(QPoint(0, 0), calcolo.Page()->size()).contains(p.r)) << p.nome;
  SalvaScreenshot(w, "ribbon-EN-900-folded");

  // The folded group opens whole, its controls working as in the open tab.
  RibbonGroup& ultimo = *calcolo.Group(calcolo.GroupCount() - 1);
  auto* bottone = qobject_cast<QToolButton*>(ultimo.CollapsedButton());
  ASSERT_NE(bottone, nullptr);
  // Comparing only the first four bytes of the caption leaves the button free to shorten or wrap
  // the rest.
  EXPECT_NE(bottone->text().toStdString().find(ultimo.Caption().substr(0, 4)), std::string::npos);
  EXPECT_FALSE(bottone->icon().isNull());
  std::vector<int> eseguiti;
  w.DoAction_Excute = [&eseguiti](RibbonControl& c) { eseguiti.push_back(c.Id()); };
  QTest::mouseClick(bottone, Qt::LeftButton);
  QWidget* gruppo = ultimo.Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(gruppo->window()));
  EXPECT_TRUE(gruppo->isVisible());
  auto* primo = qobject_cast<QToolButton*>(ultimo.ControlWidgets().front());
  ASSERT_NE(primo, nullptr);
  // A disabled button ignores the simulated click, so it is enabled by hand, whatever state the
  // project gave the command.
  primo->setEnabled(true);
  QTest::mouseClick(primo, Qt::LeftButton);
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0], ultimo.Controls().At(0)->Id());
  EXPECT_FALSE(gruppo->window()->isVisible());  // closed by the command, as a menu is

  // Wide again, the group stands open in the tab.
  w.resize(1600, 1000);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(ultimo.Collapsed());
  // Folding lends the group's widget to the pop-up; unfolding has to make the page its parent
  // again.
  EXPECT_EQ(ultimo.Widget()->parentWidget(), calcolo.Page());
}

// Every id the tables show with an icon, with the sizes they give it.
std::vector<std::pair<int32_t, Icone>> IdConIcona() {
  // The set drops ids that appear in several tables and keeps them in ascending order, so each is
  // tested and drawn once.
  std::set<int32_t> ids;
  auto raccogli = [&ids](const std::vector<RigaComando>& righe) {
    for (const RigaComando& r : righe)
      if (r.icone != Icone::Nessuna) ids.insert(r.id);
  };
  raccogli(TabellaMenuSistema());
  raccogli(TabellaAccessoRapido());
  raccogli(TabellaMenuOpzioni());
  for (const TabellaTab& t : TabelleTab())
    for (const TabellaGruppo& g : t.gruppi) raccogli(g.righe);
  std::vector<std::pair<int32_t, Icone>> v;
  for (int32_t id : ids) v.emplace_back(id, IconeComando(id));
  return v;
}

TEST_F(RibbonLook, EveryCommandWithAnIconHasARealOneFromTheThemeOrOurDrawings) {
  ImpostaCartellaIcone(std::filesystem::path(VARDO_DATA_DIR) / "icons");
  const auto ids = IdConIcona();
  ASSERT_FALSE(ids.empty());
  for (const auto& [id, icone] : ids) {
    SCOPED_TRACE(id);
    const NomeIcona n = NomeIconaComando(id);
    ASSERT_NE(n.nome, nullptr) << "no icon named";
    for (int dim : {16, 32}) {
      // Tells whether this size is declared: I16 expects an image at 16 and none at 32, I16e32
      // expects both. An image at an undeclared size is a failure too.
      const bool attesa =
          icone == Icone::I16e32 || (dim == 16 ? icone == Icone::I16 : icone == Icone::I32);
      const QImage img = IconaComando(id, dim).toImage();
      if (!attesa) {
        EXPECT_TRUE(img.isNull()) << dim;
        continue;
      }
      ASSERT_FALSE(img.isNull()) << dim;
      int disegnati = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) disegnati += qAlpha(img.pixel(x, y)) > 0;
      // More pixels than one full row must have some opacity: an image 16 wide needs at least 17.
      EXPECT_GT(disegnati, img.width()) << "blank at " << dim;
    }
    // Named where the program looks, not merely drawn by some fallback.
    if (n.nostra) {
      const QString file =
          QDir(QString(VARDO_DATA_DIR) + "/icons").filePath(QString(n.nome) + ".svg");
      EXPECT_TRUE(QFile::exists(file)) << n.nome;
    } else {
      EXPECT_TRUE(QIcon::hasThemeIcon(n.nome)) << n.nome << " is in no installed theme";
    }
  }
}

TEST_F(RibbonLook, SavesTheIconSheet) {
  // Every command icon at 16 and 32 pixels, enabled and disabled, for the review of their look.
  const auto ids = IdConIcona();
  const int colonne = 16;
  // Division rounded up, so a partly filled last row still gets its space: 33 ids make (33 + 15) /
  // 16 = 3 rows.
  const int righe = (static_cast<int>(ids.size()) + colonne - 1) / colonne;
  QPixmap foglio(colonne * 80, righe * 40);
  foglio.fill(Qt::white);
  QPainter g(&foglio);
  for (size_t i = 0; i < ids.size(); ++i) {
    const QIcon icona = IconaDelComando(ids[i].first);
    // Cells are 80 by 40 pixels, filled row by row: index 17 lands at x 80, y 40.
    const int x = static_cast<int>(i % colonne) * 80, y = static_cast<int>(i / colonne) * 40;
    g.drawPixmap(x + 2, y + 4, icona.pixmap(32, 32));
    g.drawPixmap(x + 38, y + 4, icona.pixmap(16, 16));
    g.drawPixmap(x + 38, y + 22, icona.pixmap(16, 16, QIcon::Disabled));
    g.drawPixmap(x + 58, y + 4, icona.pixmap(16, 16, QIcon::Disabled));
  }
  // Painting has to end before the pixmap is handed to the label.
  g.end();
  QLabel etichetta;
  etichetta.setPixmap(foglio);
  etichetta.resize(foglio.size());
  EXPECT_FALSE(SalvaScreenshot(etichetta, "icone-comandi").isEmpty());
}

TEST_F(RibbonLook, OurDrawingsAreReadFromTheFolderSoAUserCanReplaceThem) {
  QTemporaryDir cartella;
  QFile f(cartella.filePath("profilo.svg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill="#ff0000"/></svg>)");
  // Closing flushes the drawing to disk before the icon code reads it.
  f.close();
  ImpostaCartellaIcone(cartella.path().toStdString());
  EXPECT_EQ(IconaComando(kComandoInserisciVerticiProfilo, 32).toImage().pixelColor(16, 16),
            QColor(255, 0, 0));
  // A drawing missing from the folder comes from the copy inside the program.
  const QImage strato = IconaComando(kComandoInserisciVerticiStrato, 32).toImage();
  ASSERT_FALSE(strato.isNull());
  // Any colour but red shows that the substitute drawing was not taken for this command.
  EXPECT_NE(strato.pixelColor(16, 16), QColor(255, 0, 0));
}

// Regression: the entry a combo's list had chosen was drawn white on white, so with two
// piezometers the list showed "1" and a blank second entry.
TEST_F(RibbonLook, TheChosenEntryOfAComboListCanBeRead) {
  MDIForm1 w;
  Mostra(w, "EN", 1200, 700);
  for (const char* tema : {"", "Office2016Dark.ini"}) {
    SCOPED_TRACE(tema);
    ApplicaStileBarre(w.Ribbonbar(), *tema ? 2 : 1, tema);
    RibbonControl& c = *w.ComboPiezometri;
    // Emptied first because this runs once per theme, and the search below expects exactly two
    // entries.
    c.ResetContent();
    c.AddItem("1");
    c.AddItem("2");
    c.SetListIndex(2);
    // The combo is searched for among visible widgets, so its tab must be in front first.
    Seleziona(w, *w.Ribbonbar().Tab(1));
    QComboBox* combo = nullptr;
    for (QComboBox* k : w.findChildren<QComboBox*>())
      if (k->isVisible() && k->count() == 2 && k->itemText(1) == "2") combo = k;
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView* vista = combo->view();
    const QImage figura = vista->viewport()->grab().toImage();
    for (int riga = 0; riga < 2; ++riga) {
      SCOPED_TRACE(riga);
      // visualRect uses viewport coordinates, the same as the grabbed image. Clipping to the image
      // keeps the pixel reads inside it.
      const QRect r = vista->visualRect(combo->model()->index(riga, 0)) & figura.rect();
      ASSERT_FALSE(r.isEmpty());
      int chiaro = 0, scuro = 255;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          const int g = qGray(figura.pixel(x, y));
          chiaro = std::max(chiaro, g);
          scuro = std::min(scuro, g);
        }
      // White on white gives 255 - 255 = 0 and fails; black on white gives up to 255.
      EXPECT_GT(chiaro - scuro, 100) << "the entry's text stands out from its background";
    }
    if (!*tema) SalvaScreenshot(*vista->window(), "ribbon-combo-list");
    combo->hidePopup();
  }
}

}  // namespace
}  // namespace vardo
