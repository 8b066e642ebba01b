// The surfaces tab of a free-form project: the number of origin surfaces, the choice of one,
// its graphic input (ended by OutCoord_Sup) and its vertex table, its colour, and the rotated
// copies of the surface generator.

#include <algorithm>
#include <optional>
#include <string>

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "editor/comandi_linee.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "editor/frm_gensup.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "platform/scelta_colore.h"
#include "platform/utilita_qt.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

QString Testo(const std::string& s) { return QString::fromStdString(s); }

constexpr int32_t kTestoNonNumero = 108005;

// Strips blanks and tabs at both ends; a text of nothing else gives an empty string, so the substr
// below never works from a missing position.
std::string Rifila(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Lists the surfaces as numbers 1 to m and chooses the first. With m = 0 the combo stays empty,
// and the commands that read its index take anything below 1 as no surface.
void RiempiComboSuperfici(RibbonControl* c, long m) {
  if (!c) return;
  c->ResetContent();
  const std::string voce = TestoLingua(531, "") + "...";
  for (long k = 1; k <= m; ++k) c->AddItem(voce + std::to_string(k));
  if (m > 0) c->SetListIndex(1);
}

}  // namespace

// Asks for the number of surfaces and resizes the list to it. Every check comes before the first
// change to the model, so a cancelled, unreadable or out-of-range answer leaves the surfaces and
// the analysis state as they were.
void FRM_Disegno::NumeroSq() {
  Progetto& p = progetto();
  RecordModelloSezione& ms = p.ModelloSezione;
  const long c = std::max(0L, UBound(ms.SuperficiQualsiasi));
  PortaUtente& porta = portaUtente();
  const std::string titolo = TitoloProgramma();
  // A cancelled box changes nothing; a text that is no number is told, and the list stays.
  const std::optional<std::string> risposta =
      porta.Immissione(TestoLingua(925, ""), titolo, std::to_string(c));
  if (!risposta) return;
  double letto = 0.0;
  const std::string testo = Rifila(*risposta);
  // The text passes if it reads as a number with either the point or the user's own decimal
  // separator. letto serves this test only; the value is read again below.
  if (!NumeroRegionale(testo, '.', letto) &&
      !NumeroRegionale(testo, SeparatoreDecimaleUtente(), letto)) {
    MostraMessaggio(TestoLingua(925, "Numero di superfici") + ": " +
                        TestoLingua(kTestoNonNumero, "non è un numero; nulla è cambiato."),
                    kNomeApplicazione, TipoMessaggio::Informazione);
    return;
  }
  // Fewer surfaces drop the others for good: the snapshot is the way back.
  SalvaStatoAnnulla();
  double valore = NumeroConPunto(testo);
  // A zero is asked once more with 1 proposed. Typing 0 and then cancelling, or typing 0 twice,
  // therefore gives one surface.
  if (valore == 0.0) {
    valore = NumeroConPunto(porta.Immissione(TestoLingua(925, ""), titolo, "1").value_or(""));
    if (valore == 0.0) valore = 1.0;
  }
  const std::optional<long> m = ConteggioImmesso(valore);
  if (!m || *m < 0 || *m > kMassimoLinee) {
    RifiutaConteggio(kMassimoLinee);
    return;
  }
  // The analysis no longer matches the new list, so it is marked as not done even if the user
  // keeps the old results below.
  ms.AnalisiEseguita = 0;
  if (UBound(p.RisultatiRicerca) >= 1 &&
      ChiediSiNo(TestoLingua(30953, "Ci sono delle superfici critiche definite annullarle?"),
                 titolo)) {
    p.SuperficieRicercaEvidenziata = 0;
    // Slot 0 is not a result: the list shrinks to that one element, its UBound is 0, and the
    // question is not asked again until there are new results.
    p.RisultatiRicerca.assign(1, RecordRisultatoRicerca{});
  }
  RiempiComboSuperfici(principale_ ? principale_->ComboSuperficie : nullptr, *m);
  RedimPreserve(ms.SuperficiQualsiasi, *m);
  p.ProgettoModificato = kVero;
  Canvas_Paint_redraw();
}

// Rebuilds the combo from the list itself, for use after the surfaces changed elsewhere. The
// choice goes back to the first surface.
void FRM_Disegno::Aggiorna_ComboSuperficie() {
  const long m = std::max(0L, UBound(progetto().ModelloSezione.SuperficiQualsiasi));
  RiempiComboSuperfici(principale_ ? principale_->ComboSuperficie : nullptr, m);
  Canvas_Paint_redraw();
}

// Drops the vertex count and the command mode, so that an input begun on the former surface does
// not carry on into the new one.
void FRM_Disegno::SceltaSuperficie() {
  progetto().NumeroVerticiLinea = 0;
  ModoComando = kModoNessuno;
  Canvas_Paint_redraw();
}

