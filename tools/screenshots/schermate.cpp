// Renews the pictures of the help books and of the docs: starts the program's windows off
// screen in each language, with the example project analysed, and saves each window as a PNG.
//
//   vardo_screenshots <data folder> <example .sta> <docs images folder>
//
// Help pictures go to <data folder>/Help/Vardo_<language>/img/; the section editor of the
// English run also goes to the docs folder as section-editor.png.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../../tests/support/cattura.h"
#include "../../tests/support/finestra_modale.h"
#include "app/installa_terra_rinforzata.h"
#include "editor/frm_disegno.h"
#include "editor/frm_popup_notifiche.h"
#include "exchange/cdxf.h"
#include "exchange/frm_loaddxf.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "prefs/frm_converter_unit_user.h"
#include "prefs/frm_options.h"
#include "print/frm_grafico2.h"
#include "reinforced/frm_out_terrarinforzata.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "reinforced/stato_finestra_tr.h"
#include "reinforced/tipologia_tr.h"
#include "render/frm_mappacolori.h"
#include "report/frm_esporta.h"
#include "seismic/frm_parametrisismici.h"
#include "seismic/frm_parametrisismici_opcm.h"
#include "seismic/relazione_sismica.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"
#include "soils/frm_datigen.h"
#include "soils/frm_geotec.h"
#include "soils/frm_geotec_rock.h"
#include "soils/frm_geotecincrementopneutre.h"
#include "trench/frm_trincee.h"
#include "works/frm_momentoplasticizzazione.h"
#include "works/frm_strengcalculation.h"
#include "works/frm_tipologie_tiranti.h"

namespace vardo {
namespace {

// Side-panel pages of the section editor.
constexpr int kSchedaProprieta = 0;
constexpr int kSchedaMaglia = 2;
constexpr int kSchedaVincoli = 5;
constexpr int kSchedaOpzioni = 6;
constexpr int kSchedaSintesi = 7;

// Counts pictures that could not be taken or written. Such a failure does not stop the run; main
// turns the count into the exit code.
int errori = 0;

// Handles the events already queued, then keeps the event loop turning for the given time, so that
// timers, layouts and repaints finish before a capture.
void Attendi(int ms = 150) {
  QApplication::processEvents();
  QTest::qWait(ms);
}

// The wait comes first, so callers can resize a window or change its page and save at once.
void Salva(QWidget& w, const QString& percorso) {
  Attendi();
  if (CatturaWidget(w, percorso)) {
    std::printf("%s\n", percorso.toLocal8Bit().constData());
  } else {
    std::fprintf(stderr, "cannot write %s\n", percorso.toLocal8Bit().constData());
    ++errori;
  }
}

// A window shown at a size where its layout has room, saved, and closed.
void SalvaFinestra(QWidget& w, const QString& percorso, QSize dimensione = {}) {
  w.show();
  if (dimensione.isValid()) w.resize(dimensione);
  Salva(w, percorso);
  w.hide();
}

// A modal window opened by its command, saved while it is up.
template <class Finestra>
void SalvaModale(const std::function<void()>& apri, const QString& percorso,
                 QSize dimensione = {}) {
  // The command blocks while its modal window is up, so the picture has to be taken from inside
  // the callback. The result tells whether a window of the expected type appeared.
  const bool vista = ChiudiFinestraModale<Finestra>(apri, [&](Finestra& f) {
    if (dimensione.isValid()) f.resize(dimensione);
    Salva(f, percorso);
  });
  if (!vista) {
    std::fprintf(stderr, "window for %s did not open\n", percorso.toLocal8Bit().constData());
    ++errori;
  }
}

// One typology of reinforced earth: a wall 4 m wide and 6 m high with four layers.
void MuroDiEsempio(Progetto& p) {
  // Typologies count from 1: entry 0 is only a filler, and the wall is entry 1.
  p.TerreRinforzate.resize(2);
  DimensionaNuovaTipologia(p.TerreRinforzate[1]);
  InitTiplogia(p.TerreRinforzate, 1, FattorePesi(), FattorePressioni());
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  for (auto [x, y] : {std::pair{0.f, 0.f}, {4.f, 0.f}, {4.f, 6.f}, {0.f, 6.f}})
    t.Vertici.push_back({x, y, 0});
  t.ProfonditaFondazione = 1.0f;
  // Layers are 1.5 m apart and start at half that height, so each lies in the middle of its band:
  // 4 * 1.5 = 6 m, with 0.75 m left above the last.
  for (float y : {0.75f, 2.25f, 3.75f, 5.25f}) {
    LayerTR l;
    // Refers to entry 1 of ArchivioRinforzi, which Rinforzate makes room for before the wall is
    // built.
    l.Prodotto = 1;
    l.Y = y;
    l.Lt = 4.0f;
    l.Lf = 0.5f;
    l.Interasse = 1.0f;
    t.Rinforzi.push_back(l);
  }
}

// Keeps the three paths and takes all the pictures of one language per call of Lingua. The
// program's state is global, so each call sets it up afresh and takes its windows down again.
class Schermate {
 public:
  Schermate(std::string dati, std::string esempio, QString documenti)
      : dati_(std::move(dati)), esempio_(std::move(esempio)), documenti_(std::move(documenti)) {}

