// Every caption of the built windows in each language: the main window with the editor and
// every side-panel page, the ribbon, and the program's dialogs. The editor is installed before
// the language table is loaded, as at start-up, so a caption fixed at construction shows up.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "editor/frm_aiutidisegno.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "editor/frm_excavation.h"
#include "editor/frm_gensup.h"
#include "editor/frm_gradonature.h"
#include "editor/frm_lista.h"
#include "editor/frm_template.h"
#include "editor/frm_tower.h"
#include "model/archivio_impostazioni.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/chart.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "print/frm_back.h"
#include "print/frm_grafico2.h"
#include "print/frm_preview.h"
#include "render/frm_dimtesti.h"
#include "render/frm_font.h"
#include "render/frm_linepr.h"
#include "render/frm_mappacolori.h"
#include "render/frm_pcircle.h"
#include "render/frm_proppol.h"
#include "render/frm_text.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"
#include "soils/frm_datigen.h"
#include "soils/frm_geotec.h"
#include "soils/frm_geotec_rock.h"
#include "soils/frm_geotecincrementopneutre.h"
#include "soils/frm_tablerock.h"

namespace vardo {
namespace {

// Collects the texts of the language table now loaded, so its result depends on the last
// CaricaTabellaLingua call. Entry 0 is skipped, as the loop starts at 1. Blank entries are left
// out: with an empty string in the set, a widget without a caption would count as showing a
// foreign text.
std::set<std::string> TestiTabella() {
  std::set<std::string> t;
  const TabellaLingua& tabella = tabellaLingua();
  for (std::size_t i = 1; i < tabella.voci.size(); ++i) {
    QString s = QString::fromStdString(tabella.voci[i].testo).trimmed();
    if (!s.isEmpty()) t.insert(s.toStdString());
  }
  return t;
}

// Returns the caption of the widget kinds that carry one. `ha` separates a label, button or group
// box whose caption is empty (true) from a widget that has no caption of these kinds (false); the
// returned string is empty in both cases.
QString Didascalia(QWidget* w, bool& ha) {
  ha = true;
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  ha = false;
  return {};
}

// Builds the name used in failure messages: the class from the meta-object and the object name,
// which may be empty, as in "QLabel ''".
std::string Nome(const QObject* o) {
  std::string n = o->metaObject()->className();
  return n + " '" + o->objectName().toStdString() + "'";
}

// Checks a language's captions; `estranei` are the other language's texts that this one lacks.
class Lingua {
 public:
  Lingua(std::string codice, std::set<std::string> estranei)
      : codice_(std::move(codice)), estranei_(std::move(estranei)) {}

  // Checks a widget and everything below it in one of two ways. A widget tagged with a text id
  // must show the table's text for that id; an untagged one must only avoid the texts in
  // estranei_. Tab titles are checked as well.
  void Widget(QWidget* radice) {
    // findChildren walks all descendants but leaves out the root, so the root is added by hand.
    QList<QWidget*> tutti = radice->findChildren<QWidget*>();
    tutti.push_back(radice);
    for (QWidget* w : tutti) {
      bool ha = false;
      // '&' marks the keyboard shortcut in a Qt caption and is stripped here as well as from the
      // table text, so "&Open" and "Open" compare equal.
      const QString testo = Didascalia(w, ha).remove('&').trimmed();
      // A widget without the property gives an invalid QVariant, whose toString() is empty.
      const int32_t id = IdDaEtichetta(w->property(kProprietaIdTesto).toString().toStdString());
      if (id > 0) {
        // The empty default makes a missing entry recognisable. It needs its own branch because
        // every string starts with the empty string, so the comparison below would let a missing
        // text pass.
        const std::string atteso = TestoLingua(id, "");
        // The caption only has to start with the table text, so a window may append something to
        // it: a text "Width" accepts the caption "Width [m]".
        if (atteso.empty())
          Difetto(Nome(w), "text " + std::to_string(id) + " is not in the table");
        else if (ha && !testo.startsWith(QString::fromStdString(atteso).remove('&').trimmed()))
          Difetto(Nome(w), "shows \"" + testo.toStdString() + "\", text " + std::to_string(id) +
                               " is \"" + atteso + "\"");
      } else if (ha && estranei_.count(testo.toStdString())) {
        // This needs an exact match with a text found only in the other language's table. A
        // caption that is in neither table, such as a number, therefore passes.
        Difetto(Nome(w), "shows the other language's \"" + testo.toStdString() + "\"");
      }
      // Tab titles belong to the QTabWidget and not to its pages, so the search through child
      // widgets does not reach them. An empty title is a fault here, while an empty label is not.
      if (auto* schede = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < schede->count(); ++i) {
          const std::string t = schede->tabText(i).toStdString();
          if (t.empty() || estranei_.count(t))
            Difetto(Nome(w) + " tab " + std::to_string(i), "\"" + t + "\"");
        }
      }
    }
  }

