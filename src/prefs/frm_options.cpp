/*
 * Moves the option values between their stores and the UserPref panel, and ends the dialog on OK
 * or Cancel. ApriOpzioni builds the dialog, sets its start page and calls Carica before showing
 * it, because the panel builds its tree and captions in its own show event. On OK the values run
 * the other way: Valori reads the controls, ControllaValoriOpzioni judges them, and only an
 * accepted set reaches ApplicaValoriOpzioni and the preference file. The pointer aperto keeps
 * ApriOpzioni from building a second dialog while one is open.
 */
#include "prefs/frm_options.h"

#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "prefs/frm_userpref.h"
#include "prefs/pagine_opzioni.h"

namespace vardo {
namespace {

// Twips to pixels at 96 dpi, 1440 / 96 = 15 twips a pixel: P(9915) is 661 and P(5985) is 399, the
// dialog's size.
int P(int twip) { return static_cast<int>(std::lround(twip / 15.0)); }

// QPointer turns null by itself when the dialog is deleted, so after a close the next ApriOpzioni
// builds a new one instead of touching a dead object.
QPointer<FRM_Options> aperto;

std::string CartellaProgramma() { return QCoreApplication::applicationDirPath().toStdString(); }

}  // namespace

FRM_Options::FRM_Options(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle("Preferenze");
  setProperty(kProprietaIdTesto, 308);
  setFixedSize(P(9915), P(5985));
  UserPref1 = new UserPref(this);
  UserPref1->setGeometry(P(120), P(120), P(9675), P(5235));
  cmdOK = new QPushButton("&OK", this);
  cmdOK->setProperty(kProprietaIdTesto, 534);
  cmdOK->setGeometry(P(7200), P(5490), P(1215), P(360));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton("&Annulla", this);
  cmdCancel->setProperty(kProprietaIdTesto, 533);
  cmdCancel->setGeometry(P(8535), P(5490), P(1215), P(360));
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  ImpostaGuidaF1(this, kGuidaOpzioni);
}

void FRM_Options::Carica() {
  const ArchivioImpostazioni& imp = archivioImpostazioni();
  // The program's language code is left as it is: only the panel's captions follow the setting.
  const std::string lingua = imp.Leggi(kNomeApplicazione, kSezioneImpostazioni, "language", "");
  // Has to be set before the panel is shown: its show event runs Prep_User, and the tree built
  // there reads this flag.
  UserPref1->HideUnit = true;
  UserPref1->Language(LinguaPannello(lingua));
  const ValoriOpzioni v = CaricaValoriOpzioni(
      preferenze(), progetto().AiutiDisegno, imp, CartellaDati(CartellaProgramma()).string(),
      progetto().NomeFileProgetto, SeparatoreDecimaleUtente());
  UserPref& p = *UserPref1;
  p.Relaz_MargineSinistro(v.MargineSinistro);
  p.Relaz_MargineInferiore(v.MargineInferiore);
  p.Relaz_MargineSuperiore(v.MargineSuperiore);
  p.Relaz_MargineDestro(v.MargineDestro);
  p.Relaz_CenniTeorici(v.CenniTeorici);
  p.Relaz_HeaderFooter(v.Intestazione);
  p.Relaz_TableStyleCell(v.StileCelle);
  p.Relaz_TablecolorBack(v.SfondoTabelle);
  p.Relaz_TablecolorHeading(v.IntestazioneTabelle);
  p.DimesTexture(v.DimensioneTexture);
  p.Path_Terrain_Incoerenti(v.RetiniIncoerenti);
  p.Path_Terrain_Cohesive(v.RetiniCoesivi);
  p.Path_Terrain_Rocks(v.RetiniRocce);
  p.Path_Terrain_Others(v.RetiniAltri);
  p.Path_EditorTexture(v.EditorTexture);
  // The texture package is a Windows installer: no download link is handed on this system.
  p.DXF_AltezzaText(v.AltezzaTestoDXF);
  p.DXF_Scale(v.ScalaDXF);
  // An empty stored path is not handed over, so the panel keeps the DXF folder it already had.
  if (!v.PercorsoDXF.empty()) p.DXF_PathSave(v.PercorsoDXF);
  p.Spes_Linee(v.SpessoreLinee);
  p.Tol_Cur(v.TolleranzaCursore);
  p.Step_Grid(v.PassoGriglia);
  p.backcolor(v.Sfondo);
  p.LinecolorPrimary(v.LineePrimario);
  p.UtenteRiga1(v.Riga1);
  p.UtenteRiga2(v.Riga2);
  p.UtenteRiga3(v.Riga3);
  p.SalvaAutomaticamente(v.SalvaAutomaticamente);
  p.SalvaOgni(v.SalvaOgni);
  p.selezionanodokey(selezionanodokey);
  TraduciForm(this, true);
}

// Margins are indexed top 0, bottom 1, left 2, right 3, the order of the panel's rows. Fields read
// through text() or currentText() come back just as typed, so the check in cmdOK_Click also sees
// malformed numbers.
ValoriOpzioni FRM_Options::Valori() const {
  const UserPref& p = *UserPref1;
  ValoriOpzioni v;
  v.MargineSinistro = p.TextMargine[2]->text().toStdString();
  v.MargineInferiore = p.TextMargine[1]->text().toStdString();
  v.MargineSuperiore = p.TextMargine[0]->text().toStdString();
  v.MargineDestro = p.TextMargine[3]->text().toStdString();
  v.CenniTeorici = p.Relaz_CenniTeorici();
  v.Intestazione = p.Relaz_HeaderFooter();
  v.StileCelle = p.Relaz_TableStyleCell();
  v.SfondoTabelle = p.Relaz_TablecolorBack();
  v.IntestazioneTabelle = p.Relaz_TablecolorHeading();
  v.AltezzaTestoDXF = p.Textdxf_testo->text().toStdString();
  v.ScalaDXF = p.DXF_Scale();
  v.PercorsoDXF = p.DXF_PathSave();
  v.SpessoreLinee = p.cmbspess->currentText().toStdString();
  v.TolleranzaCursore = p.TextTolleranza->text().toStdString();
  v.PassoGriglia = p.Step_Grid();
  v.Sfondo = p.backcolor();
  v.LineePrimario = p.LinecolorPrimary();
  v.RetiniIncoerenti = p.Path_Terrain_Incoerenti();
  v.RetiniCoesivi = p.Path_Terrain_Cohesive();
  v.RetiniRocce = p.Path_Terrain_Rocks();
  v.RetiniAltri = p.Path_Terrain_Others();
  v.EditorTexture = p.Path_EditorTexture();
  v.Riga1 = p.UtenteRiga1();
  v.Riga2 = p.UtenteRiga2();
  v.Riga3 = p.UtenteRiga3();
  v.SalvaAutomaticamente = p.SalvaAutomaticamente();
  v.SalvaOgni = p.SalvaOgni();
  return v;
}

void FRM_Options::cmdOK_Click() {
  const ValoriOpzioni v = Valori();
  if (const auto rifiuto = ControllaValoriOpzioni(v)) {
    MostraMessaggio(TestoLingua(rifiuto->idMessaggio, {}), {}, TipoMessaggio::Avviso);
    // setCurrentItem only moves the highlight. The panel listens to itemClicked, so NodoCliccato
    // has to be called to bring the page up, and that must happen before the field on it is given
    // the focus.
    for (QTreeWidgetItemIterator it(UserPref1->TreeView1); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).toString().toStdString() != rifiuto->pagina) continue;
      UserPref1->TreeView1->setCurrentItem(*it);
      UserPref1->NodoCliccato(*it);
    }
    // campo is matched against object names such as Text1(6), the left margin. A name that no
    // control bears leaves the focus where it was.
    if (QWidget* campo = UserPref1->findChild<QWidget*>(QString::fromStdString(rifiuto->campo)))
      campo->setFocus();
    return;
  }
  // The preferences are updated first and written to the file second; swapped, the two calls would
  // save the old values.
  ApplicaValoriOpzioni(v, preferenze(), progetto().AiutiDisegno, archivioImpostazioni());
  SalvaImpostazioni(PercorsoPreferenze());
  accept();
}

FRM_Options* ApriOpzioni(QWidget* owner, bool modale, const std::string& chiavePagina) {
  if (aperto) {
    aperto->raise();
    aperto->activateWindow();
    return aperto;
  }
  auto* d = new FRM_Options(owner);
  d->setAttribute(Qt::WA_DeleteOnClose);
  // Must precede Carica, which passes the key on to the panel.
  d->selezionanodokey = chiavePagina;
  d->Carica();
  aperto = d;
  if (modale) {
    // exec() honours WA_DeleteOnClose, so the dialog is already deleted when it returns. That is
    // why this branch returns null and not d.
    d->exec();
    return nullptr;
  }
  d->show();
  return d;
}

}  // namespace vardo