  // Returns false when the image folder, the language table or the example project cannot be had.
  // A single failed picture does not change the result; it is counted in errori.
  bool Lingua(const std::string& codice) {
    const QString img =
        QString::fromStdString(dati_) + "/Help/Vardo_" + QString::fromStdString(codice) + "/img";
    if (!QDir().mkpath(img)) return false;
    if (!CaricaTabellaLingua(dati_, "Vardo", codice, 3)) {
      std::fprintf(stderr, "no language table %s\n", codice.c_str());
      return false;
    }
    ImpostaCodiceLingua(codice);
    // The windows with captions of their own (options, converter) read the language chosen at
    // the international set-up.
    archivioImpostazioni().Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", codice);
    const auto file = [&img](const char* nome) { return img + "/" + nome + ".png"; };

    // Project, shell state and preferences are reset before any window is built, so the second
    // language starts from the same state as the first and not from the analysed project.
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    ImpostaUnita(progetto());
    // The command table outlives the main window. It is emptied here and again once the window is
    // destroyed, so that no command of one run can reach a window of another.
    tabellaComandi().Svuota();
    auto w = std::make_unique<MDIForm1>();
    FRM_Disegno* ed = InstallaEditor(*w);
    InstallaTerreRinforzate(*ed);
    InstallaVerificheComposite(*ed);
    InstallaElencoRinforzi();
    w->MDIForm_Load();
    ed->Form_Load();
    w->resize(1280, 800);
    w->show();
    // Only a warning: the run goes on, and a picture that fails later is counted by Salva.
    if (!QTest::qWaitForWindowExposed(w.get())) std::fprintf(stderr, "main window not exposed\n");
    ed->show();
    Attendi();

    // Opened as the recent-files list opens a project.
    ed->ExDefaultOpen(esempio_);
    // Opening gives no result here, so success is read from the project. It was reset above, so
    // section lines can only come from the file just opened.
    if (progetto().ModelloSezione.LineeSezione.empty()) {
      std::fprintf(stderr, "cannot read %s\n", esempio_.c_str());
      return false;
    }
    ed->Mnu_Visualizza_Zoom_All();
    // The notification popup would otherwise lie over the pictures that follow.
    if (ed->PopupControl) ed->PopupControl->hide();
    ed->SelezionaScheda(kSchedaProprieta);
    Salva(*w, file("editor"));
    ed->SelezionaScheda(kSchedaMaglia);
    Salva(*w, file("search-grid"));
    ed->SelezionaScheda(kSchedaVincoli);
    Salva(*w, file("search-constraints"));
    ed->SelezionaScheda(kSchedaOpzioni);
    Salva(*w, file("analysis-options"));

    // The analysis as F5 runs it, with the program's own engine.
    tabellaComandi().Esegui(604);
    // Longer than the usual wait, to let the windows settle after the analysis before the popup is
    // hidden.
    Attendi(300);
    if (ed->PopupControl) ed->PopupControl->hide();
    {
      const RecordStatoSuperfici& ss = progetto().StatoSuperfici;
      // Surfaces count from 1, so the index is checked at both ends before use. Without a critical
      // surface the line is left out and the pictures go on.
      const int k = ss.SuperficieCritica;
      if (k >= 1 && k <= UBound(ss.ElencoSuperfici))
        std::printf("%s: method %d, critical factor %.4f\n", codice.c_str(),
                    progetto().ModelloSezione.MetodoCalcolo,
                    ss.ElencoSuperfici[static_cast<std::size_t>(k)].Fs);
    }
    ed->SelezionaScheda(kSchedaSintesi);
    Salva(*w, file("results"));
    // The docs have one picture for all languages, so only the English run writes it. An empty
    // docs path turns it off.
    if (codice == "EN" && !documenti_.isEmpty() && QDir().mkpath(documenti_))
      Salva(*w, documenti_ + "/section-editor.png");
    ed->MostraMappaColori();
    Salva(*w, file("colour-map"));
    ed->MostraMagliaCentri();
    Attendi();

    // The same global project the editor has opened, so the dialogs below show the data of the
    // example.
    Progetto& p = progetto();
    SalvaModale<FRM_MAPPACOLORI>([&] { ed->FinestraMappaColori(); }, file("colour-map-dialog"));
    {
      // Each block destroys its window before the next one is built. These windows are made
      // directly and shown without a modal loop, so they need no SalvaModale.
      grafico2 g(w.get());
      g.Form_Load();
      SalvaFinestra(g, file("slices-chart"), {1000, 700});
    }
    {
      FRM_GEOTEC f(p);
      SalvaFinestra(f, file("soils"));
    }
    {
      FRM_DATIGEN f(p);
      SalvaFinestra(f, file("general-data"));
    }
    {
      FRM_GEOTEC_ROCK f(p);
      SalvaFinestra(f, file("rock"));
    }
    {
      FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
      SalvaFinestra(f, file("pore-pressure"));
    }
    {
      FRM_TIPOLOGIE_TIRANTI f(p);
      SalvaFinestra(f, file("anchors"));
    }
    {
      FRM_STRENGCALCULATION f(p.DatiCalcoloResistenza);
      SalvaFinestra(f, file("anchor-strength"));
    }
    {
      // A record with its default values, so this picture does not depend on the example.
      RecordDatiMomentoPlastico d;
      FRM_MomentoPlasticizzazione f(d);
      SalvaFinestra(f, file("plastic-moment"));
    }
    {
      FRM_PARAMETRISISMICI f(p);
      SalvaFinestra(f, file("seismic"));
    }
    {
      FRM_PARAMETRISISMICI_OPCM f(p);
      SalvaFinestra(f, file("seismic-zone"));
    }
    {
      // Reader and project are declared before the window and so outlive it. The project is an
      // empty one, which keeps the import away from the example.
      cDxf lettore;
      Progetto vuoto;
      FRM_LoadDXF f(vuoto, lettore);
      SalvaFinestra(f, file("dxf-import"));
    }
    SalvaModale<FRM_Options>([&] { tabellaComandi().Esegui(312); }, file("options"));
    SalvaModale<FRM_CONVERTER_UNIT_USER>([&] { tabellaComandi().Esegui(95); }, file("units"));

    tabellaComandi().Esegui(31150);
    // This window is not modal: the command returns with it open, and Aperta hands it over to be
    // captured and deleted here.
    if (FRM_Trincee* t = FRM_Trincee::Aperta()) {
      t->resize(1100, t->height());
      Salva(*t, file("trench"));
      delete t;
    }

    tabellaComandi().Esegui(302);
    if (FRM_ESPORTA* r = FRM_ESPORTA::Istanza(false)) {
      r->resize(1200, 800);
      Salva(*r, file("report"));
      r->close();
    }
    // main does not enter the application's event loop, so deletions put off with deleteLater are
    // carried out here by hand, before the next windows are built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Rinforzate(file);
    // The editor is closed while its main window still exists. Deletions left pending by either
    // are carried out below, before the next language starts.
    ed->close();
    w.reset();
    tabellaComandi().Svuota();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  }

