/*
 * Turns a style id into a sheet for the ribbon and a look number for the controls on forms.
 * CaricaStileInterfaccia reads the id from the candidate files, takes the matching table row and
 * passes its theme code and ini name to ApplicaStileBarre, which lays one of three sheets, or
 * none, over the ribbon's own. The look number goes into statoShell(), from where ApplicaStileForm
 * copies it onto each form's controls. The load must therefore run before a form is styled; a form
 * styled earlier keeps the number that held then.
 */
#include "shell/stili_interfaccia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include "model/lingua.h"
#include "model/preferenze.h"
#include "platform/ribbon.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Name of the dynamic property that keeps the ribbon's sheet as it was before the first skin, so
// it lives and dies with the widget.
constexpr const char* kProprietaFoglioBase = "foglioRibbonBase";

// Our own sheets, laid over the ribbon's own look.
const char* kFoglioBlu = R"(
vardo--Ribbon, QWidget#RibbonTabRow { background: #dfe9f5; }
QToolButton#RibbonSystemButton { background: #1f4e8c; }
QTabBar::tab:selected { background: #f3f7fc; border-color: #8db2e3; }
QStackedWidget#RibbonBody, QFrame#RibbonGroup { background: #f3f7fc; }
QLabel#RibbonGroupCaption { color: #1f4e8c; }
)";
// In a Qt sheet "vardo--Ribbon" selects the class vardo::Ribbon, since a colon would start a
// pseudo-state.
const char* kFoglioArgento = R"(
vardo--Ribbon, QWidget#RibbonTabRow { background: #e9ebee; }
QToolButton#RibbonSystemButton { background: #5f6b7a; }
QTabBar::tab:selected { background: #f7f8f9; border-color: #b6bcc6; }
QStackedWidget#RibbonBody, QFrame#RibbonGroup { background: #f7f8f9; }
QLabel#RibbonGroupCaption { color: #4b5461; }
)";
// On a dark ground the inherited dark text would be unreadable, so this sheet also sets the
// colours of buttons, boxes, edits and lists.
const char* kFoglioScuro = R"(
vardo--Ribbon, QWidget#RibbonTabRow { background: #2d2d30; }
QToolButton#RibbonSystemButton { background: #007acc; }
QTabBar::tab { color: #d0d0d0; }
QTabBar::tab:selected { background: #3e3e42; color: #ffffff; border-color: #3e3e42; }
QTabBar::tab:hover:!selected { background: #3a3a3d; }
QStackedWidget#RibbonBody, QFrame#RibbonGroup { background: #3e3e42; border-color: #2d2d30; }
QFrame#RibbonGroup { border-right: 1px solid #555555; }
QLabel#RibbonGroupCaption { color: #c8c8c8; }
QToolButton { color: #f1f1f1; }
QToolButton:hover { background: #505054; border-color: #606064; }
QToolButton:checked, QToolButton:pressed { background: #007acc; border-color: #007acc; }
QComboBox, QLineEdit { background: #333337; color: #f1f1f1; border-color: #555555; }
QComboBox QAbstractItemView { background: #333337; color: #f1f1f1;
  selection-background-color: #007acc; selection-color: #ffffff; }
QCheckBox { color: #f1f1f1; }
)";

bool Contiene(const std::string& s, const char* parte) {
  return s.find(parte) != std::string::npos;
}

}  // namespace

// Holds one path or two: without a preference folder only the program's data folder remains.
std::vector<std::filesystem::path> FileStileInterfaccia() {
  std::vector<std::filesystem::path> file;
  // The user's own file lives with the settings and the preference files.
  if (const std::string config = CartellaPreferenze(); !config.empty())
    file.push_back(std::filesystem::path(config) / kFileStile);
  const std::filesystem::path programma = QCoreApplication::applicationDirPath().toStdString();
  file.push_back(CartellaDati(programma) / kFileStile);
  return file;
}

// Code 1 wins over any name. The name tests are case-sensitive and run in order, so a name with
// both "Black" and "Blue" gives "dark"; a name that matches nothing gives the ribbon's own look.
std::string FoglioPerTema(int32_t codice, const std::string& ini) {
  if (codice == 1) return "";
  if (Contiene(ini, "Black") || Contiene(ini, "Dark")) return "dark";
  if (Contiene(ini, "Blue") || Contiene(ini, "Aqua")) return "blue";
  if (Contiene(ini, "Silver")) return "silver";
  return "";
}

void ApplicaStileBarre(Ribbon& ribbon, int32_t codice, const std::string& ini) {
  // The property is invalid only before the first call. Saving the sheet just then keeps later
  // skins from piling up on earlier ones; an empty sheet is saved too and counts as valid.
  QVariant base = ribbon.property(kProprietaFoglioBase);
  if (!base.isValid()) {
    base = ribbon.styleSheet();
    ribbon.setProperty(kProprietaFoglioBase, base);
  }
  const std::string foglio = FoglioPerTema(codice, ini);
  const char* extra = foglio == "dark"     ? kFoglioScuro
                      : foglio == "blue"   ? kFoglioBlu
                      : foglio == "silver" ? kFoglioArgento
                                           : "";
  // The skin comes after the base because, between rules of equal weight, Qt lets the later one
  // win.
  ribbon.setStyleSheet(base.toString() + QString::fromUtf8(extra));
  ribbon.setProperty("temaBarre", codice);
  ribbon.setProperty("foglioStile", QString::fromStdString(foglio));
}

EsitoStileInterfaccia CaricaStileInterfaccia(Ribbon& ribbon,
                                             const std::vector<std::filesystem::path>& fileStile) {
  EsitoStileInterfaccia esito;
  statoShell().AspettoControlli = 0;
  esito.idStile = LeggiIdStile(fileStile);
  const RigaStileInterfaccia& riga = CercaStileInterfaccia(esito.idStile);
  esito.ribbon = riga.ribbon;
  statoShell().AspettoControlli = riga.aspetto;
  // The system style and the rows without a theme keep the plain look, theme 1.
  if (!EStileDiSistema(esito.idStile) && riga.libreria[0] != '\0') {
    esito.temaBarre = riga.temaBarre;
    esito.applicato = true;
  }
  // Runs for unthemed rows as well: with theme 1 no sheet is added, which takes off the skin of an
  // earlier load.
  ApplicaStileBarre(ribbon, esito.temaBarre, riga.ini);
  esito.foglio = FoglioPerTema(esito.temaBarre, riga.ini);
  // For Invariato the property is not written and keeps what an earlier load put there.
  if (riga.ribbon != InterruttoreRibbon::Invariato)
    ribbon.setProperty("interruttoreStile", riga.ribbon == InterruttoreRibbon::Acceso);
  ribbon.updateGeometry();
  return esito;
}

void ApplicaStileForm(QWidget* form) {
  if (!form) return;
  const int aspetto = statoShell().AspettoControlli;
  // The search goes through all levels below the form but leaves out the form itself and controls
  // created later.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w) ||
        qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QGroupBox*>(w) || qobject_cast<QLineEdit*>(w)) {
      w->setProperty("aspetto", aspetto);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      QPalette pal = l->palette();
      if (l->objectName().toUpper().contains("PANEL")) {
        // A label does not paint its Window colour unless it fills its background, so the band
        // needs this flag as well as the palette.
        l->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, QColor(77, 130, 184));
        pal.setColor(QPalette::WindowText, QColor(255, 255, 255));
        l->setPalette(pal);
        // The blanks go before whatever text is there, so a second run on the same form would
        // indent it by four; call this once per form.
        l->setText("  " + l->text());
      } else {
        l->setAutoFillBackground(false);
        pal.setColor(QPalette::Window, Qt::transparent);
        l->setPalette(pal);
      }
    }
  }
}

}  // namespace vardo