  // Walks the ribbon through its own tabs, groups and controls, then the quick access bar, and
  // looks for foreign captions. Table ids are not compared here, unlike in Widget.
  void Ribbon_(Ribbon& r) {
    // A std::function and not an auto lambda, because the body calls itself by name for nested
    // command bars. Capturing by reference is enough, as it is used only inside this method.
    std::function<void(RibbonControls&, const std::string&)> controlli =
        [&](RibbonControls& c, const std::string& dove) {
          for (int i = 0; i < c.Count(); ++i) {
            RibbonControl* k = c.At(i);
            if (!k) continue;
            // A control's caption may come from another id than its command's: only a foreign
            // caption is a fault here.
            const std::string testo =
                QString::fromStdString(k->Caption()).remove('&').trimmed().toStdString();
            // The name grows with each level, so a fault in a nested menu reads like "ribbon tab 0
            // group 4 control 12 control 15".
            const std::string nome = dove + " control " + std::to_string(k->Id());
            if (estranei_.count(testo))
              Difetto(nome, "shows the other language's \"" + testo + "\"");
            // The recursion ends at controls without a command bar of their own.
            if (k->HasCommandBar()) controlli(k->CommandBar(), nome);
          }
        };
    for (int t = 0; t < r.TabCount(); ++t) {
      RibbonTab* tab = r.Tab(t);
      const std::string dove = "ribbon tab " + std::to_string(t);
      // A tab must have a caption; a group further down may have an empty one and is checked only
      // for foreign text.
      if (tab->Caption().empty() || estranei_.count(tab->Caption()))
        Difetto(dove, "\"" + tab->Caption() + "\"");
      for (int g = 0; g < tab->GroupCount(); ++g) {
        RibbonGroup* gruppo = tab->Group(g);
        const std::string dg = dove + " group " + std::to_string(gruppo->Id());
        if (estranei_.count(gruppo->Caption())) Difetto(dg, "\"" + gruppo->Caption() + "\"");
        controlli(gruppo->Controls(), dg);
      }
    }
    controlli(r.QuickAccess(), "quick access");
  }

  // ADD_FAILURE does not stop the test, so one run lists every wrong caption and not just the
  // first.
  void Difetto(const std::string& dove, const std::string& cosa) {
    ADD_FAILURE() << codice_ << ": " << dove << ": " << cosa;
  }

 private:
  std::string codice_;
  // Texts of the other language that this one does not have. A text common to both proves nothing
  // about the language shown, so it must stay out of the set.
  std::set<std::string> estranei_;
};

// Builds the main window and the editor afresh for each test in the language given by the
// parameter. SetUp changes state shared by the whole process, and TearDown puts back or clears the
// settings archive, language, commands and project.
class WindowLanguage : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Test mode sends Qt's standard paths to separate test locations, away from the user's own
    // files.
    QStandardPaths::setTestModeEnabled(true);
    // The previous archive is kept because TearDown must reinstall it before impostazioni_, a
    // member of this fixture, is destroyed.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    const std::string codice = GetParam();
    const std::string altro = codice == "EN" ? "IT" : "EN";
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", altro, 3));
    // The order matters: TestiTabella reads whichever table is loaded, so the other language's
    // texts are taken before the second load replaces them. The erase loop then leaves the
    // difference. If both tables contain "Zoom", it is removed and may appear in either language.
    std::set<std::string> estranei = TestiTabella();
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3));
    for (const std::string& t : TestiTabella()) estranei.erase(t);
    // Captions the windows fix in one form for every language.
    for (const char* t : {"Font", "Help", "OK"}) estranei.erase(t);
    ImpostaCodiceLingua(codice);
    lingua_ = std::make_unique<Lingua>(codice, std::move(estranei));
    // As at start-up: the editor is built before the table is loaded.
    ImpostaTabellaLingua({});
    // These accessors return objects shared by the whole process. They are reset before the window
    // is constructed, so that nothing set by an earlier test gets into it.
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    ImpostaUnita(progetto());
    tabellaComandi().Svuota();
    w_ = std::make_unique<MDIForm1>();
    ed_ = InstallaEditor(*w_);
    // Only now does the table hold texts again, after both constructors and before the load
    // handlers. A caption fixed in a constructor has missed it, and the checks of Lingua then
    // report it.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3));
    w_->MDIForm_Load();
    ed_->resize(800, 600);
    ed_->Form_Load();
  }
  void TearDown() override {
    ImpostaCodiceLingua("IT");
    // The window goes first, while the command table and the in-memory settings it was built with
    // are still in place.
    w_.reset();
    tabellaComandi().Svuota();
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
    ImpostaUnita(progetto());
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  std::unique_ptr<Lingua> lingua_;
  std::unique_ptr<MDIForm1> w_;
  // Not owned here: it comes from InstallaEditor, and the fixture never deletes it.
  FRM_Disegno* ed_ = nullptr;
};