 private:
  template <class NomeFile>
  void Rinforzate(const NomeFile& file) {
    // The reinforced-earth windows keep global state of their own, which the resets in Lingua do
    // not cover.
    variabiliFinestraTR() = {};
    statoTerreRinforzate() = {};
    impostazioniDisegnoTR() = {};
    // A project apart from the global one. The window works on it, so it is deleted at the end of
    // this method, before the project goes out of scope.
    Progetto p;
    AzzeraProgetto(p);
    ImpostaUnita(p);
    p.ArchivioRinforzi.resize(2);
    MuroDiEsempio(p);
    // Cleared after the wall is filled in, so the project built here counts as having no changes
    // to save when the window closes.
    p.ProgettoModificato = kFalso;
    auto* f = new FRM_TIPOLOGIE_TERRARINFORZATA(p);
    // With this attribute set, close() would delete the window as well, and the explicit delete at
    // the end would free it twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Form_Load();
    f->resize(1280, 800);
    f->show();
    Attendi();
    Salva(*f, file("reinforced"));
    // One picture for each data page that has a help page of its own, named by its topic.
    for (int i = 0; i < f->TabControl2->count(); ++i) {
      // Topic 0 means the page has no help page of its own. A page with topic 120, for example,
      // would be saved as reinforced-120.png.
      const int32_t argomento = ArgomentoGuidaPaginaTR(i);
      if (argomento == 0) continue;
      f->TabControl2->setCurrentIndex(i);
      Salva(*f, file(("reinforced-" + std::to_string(argomento)).c_str()));
    }
    f->close();
    delete f;
  }

