/*
 * Turns a command id into an icon by way of one lookup table. A request for a pixmap is first
 * checked against the sizes the ribbon tables allow, then the id is looked up, and the name found
 * is loaded from the icon theme or from an SVG file. Theme paths and compiled resources are set up
 * once, on the first request for an image. The only state that can change afterwards is the chosen
 * icon folder, which is read again at each load of one of our drawings.
 */
#include "shell/icone_comandi.h"

#include <map>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include "model/lingua.h"
#include "shell/ribbon_tabelle.h"

// Resources of a static library must be registered by hand.
static void RegistraRisorseShell() { Q_INIT_RESOURCE(icone); }

namespace vardo {
namespace {

// The initializer of a local static runs once, on the first call, and later calls pass straight
// through. Functions that load an image must call this first, or the compiled resources and the
// theme fallback may not be in place.
void AssicuraRisorse() {
  static const bool fatto = [] {
    RegistraRisorseShell();
    // The desktop's own theme first; Breeze names every generic command we use. Without a
    // desktop (no platform theme) Qt neither searches the system's icon folders nor has a theme.
    QStringList cartelle = QIcon::themeSearchPaths();
    // Only folders not yet listed are appended, so the paths Qt already had keep their precedence
    // and none is searched twice.
    for (const QString& c :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
      if (!cartelle.contains(c)) cartelle << c;
    QIcon::setThemeSearchPaths(cartelle);
    // A theme set by the desktop is kept; the name is filled in only when there is none.
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("breeze"));
    // The fallback theme serves names the current theme lacks. "hicolor" counts here as no real
    // choice and is replaced, while any other fallback stays.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
      QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    return true;
  }();
  (void)fatto;
}

// An empty path means that no folder was chosen, and CartellaIcone then derives one.
std::filesystem::path& CartellaScelta() {
  static std::filesystem::path cartella;
  return cartella;
}

// Both helpers store only the pointer, so the name must outlive the table; string literals do.
constexpr NomeIcona Tema(const char* nome) { return {nome, false}; }
constexpr NomeIcona Nostra(const char* nome) { return {nome, true}; }

// Every command of the ribbon tables that shows an icon, by id.
const std::map<int32_t, NomeIcona>& TabellaIcone() {
  // Built on the first lookup and constant from then on. Several ids may share one drawing, as 388
  // and 30931 share "falda", but an id can have only one entry: a map keeps one element per key
  // and drops a repeated one without any error, so search for the id before adding a row.
  static const std::map<int32_t, NomeIcona> tabella = {
      // files, printing, the program
      {211, Tema("document-new")},
      {212, Tema("document-open")},
      {213, Tema("document-save")},
      {214, Tema("document-save-as")},
      {216, Tema("document-print")},
      {217, Tema("document-print-preview")},
      {222, Tema("application-exit")},
      {2000, Tema("document-export")},
      {30927, Tema("folder-documents")},
      // the point-survey window's toolbar
      {30951, Tema("draw-polyline")},
      {30955, Tema("view-list-details")},
      {30960, Tema("draw-triangle3")},
      {30961, Tema("document-import")},
      {30965, Nostra("modello-fem")},
      {31079, Tema("mail-send")},
      {304, Nostra("dxf")},
      {305, Tema("image-x-generic")},
      {302, Tema("x-office-document")},
      {1159, Tema("document-preview")},
      {31126, Tema("documentation")},
      // edit and view
      {728, Tema("edit-undo")},
      {729, Tema("edit-redo")},
      {30885, Tema("edit-undo-history")},
      {225, Tema("edit-copy")},
      {226, Tema("edit-paste")},
      {228, Tema("edit-delete")},
      {230, Tema("view-refresh")},
      {379, Tema("zoom-fit-best")},
      {376, Tema("zoom-select")},
      {377, Tema("zoom-draw")},
      {730, Tema("zoom-in")},
      {731, Tema("zoom-out")},
      {378, Tema("zoom-previous")},
      {232, Tema("transform-browse")},
      {234, Tema("view-grid")},
      {418, Tema("snap-grid-guide-intersections")},
      {239, Tema("color-fill")},
      {414, Tema("draw-freehand")},
      // drawing objects and images
      {998, Tema("edit-select")},
      {607, Tema("measure")},
      {246, Tema("draw-text")},
      {703, Tema("edit-clear")},
      {994, Tema("draw-polyline")},
      {995, Tema("draw-rectangle")},
      {997, Tema("draw-circle")},
      {996, Tema("draw-polygon")},
      {999, Tema("object-order-front")},
      {1000, Tema("object-order-back")},
      {2043, Nostra("traliccio")},
      {606, Tema("insert-image")},
      {935, Tema("transform-scale")},
      {30884, Tema("preferences-desktop-font")},
      {240, Tema("format-list-unordered")},
      // the section: general data, profile, strata
      {252, Nostra("dati-generali")},
      {387, Nostra("profilo")},
      {400, Tema("edit-delete")},
      {258, Tema("table")},
      {969, Tema("transform-move")},
      {968, Tema("object-flip-horizontal")},
      {257, Nostra("terreni")},
      {389, Nostra("strato")},
      {402, Tema("edit-delete")},
      {261, Tema("table")},
      {949, Nostra("rilievo")},
      // water tables, piezometers, piezometric lines
      {31105, Nostra("falda")},
      {388, Nostra("falda")},
      {401, Tema("edit-delete")},
      {259, Tema("table")},
      {30931, Nostra("falda")},
      {245, Tema("transform-move")},
      {31106, Nostra("piezometro")},
      {31107, Nostra("piezometro")},
      {1033, Nostra("piezometrica")},
      {957, Nostra("piezometrica")},
      {959, Tema("edit-delete")},
      {1038, Tema("table")},
      // tests, loads, works
      {1100, Nostra("prova")},
      {1101, Tema("configure")},
      {381, Nostra("carico-distribuito")},
      {382, Tema("document-edit")},
      {383, Tema("edit-delete")},
      {384, Nostra("carico-concentrato")},
      {385, Tema("document-edit")},
      {386, Tema("edit-delete")},
      {31042, Nostra("scavo")},
      {698, Nostra("gradoni")},
      {31121, Nostra("rinforzi")},
      {526, Nostra("muro")},
      // slip surfaces
      {31046, Nostra("cerchio")},
      {31047, Nostra("superficie-libera")},
      {263, Nostra("griglia-centri")},
      {264, Tema("transform-move")},
      {265, Tema("edit-delete")},
      {925, Nostra("superficie-libera")},
      {2010, Nostra("superficie-libera")},
      {2011, Tema("edit-delete")},
      {742, Tema("table")},
      {588, Tema("color-picker")},
      {1043, Tema("tools-wizard")},
      // analysis
      {279, Tema("dialog-ok")},
      {782, Tema("configure")},
      {286, Nostra("ricerca-cerchi")},
      {1153, Nostra("vincoli")},
      {31043, Nostra("conci")},
      {790, Nostra("back-analysis")},
      {2160, Nostra("terra-rinforzata")},
      {2161, Nostra("rinforzi")},
      {2163, Tema("view-statistics")},
      {30816, Tema("edit-clear")},
      {604, Tema("media-playback-start")},
      {30817, Tema("edit-clear-all")},
      {292, Tema("view-statistics")},
      {296, Nostra("mappa-colori")},
      {1018, Nostra("conci")},
      {30947, Tema("edit-find")},
      {941, Nostra("pali")},
      {31041, Nostra("accelerazione-critica")},
      {2001, Nostra("sisma")},
      {31150, Nostra("trincea")},
      // preferences and help
      {901, Tema("preferences-desktop-locale")},
      {312, Tema("configure")},
      {2146, Tema("system-software-update")},
      {95, Tema("accessories-calculator")},
      {2147, Tema("help-about")},
      {1118, Tema("mail-message-new")},
      {320, Tema("help-contents")},
      // the reinforcement element editor's command bar
      {2063, Tema("view-list-details")},
      // the data pages of the reinforced-earth design window (604, the analysis page, above)
      {442, Nostra("dati-generali")},
      {2078, Nostra("profilo")},
      {527, Nostra("carico-distribuito")},
      {955, Nostra("falda")},
      {2069, Nostra("rinforzi")},
      {2080, Nostra("terreni")},
      {2084, Tema("games-config-board")},
      {2137, Tema("view-statistics")},
      // the design window's ribbon
      {2036, Tema("list-add")},
      {30982, Tema("edit-clear-list")},
      {30981, Tema("document-close")},
      {30808, Nostra("terreni")},
      {30809, Tema("office-chart-area")},
      {30980, Tema("office-chart-bar")},
      {30810, Tema("draw-text")},
      {308, Tema("configure")},
      {2145, Tema("internet-web-browser")},
      {30974, Tema("help-feedback")},
      {2148, Tema("applications-internet")},
      {31122, Tema("snap-nodes-cusp")},
      {31118, Tema("distribute-vertical-equal")},
      {662, Tema("dialog-ok-apply")},
      {534, Tema("dialog-ok")},
      {533, Tema("dialog-cancel")},
  };
  return tabella;
}

// Loads by the kind of name. For id 304 the entry is "dxf", ours, so the file is dxf.svg: first
// the one in CartellaIcone(), then :/icone/dxf.svg from the resources. An entry without a name
// gives a null icon.
QIcon Carica(const NomeIcona& n) {
  if (!n.nome) return {};
  // A name found in neither the theme nor its fallback gives a null icon; the folder of our
  // drawings is not tried for it.
  if (!n.nostra) return QIcon::fromTheme(QString::fromLatin1(n.nome));
  const QString file = QString::fromLatin1(n.nome) + QStringLiteral(".svg");
  const QString accanto = QString::fromStdString((CartellaIcone() / file.toStdString()).string());
  // The file is tested here because a QIcon made from a missing path is not null, so the icon
  // itself would not show that the compiled copy is needed.
  if (QFile::exists(accanto)) return QIcon(accanto);
  return QIcon(QStringLiteral(":/icone/") + file);
}

}  // namespace

// Affects later loads only; icons already handed out keep their image.
void ImpostaCartellaIcone(const std::filesystem::path& cartella) { CartellaScelta() = cartella; }

std::filesystem::path CartellaIcone() {
  if (!CartellaScelta().empty()) return CartellaScelta();
  // Qt knows the program's folder only once the application object exists, so this path needs that
  // object.
  return CartellaDati(QCoreApplication::applicationDirPath().toStdString()) / "icons";
}

// A pure lookup that touches neither theme nor resources. An unknown id gives an entry whose name
// is null, which Carica turns into a null icon.
NomeIcona NomeIconaComando(int32_t id) {
  const auto& t = TabellaIcone();
  const auto it = t.find(id);
  return it == t.end() ? NomeIcona{} : it->second;
}

QIcon IconaDelComando(int32_t id) {
  AssicuraRisorse();
  return Carica(NomeIconaComando(id));
}

// Gives an image only at a size the ribbon tables list for the id. An id marked I16 passes at 16
// and gets a null pixmap at 32; a request for 24 is refused whatever the id.
QPixmap IconaComando(int32_t id, int dimensione) {
  const Icone icone = IconeComando(id);
  const bool ha16 = icone == Icone::I16 || icone == Icone::I16e32;
  const bool ha32 = icone == Icone::I32 || icone == Icone::I16e32;
  if ((dimensione == 16 && !ha16) || (dimensione == 32 && !ha32) ||
      (dimensione != 16 && dimensione != 32))
    return {};
  // An id that has a size in the ribbon tables but no entry in the icon table still ends in a null
  // pixmap.
  return IconaDelComando(id).pixmap(dimensione, dimensione);
}

QPixmap StrisciaGalleria() {
  AssicuraRisorse();
  // The width is 16 sketches of 72 pixels, 1152 in all. The strip comes only from the compiled
  // resources, so the chosen icon folder has no effect on it.
  return QIcon(QStringLiteral(":/icone/galleria.svg")).pixmap(QSize(1152, 56));
}

}  // namespace vardo