TEST_P(WindowLanguage, EveryCaptionOfTheEditorItsPagesAndTheRibbonIsThisLanguages) {
  w_->resize(1100, 700);
  w_->show();
  // The geometry and visibility checks further down need a window that is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
  ed_->show();
  QApplication::processEvents();
  // Every side-panel page filled, as its tab's click does.
  for (int i = 0; i < ed_->TabControl->count(); ++i) ed_->CambioPagina(i);
  lingua_->Widget(w_.get());
  lingua_->Ribbon_(w_->Ribbonbar());
  ed_->SelezionaScheda(0);
  QApplication::processEvents();
  SalvaScreenshot(*ed_->DockPannello, QString("pane-properties-%1").arg(GetParam()));
  int16_t indice = 0;
  ed_->Popup_Quote(indice);
  // qWait keeps the event loop running, so the popup can open and paint before the picture is
  // taken.
  QTest::qWait(400);
  SalvaScreenshot(*w_, QString("popup-elevation-marks-%1").arg(GetParam()));
  ed_->PopupTerreRinforzate();
  QTest::qWait(400);
  SalvaScreenshot(*w_, QString("popup-new-project-%1").arg(GetParam()));

  // A project from the examples gives the calculation something to work on. Units and editor are
  // then set from the loaded data before the command runs.
  ASSERT_TRUE(
      CaricaProgetto(progetto(), std::string(VARDO_DATA_DIR) + "/Examples/fredlund_krahn_1.sta"));
  ImpostaUnita(progetto());
  ed_->Inizializza();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  QApplication::processEvents();
  EXPECT_EQ(ed_->TabControl->currentIndex(), 7);
  // Page 7 is checked a second time because the first pass saw it before any calculation.
  lingua_->Widget(ed_->TabControl->widget(7));
  SalvaScreenshot(*w_, QString("results-pane-%1").arg(GetParam()));
  // The summary fits its dock: no field cut, no sideways scrolling.
  auto* scorrimento = ed_->TabControl->widget(7)->findChild<QScrollArea*>("ScorrimentoSintesi");
  ASSERT_NE(scorrimento, nullptr);
  EXPECT_FALSE(scorrimento->horizontalScrollBar()->isVisible());
  EXPECT_LE(scorrimento->widget()->width(), scorrimento->viewport()->width());
  for (QWidget* c : scorrimento->widget()->findChildren<QWidget*>()) {
    // Hidden fields are skipped, since they take up no room the user could see cut off.
    if (!c->isVisible()) continue;
    // Positions are converted to the viewport, the area actually visible. QRect::right() is left +
    // width - 1, so a field at 10 with width 90 has its right edge at 99.
    const QRect r(c->mapTo(scorrimento->viewport(), QPoint(0, 0)), c->size());
    EXPECT_LE(r.right(), scorrimento->viewport()->width())
        << c->objectName().toStdString() << " " << c->metaObject()->className();
  }
}