  std::string dati_;
  std::string esempio_;
  QString documenti_;
};

}  // namespace
}  // namespace vardo

int main(int argc, char** argv) {
  // The program name and three arguments. Wrong usage exits with 2, apart from the 1 of a failed
  // run.
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <data folder> <example .sta> <docs images folder>\n", argv[0]);
    return 2;
  }
  // Qt chooses its platform plugin while QApplication is constructed, so this has to be set
  // before. The last argument replaces a value already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The user's own preferences, styles and recent files are neither read nor changed.
  QTemporaryDir casa;
  // The temporary folder is removed when casa is destroyed at the end of main, so it lasts as long
  // as the windows that may use it.
  if (casa.isValid()) {
    setenv("XDG_CONFIG_HOME", (casa.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("XDG_CACHE_HOME", (casa.path() + "/cache").toLocal8Bit().constData(), 1);
  }
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("VardoScreenshots");
  QStandardPaths::setTestModeEnabled(true);

  vardo::ImpostazioniMemoria impostazioni;
  // The archive is installed by address, so the object must outlive its use. It is taken out again
  // before main returns and destroys it.
  vardo::InstallaArchivioImpostazioni(&impostazioni);
  // Messages and questions are answered without a box, so no window waits for a person.
  vardo::RisponditoreTest risposte;
  vardo::InstallaRelazioneSismica();

  vardo::Schermate schermate(argv[1], argv[2], QString::fromLocal8Bit(argv[3]));
  bool ok = true;
  // Lingua stands before ok in the condition, so Italian is still run after English has failed.
  for (const char* lingua : {"EN", "IT"}) ok = schermate.Lingua(lingua) && ok;
  vardo::InstallaArchivioImpostazioni(nullptr);
  // Success needs both languages completed and no picture missed.
  return ok && vardo::errori == 0 ? 0 : 1;
}