// Prepares the graphic input: shows the tab, copies the chosen surface's vertices into the
// project's line buffer and fills the grid from there. Only phase -1 does this; any other value
// returns at once.
void FRM_Disegno::G_Qualsiasi(int16_t& fase) {
  if (fase != -1) return;
  Progetto& p = progetto();
  SelezionaScheda(1);
  SSPanel2->setText(Testo("• " + TestoLingua(742, "")));
  TxtTipo->setText("Vertice");
  const int h =
      principale_ && principale_->ComboSuperficie ? principale_->ComboSuperficie->ListIndex() : 0;
  RecordSuperficieQualsiasi* s =
      h >= 1 ? Elemento(p.ModelloSezione.SuperficiQualsiasi, h) : nullptr;
  if (!s) {
    MostraMessaggio(TestoLingua(922, ""), {}, TipoMessaggio::Informazione);
    return;
  }
  CaricaVerticiInBuffer(s->NumeroVertici, s->Vertici, p.NumeroVerticiLinea, p.VerticiLineaX,
                        p.VerticiLineaY);
  Riempi_fg2();
}

// Opens the vertex table on the chosen surface. The buffer is loaded before the window is built,
// and index 0 tells the table that no surface is chosen.
void FRM_Disegno::CoordSQ() {
  Progetto& p = progetto();
  const int k =
      principale_ && principale_->ComboSuperficie ? principale_->ComboSuperficie->ListIndex() : 0;
  RecordSuperficieQualsiasi* s =
      k >= 1 ? Elemento(p.ModelloSezione.SuperficiQualsiasi, k) : nullptr;
  if (s) {
    CaricaVerticiInBuffer(s->NumeroVertici, s->Vertici, p.NumeroVerticiLinea, p.VerticiLineaX,
                          p.VerticiLineaY);
  } else {
    // A count of zero loads no vertices, so the table does not show those of the line edited
    // before.
    int16_t nessuno = 0;
    CaricaVerticiInBuffer(nessuno, {}, p.NumeroVerticiLinea, p.VerticiLineaX, p.VerticiLineaY);
  }
  FRM_COORDINATE tabella(p, TipoLineaTabella::Superficie, static_cast<int16_t>(s ? k : 0),
                         principale_ ? static_cast<QWidget*>(principale_) : this);
  tabella.Mostra();
  Canvas_Paint_redraw();
}

void FRM_Disegno::MnucolorSupQ() {
  Progetto& p = progetto();
  const int k =
      principale_ && principale_->ComboSuperficie ? principale_->ComboSuperficie->ListIndex() : 0;
  RecordSuperficieQualsiasi* s =
      k >= 1 ? Elemento(p.ModelloSezione.SuperficiQualsiasi, k) : nullptr;
  const int32_t prima = s ? s->Colore : 0;
  // The colour is one integer with red in the low byte, then green, then blue. 1971210 opens the
  // dialog on red 10, green 20, blue 30.
  const QColor iniziale(prima & 0xFF, (prima >> 8) & 0xFF, (prima >> 16) & 0xFF);
  const std::optional<QColor> scelto =
      SceltaColore(principale_ ? static_cast<QWidget*>(principale_) : this, iniziale);
  // Packs the choice the same way: 10 + 256 * 20 + 65536 * 30 = 1971210. A cancelled dialog gives
  // back the former value, which the test below takes as no change.
  const int32_t colore =
      scelto ? scelto->red() + 256 * scelto->green() + 65536 * scelto->blue() : prima;
  // Black and a cancelled dialog both read 0: the colour stays.
  if (s && colore != 0 && colore != prima) {
    s->Colore = colore;
    p.ProgettoModificato = kVero;
  }
  Canvas_Paint_redraw();
}

void RegistraComandiSuperfici(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  // Makes one handler per tool mode, with the mode copied into it. inizio is a local variable
  // because G_Qualsiasi takes its phase by reference, and it must be -1 for the input to start.
  auto avvia = [e](ModoStrumento modo) {
    return [e, modo] {
      e->ModoComando = modo;
      int16_t inizio = -1;
      e->G_Qualsiasi(inizio);
    };
  };
  t.Registra(kComandoNumeroSuperfici, [e] { e->NumeroSq(); });
  t.Registra(kComandoSceltaSuperficie, [e] { e->SceltaSuperficie(); });
  t.Registra(kComandoInserisciVerticiSuperficie, avvia(kModoSuperficieInserisci));
  t.Registra(kComandoCancellaVerticiSuperficie, avvia(kModoSuperficieCancella));
  t.Registra(kComandoTabellaSuperficie, [e] { e->CoordSQ(); });
  t.Registra(kComandoColoreSuperficie, [e] { e->MnucolorSupQ(); });
  t.Registra(kComandoGeneraSuperfici, [e] {
    FRM_GenSup finestra(progetto(), e->Principale() ? static_cast<QWidget*>(e->Principale()) : e);
    finestra.Mostra();
    // The generator may have added surfaces, so the combo is filled again once its window is
    // closed.
    e->Aggiorna_ComboSuperficie();
  });
}

}  // namespace vardo
