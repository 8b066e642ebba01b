// The buttons of the trench window: the calculation, the trench located in the section, the
// water-table shift and the report.
#include <QComboBox>
#include <QLineEdit>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/utilita_qt.h"
#include "report/accoda_testo_relazione.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_vista.h"
#include "report/relazione_calcolo.h"
#include "trench/calcolo_trincea.h"
#include "trench/frm_trincee.h"
#include "trench/posizione_trincea.h"
#include "trench/relazione_trincea.h"

namespace vardo {

namespace {

// The title of the window's messages: the window's own caption.
std::string Titolo() { return TestoLingua(31150, "Trincee drenanti"); }

}  // namespace

// Nothing is written to p_.DatiTrincea here until both early returns are passed: the work is done
// on the copy d, so a refused calculation does not replace the stored inputs or results text.
// DerivaHtD runs first because the emptiness test and the later reading of TxtHt rely on what it
// leaves in the box.
void FRM_Trincee::Calcola() {
  DerivaHtD();
  if (TxtHt->text().isEmpty()) {
    MostraMessaggio(TestoLingua(98503, "Inserire un numero nel campo") + " " +
                        TestoLingua(31148, "Profondità superficie impermeabile") + " (Hs)",
                    Titolo(), TipoMessaggio::Avviso);
    return;
  }
  RecordDatiTrincea d = DatiDallaFinestra();
  // ScegliGraficoTrincea matches its two ratios exactly, so a list text must parse to a chart key:
  // 2.5 finds a curve, 2.4 finds none.
  const float hsHt = Valr(cmb_n->currentText().toStdString());
  const float hHt = Valr(cmbd_h->currentText().toStdString());
  const float Ht = Valr(TxtHt->text().toStdString());
  RisultatiTrincea r;
  const EsitoCalcoloTrincea esito = CalcolaTrincea(d.Beta, d.Gamma, d.Z, d.Zw, d.Coesione,
                                                   d.Attrito, d.FsRegime, hsHt, hHt, Ht, r);
  if (esito == EsitoCalcoloTrincea::TaglioNonPositivo) {
    MostraMessaggio(TestoLingua(98504,
                                "Inclinazione del pendio, profondità Z e peso per unità di volume "
                                "devono essere maggiori di zero: calcolo non eseguito."),
                    Titolo(), TipoMessaggio::Avviso);
    return;
  }
  // The list gives h as a ratio of Ht, so a ratio of 1.5 with Ht = 4 gives h = 6.
  const float h = hHt * Ht;
  // The found flags and elevations are those left by the last Trova; this method does not refresh
  // them.
  const float DH =
      DislivelloTrincea(TerrenoTrovato, QuotaTerrenoSezione, FaldaTrovata, QuotaFaldaSezione, h);
  // The record keeps the shift with the opposite sign to DH.
  d.AbbassamentoFaldaTrincea = -DH;
  // Negating a zero float gives -0.0, which could be written out with a minus sign, so a plain
  // zero is put back.
  if (DH == 0.0f) d.AbbassamentoFaldaTrincea = 0.0f;
  const std::string testo =
      TestoRisultatiTrincea(r, h, DH, SeparatoreDecimaleUtente(),
                            TestoLingua(30692, "Fattore sicurezza"), TestoLingua(777, "interasse"));
  // The results are appended to the control, so it is emptied first; otherwise each calculation
  // would add its text below the previous one.
  TXTextControl1.ImpostaTesto("");
  AccodaTestoRelazione(TXTextControl1, testo, "", false, 0, 0, 0);
  d.TestoRisultati = testo;
  p_.DatiTrincea = d;
  // Insufficient drainage is a warning and not a refusal: the results are already shown and stored
  // when the message appears.
  if (esito == EsitoCalcoloTrincea::DrenaggioInsufficiente)
    MostraMessaggio(TestoLingua(98505,
                                "Anche con il drenaggio completo il fattore di sicurezza richiesto "
                                "non è raggiunto: l'interasse indicato non è un progetto."),
                    Titolo(), TipoMessaggio::Avviso);
}

void FRM_Trincee::Trova() {
  // Elevations and flags are reset before the search so that Calcola cannot combine a line found
  // now with an elevation from an earlier position.
  QuotaTerrenoSezione = QuotaFaldaSezione = 0.0f;
  TerrenoTrovato = FaldaTrovata = false;
  // Typed in the section's display unit; the section is read in metres.
  const float posizione = Valr(TxtPos->text().toStdString()) * FattoreLunghezze();
  // This call also changes the project, since it copies the active water table into the section's
  // working one.
  const SezioneTrincea s = LeggiSezioneTrincea(p_, FattoreLunghezze());
  const PosizioneTrovata r = TrovaPosizioneTrincea(s, posizione);
  TerrenoTrovato = r.terreno;
  FaldaTrovata = r.falda;
  if (r.terreno) QuotaTerrenoSezione = r.quotaTerreno;
  if (r.falda) QuotaFaldaSezione = r.quotaFalda;
  // A box is written only when the lines its value depends on were found. Z needs ground and slip
  // surface, Zw needs water and slip surface, while Hs and the inclination need the ground alone.
  if (r.terreno && r.superficie) TxtZ->setText(TestoCampoTrincea(r.Z));
  if (r.terreno) TxtHs->setText(TestoCampoTrincea(r.Hs));
  if (r.falda && r.superficie) txtZW->setText(TestoCampoTrincea(r.Zw));
  if (r.terreno) TxtBeta->setText(TestoCampoTrincea(r.beta));
  std::string mancanti;
  // Joins the names with commas only between entries: with the ground found and the other two
  // missing, the text is "Falda, superficie critica".
  auto manca = [&mancanti](bool trovato, const std::string& nome) {
    if (trovato) return;
    if (!mancanti.empty()) mancanti += ", ";
    mancanti += nome;
  };
  manca(r.terreno, TestoLingua(98506, "profilo del terreno"));
  manca(r.falda, TestoLingua(955, "Falda"));
  manca(r.superficie, TestoLingua(98507, "superficie critica"));
  if (!mancanti.empty())
    MostraMessaggio(TestoLingua(98508,
                                "Non trovati alla posizione della sezione (i campi che ne derivano "
                                "restano invariati):") +
                        " " + mancanti,
                    Titolo(), TipoMessaggio::Avviso);
}

void FRM_Trincee::TraslaFalda() {
  // A zero shift leaves nothing to move, and the callback may be unset, so both are tested before
  // the call.
  if (p_.DatiTrincea.AbbassamentoFaldaTrincea != 0.0f && traslaFalda_) traslaFalda_();
}

void FRM_Trincee::Relazione() {
  // A report still being written must not be emptied and refilled halfway through.
  if (RelazioneInScrittura()) return;
  // Hand edits in the report window are not thrown away unasked.
  if (FRM_ESPORTA* aperta = FRM_ESPORTA::Istanza(false); aperta && !aperta->ChiediSalvataggio())
    return;
  // The report takes the text shown in this window, so no calculation is run here.
  const std::string risultati = TXTextControl1.Testo();
  FRM_ESPORTA* f = FRM_ESPORTA::Mostra();
  ScriviRelazioneTrincea(
      f->TXTextControl1,
      PercorsiModelloTrincea(CartellaDatiRelazione, CodiceLinguaImpostato(archivioImpostazioni())),
      risultati);
  // The view may not exist yet. When it does, its layout is recalculated before the repaint, and
  // the page and cursor notices come last because the whole document has been replaced.
  if (f->Vista1()) {
    f->Vista1()->Ricalcola();
    f->Vista1()->update();
  }
  f->NotificaPagine();
  f->CursoreSpostato();
}

}  // namespace vardo
