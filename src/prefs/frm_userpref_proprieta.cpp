// The panel's properties: each reads or writes one field of a page.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "model/numeri.h"
#include "platform/utilita_qt.h"
#include "prefs/frm_userpref.h"
#include "versione.h"

namespace vardo {
namespace {

// A number in the user's regional format, a text as it is.
std::string Testo(const ValoreQualsiasi& v) {
  // The variant holds exactly two kinds, so once get_if returns null for double the get below
  // finds a string. A third alternative added to ValoreQualsiasi would make that get throw.
  if (const auto* d = std::get_if<double>(&v))
    return TestoDoppioRegionale(*d, SeparatoreDecimaleUtente());
  return std::get<std::string>(v);
}

// Strips blanks at both ends only; inner blanks and tabs stay. For "  2,5 " the first non-blank is
// at 2 and the last at 4, so substr(2, 3) gives "2,5".
std::string Rifilato(const ValoreQualsiasi& v) {
  const std::string t = Testo(v);
  const auto a = t.find_first_not_of(' ');
  // Empty or all-blank text has no first non-blank; without this return, substr would be called
  // with npos and throw.
  if (a == std::string::npos) return {};
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Di and In convert between the control's text and UTF-8 strings. Both dereference the pointer
// unchecked, so the page controls must exist before a property is used.
std::string Di(const QLineEdit* e) { return e->text().toStdString(); }
void In(QLineEdit* e, const std::string& t) { e->setText(QString::fromStdString(t)); }

// Palette and the label's own style sheet: a look applied to the form later keeps it.
void Sfondo(QLabel* l, Colore c) {
  const ComponentiColore k = Componenti(c);
  // A plain label doesn't paint its Window colour unless it fills its own background.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(k.r, k.g, k.b));
  l->setPalette(p);
  // name() gives the #rrggbb form, so 255, 128, 0 becomes "background-color:#ff8000;". The call
  // replaces the label's whole previous style sheet.
  l->setStyleSheet(QStringLiteral("background-color:%1;").arg(QColor(k.r, k.g, k.b).name()));
}

}  // namespace

// Reads the application-wide organisation name, empty if none was set. The matching setter in the
// header has an empty body, so writing this property changes nothing.
std::string UserPref::CompanyName() const {
  return QCoreApplication::organizationName().toStdString();
}

std::string UserPref::Version() const {
  // The separator is a blank, not a point: major 3 and minor 7 give "3 7".
  return std::to_string(kVersioneMaggiore) + " " + std::to_string(kVersioneMinore);
}

Colore UserPref::backcolor() const { return sfondo_; }
void UserPref::backcolor(Colore c) {
  sfondo_ = c;
  // update() only queues a repaint, so several colours set in a row can be drawn in one pass.
  Picture1->update();
}
Colore UserPref::LinecolorPrimary() const { return primario_; }
void UserPref::LinecolorPrimary(Colore c) {
  // The cross lines take the same colour, overwriting whatever they had been given separately.
  primario_ = linee_ = c;
  Picture1->update();
}
Colore UserPref::LinecolorSecondary() const { return secondario_; }
void UserPref::LinecolorSecondary(Colore c) {
  // With the second colour off, which is the initial state, the value is dropped and the getter
  // keeps returning the old one. The host must call EnableColore2(true) before this.
  if (!colore2_) return;
  secondario_ = c;
  Picture1->update();
}

Colore UserPref::Relaz_TablecolorHeading() const { return intestazioneTabelle_; }
void UserPref::Relaz_TablecolorHeading(Colore c) {
  // The getter returns this field, not the label's colour; the label only displays it, so both
  // have to be set together.
  intestazioneTabelle_ = c;
  Sfondo(PictTableI, c);
}
Colore UserPref::Relaz_TablecolorBack() const { return sfondoTabelle_; }
void UserPref::Relaz_TablecolorBack(Colore c) {
  sfondoTabelle_ = c;
  Sfondo(PictTableB, c);
}

int UserPref::Relaz_TableStyleCell() const { return Check1->isChecked() ? 1 : 0; }
// Every non-zero state ticks the box, so a 2 reads back as 1.
void UserPref::Relaz_TableStyleCell(int stato) { Check1->setChecked(stato != 0); }
int UserPref::Relaz_CenniTeorici() const { return Check2->isChecked() ? 1 : 0; }
void UserPref::Relaz_CenniTeorici(int stato) { Check2->setChecked(stato != 0); }

// Margins: top, bottom, left, right in TextMargine.
double UserPref::Relaz_MargineSuperiore() const { return ValoreNumerico(Di(TextMargine[0])); }
void UserPref::Relaz_MargineSuperiore(const ValoreQualsiasi& v) { In(TextMargine[0], Rifilato(v)); }
double UserPref::Relaz_MargineInferiore() const { return ValoreNumerico(Di(TextMargine[1])); }
void UserPref::Relaz_MargineInferiore(const ValoreQualsiasi& v) { In(TextMargine[1], Rifilato(v)); }
// Left is index 2 and right is 3, after top and bottom, unlike the declaration order in the
// header.
double UserPref::Relaz_MargineSinistro() const { return ValoreNumerico(Di(TextMargine[2])); }
void UserPref::Relaz_MargineSinistro(const ValoreQualsiasi& v) { In(TextMargine[2], Rifilato(v)); }
double UserPref::Relaz_MargineDestro() const { return ValoreNumerico(Di(TextMargine[3])); }
void UserPref::Relaz_MargineDestro(const ValoreQualsiasi& v) { In(TextMargine[3], Rifilato(v)); }

std::string UserPref::Relaz_HeaderFooter() const { return Di(TextIntestazione); }
void UserPref::Relaz_HeaderFooter(const ValoreQualsiasi& v) { In(TextIntestazione, Testo(v)); }

int UserPref::MeasureUnit() const {
  if (Option1[2]->isChecked()) return 2;
  if (Option1[1]->isChecked()) return 1;
  // Neither button is checked, so no unit has been chosen yet.
  return 0;
}
void UserPref::MeasureUnit(int u) {
  // Other values leave the current choice alone, so writing 0 doesn't clear it. The test also
  // keeps the index off slot 0, which holds no button, and off negative numbers, which the cast
  // would turn into huge ones.
  if (u == 1 || u == 2) Option1[static_cast<size_t>(u)]->setChecked(true);
}

int UserPref::SalvaAutomaticamente() const { return ChkSave->isChecked() ? 1 : 0; }
void UserPref::SalvaAutomaticamente(int stato) { ChkSave->setChecked(stato != 0); }
// Comes back as text even when a number was written; the caller does the parsing.
std::string UserPref::SalvaOgni() const { return Di(TextSave); }
void UserPref::SalvaOgni(const ValoreQualsiasi& v) { In(TextSave, Testo(v)); }

std::string UserPref::PathWWW() const { return Di(FlatEditWWW); }
void UserPref::PathWWW(const std::string& t) { In(FlatEditWWW, t); }
std::string UserPref::PathWebStorage() const { return Di(FlatEditWebStorage); }
void UserPref::PathWebStorage(const std::string& t) { In(FlatEditWebStorage, t); }

void UserPref::TexturesDownloadLink(const std::string& link) {
  // An empty link leaves the former link, tooltip and visibility as they were.
  if (link.empty()) return;
  linkDownload_ = link;
  LabelDownLoadTextures->setToolTip(QString::fromStdString(link));
  LabelDownLoadTextures->show();
}

std::string UserPref::Autorizzazionelogo() const { return Di(TextLogoA); }
void UserPref::Autorizzazionelogo(const std::string& t) { In(TextLogoA, t); }
std::string UserPref::logo() const { return Di(TextLogo); }
void UserPref::logo(const std::string& t) { In(TextLogo, t); }
// Shares TextLogo with logo(), so whichever of the two is written last is what both return.
std::string UserPref::Societa_Logo() const { return Di(TextLogo); }
void UserPref::Societa_Logo(const ValoreQualsiasi& v) { In(TextLogo, Testo(v)); }
std::string UserPref::Autorizzazione() const {
  return TextAutorizzazione->toPlainText().toStdString();
}
void UserPref::Autorizzazione(const std::string& t) {
  // Replaces the whole text and resets the undo history; markup in it appears literally.
  TextAutorizzazione->setPlainText(QString::fromStdString(t));
}
std::string UserPref::Firma1() const { return Di(TextFirma1); }
void UserPref::Firma1(const std::string& t) { In(TextFirma1, t); }
std::string UserPref::Firma2() const { return Di(TextFirma2); }
void UserPref::Firma2(const std::string& t) { In(TextFirma2, t); }

std::string UserPref::Path_Terrain_Incoerenti() const { return Di(TextPercorso[0]); }
// Paths here are stored untrimmed, unlike the DXF folder further down.
void UserPref::Path_Terrain_Incoerenti(const ValoreQualsiasi& v) { In(TextPercorso[0], Testo(v)); }
std::string UserPref::Path_Terrain_Cohesive() const { return Di(TextPercorso[1]); }
void UserPref::Path_Terrain_Cohesive(const ValoreQualsiasi& v) { In(TextPercorso[1], Testo(v)); }
std::string UserPref::Path_Terrain_Rocks() const { return Di(TextPercorso[2]); }
void UserPref::Path_Terrain_Rocks(const ValoreQualsiasi& v) { In(TextPercorso[2], Testo(v)); }
std::string UserPref::Path_Terrain_Others() const { return Di(TextPercorso[3]); }
void UserPref::Path_Terrain_Others(const ValoreQualsiasi& v) { In(TextPercorso[3], Testo(v)); }
std::string UserPref::Path_EditorTexture() const { return Di(TextEditorTexture); }
void UserPref::Path_EditorTexture(const ValoreQualsiasi& v) { In(TextEditorTexture, Testo(v)); }

double UserPref::DXF_AltezzaText() const { return ValoreNumerico(Di(Textdxf_testo)); }
void UserPref::DXF_AltezzaText(const ValoreQualsiasi& v) { In(Textdxf_testo, Rifilato(v)); }
std::string UserPref::DXF_PathSave() const { return Di(Textdxf_cartella); }
// Only the ends are trimmed: " C:/my dxf " becomes "C:/my dxf".
void UserPref::DXF_PathSave(const ValoreQualsiasi& v) { In(Textdxf_cartella, Rifilato(v)); }
// Kept as text, so a scale such as "1:100" comes back unchanged.
std::string UserPref::DXF_Scale() const { return Di(Textdxf_scala); }
void UserPref::DXF_Scale(const ValoreQualsiasi& v) { In(Textdxf_scala, Testo(v)); }

double UserPref::Tol_Cur() const { return ValoreNumerico(Di(TextTolleranza)); }
void UserPref::Tol_Cur(const ValoreQualsiasi& v) { In(TextTolleranza, Testo(v)); }
std::string UserPref::Step_Grid() const { return Di(TextPasso); }
void UserPref::Step_Grid(const ValoreQualsiasi& v) { In(TextPasso, Testo(v)); }
double UserPref::Spes_Linee() const {
  // Reads the edit text, so a typed thickness that isn't in the list counts too.
  return ValoreNumerico(cmbspess->currentText().toStdString());
}
void UserPref::Spes_Linee(const ValoreQualsiasi& v) {
  // Sets the text without adding or selecting a list entry, and has an effect only while the combo
  // box is editable.
  cmbspess->setEditText(QString::fromStdString(Testo(v)));
}

std::string UserPref::UtenteRiga1() const { return Di(TextDs[1]); }
void UserPref::UtenteRiga1(const ValoreQualsiasi& v) { In(TextDs[1], Testo(v)); }
std::string UserPref::UtenteRiga2() const { return Di(TextDs[2]); }
void UserPref::UtenteRiga2(const ValoreQualsiasi& v) { In(TextDs[2], Testo(v)); }
std::string UserPref::UtenteRiga3() const { return Di(TextDs[3]); }
void UserPref::UtenteRiga3(const ValoreQualsiasi& v) { In(TextDs[3], Testo(v)); }
// The fourth line has its own control; index 4 of TextDs belongs to the city.
std::string UserPref::UtenteRiga4() const { return Di(Text_riga4); }
void UserPref::UtenteRiga4(const ValoreQualsiasi& v) { In(Text_riga4, Testo(v)); }
std::string UserPref::Societa_citta() const { return Di(TextDs[4]); }
void UserPref::Societa_citta(const ValoreQualsiasi& v) { In(TextDs[4], Testo(v)); }
std::string UserPref::Societa_Provincia() const { return Di(TextDs[5]); }
void UserPref::Societa_Provincia(const ValoreQualsiasi& v) { In(TextDs[5], Testo(v)); }
std::string UserPref::Societa_TelefonoFax() const { return Di(TextDs[6]); }
void UserPref::Societa_TelefonoFax(const ValoreQualsiasi& v) { In(TextDs[6], Testo(v)); }
std::string UserPref::Societa_Email() const { return Di(TextDs[7]); }
void UserPref::Societa_Email(const ValoreQualsiasi& v) { In(TextDs[7], Testo(v)); }
// Index 8 is the last slot of the nine-element array, so another field needs a larger TextDs.
std::string UserPref::Societa_SitoInternet() const { return Di(TextDs[8]); }
void UserPref::Societa_SitoInternet(const ValoreQualsiasi& v) { In(TextDs[8], Testo(v)); }

}  // namespace vardo