TEST_P(WindowLanguage, EveryCaptionOfTheDialogsIsThisLanguages) {
  // Declared before the list of dialogs, so that it is destroyed after them; many of the dialogs
  // are constructed with this project.
  Progetto p;
  // Two elements give one usable layer: element 0 stays at its defaults and layer 1 gets the
  // description. The dialogs that take an index are given 1.
  p.StratiTerreno.resize(2);
  p.TestiStrati.resize(2);
  p.ModelloSezione.PoligoniStrati.resize(2);
  p.StratiTerreno[1].Descrizione = "Sabbia";
  ImpostaUnita(p);
  std::vector<std::unique_ptr<QWidget>> finestre;
  finestre.push_back(std::make_unique<FRM_GEOTEC>(p));
  finestre.push_back(std::make_unique<FRM_DATIGEN>(p));
  finestre.push_back(std::make_unique<FRM_GEOTECINCREMENTOPNEUTRE>(p, 1));
  finestre.push_back(std::make_unique<FRM_DIMTESTI>(p));
  finestre.push_back(std::make_unique<FRM_FONT>());
  finestre.push_back(std::make_unique<FRM_Lista>(p, "x"));
  finestre.push_back(std::make_unique<FRM_COORDINATE>(p, TipoLineaTabella::Strato, 1));
  finestre.push_back(std::make_unique<FRM_LinePr>());
  finestre.push_back(std::make_unique<FRM_PCircle>());
  finestre.push_back(std::make_unique<FRM_PropPol>());
  finestre.push_back(std::make_unique<FRM_Text>());
  finestre.push_back(std::make_unique<FRM_GEOTEC_ROCK>(p));
  finestre.push_back(std::make_unique<FRM_TableRock>());
  finestre.push_back(std::make_unique<FRM_AIUTIDISEGNO>());
  finestre.push_back(std::make_unique<FRM_GenSup>(p));
  finestre.push_back(std::make_unique<FRM_MAPPACOLORI>(p));
  // The template path does not exist on purpose: the captions have to be right without a template
  // file.
  finestre.push_back(std::make_unique<FRM_TEMPLATE>(p, 3, "/nonexistent/template.000", nullptr));
  finestre.push_back(std::make_unique<FRM_Gradonature>(p, nullptr, nullptr));
  finestre.push_back(std::make_unique<FRM_EXCAVATION>(p, nullptr));
  finestre.push_back(std::make_unique<FRM_TOWER>(p, nullptr, nullptr));
  // The international set-up is not translated: it is where the language is chosen.
  for (auto& f : finestre) {
    // Adds the dialog's class to each failure message, since the loop runs the same checks on all
    // of them.
    SCOPED_TRACE(f->metaObject()->className());
    f->show();
    QApplication::processEvents();
    lingua_->Widget(f.get());
    EXPECT_FALSE(f->windowTitle().isEmpty());
    if (qobject_cast<FRM_AIUTIDISEGNO*>(f.get()))
      SalvaScreenshot(*f, QString("drawing-aids-%1").arg(GetParam()));
    // className() includes the namespace, hence the "vardo::" prefix. Converting to std::string
    // below compares the characters and not the pointers.
    const std::pair<const char*, const char*> generatori[] = {
        {"vardo::FRM_TEMPLATE", "template-dialog"},
        {"vardo::FRM_Gradonature", "benching"},
        {"vardo::FRM_EXCAVATION", "excavation"},
        {"vardo::FRM_TOWER", "tower-dialog"}};
    for (const auto& [classe, nome] : generatori)
      if (f->metaObject()->className() == std::string(classe))
        SalvaScreenshot(*f, QString("%1-%2").arg(nome, GetParam()));
  }

  // The chart windows, on a surface of two slices with water.
  RecordSuperficie s;
  // Element 0 is a placeholder; the two slices are elements 1 and 2.
  s.Conci.assign(3, RecordConcio{});
  s.Conci[1].XMezzeria = 1;
  s.Conci[1].TensioneNormale = 2;
  s.Conci[2].XMezzeria = 3;
  s.Conci[2].TensioneNormale = 1;
  // The chart window gets no project argument, so the surface goes into the shared project. Its
  // list also starts with a placeholder, which makes s surface 1, the current one.
  progetto().StatoSuperfici.ElencoSuperfici = {RecordSuperficie{}, s};
  progetto().StatoSuperfici.SuperficieCorrente = 1;
  progetto().ModelloSezione.MetodoCalcolo = kMetodoBishop;
  progetto().ModelloSezione.LineePiezometriche.assign(2, RecordFalda{});  // all five series
  auto conci = std::make_unique<grafico2>();
  conci->Form_Load();
  conci->show();
  QApplication::processEvents();
  lingua_->Widget(conci.get());
  EXPECT_FALSE(conci->windowTitle().isEmpty());
  SalvaScreenshot(*conci, QString("chart-slices-%1").arg(GetParam()));
  auto ritroso = std::make_unique<FRM_back>(0, nullptr);
  lingua_->Widget(ritroso.get());
  EXPECT_FALSE(ritroso->windowTitle().isEmpty());
  // Declared before the preview that is constructed on it, so it is destroyed afterwards.
  Chart grafico;
  auto anteprima = std::make_unique<frm_Preview>(grafico);
  lingua_->Widget(anteprima.get());
}

// Runs each TEST_P above once per code. SetUp takes "IT" as the other language for "EN", and "EN"
// for anything else.
INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguage, ::testing::Values("EN", "IT"));

}  // namespace
}  // namespace vardo
