// The water tab: the number of water tables, their graphic and table input completed against
// the ground profile, the table at ground level, its vertical shift and the lowered copies;
// the piezometers' count and the tables derived from them; the piezometric lines, their input
// and the stratum each belongs to.

#include <algorithm>
#include <optional>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "editor/comandi_linee.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "render/piezometri.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"
#include "trench/frm_trincee.h"

namespace vardo {
namespace {

QString Testo(const std::string& s) { return QString::fromStdString(s); }

// A missing control counts as no choice. List positions start at 1, so callers treat 0 as nothing
// selected.
int Indice(RibbonControl* c) { return c ? c->ListIndex() : 0; }

void Modificato(Progetto& p) { p.ProgettoModificato = kVero; }

// Cancelling and leaving the field blank are treated alike, so a blank is not read as a count of
// 0, which would drop every record.
bool RispostaVuota(const std::optional<std::string>& r) {
  return !r || QString::fromStdString(*r).trimmed().isEmpty();
}

}  // namespace

// Runs in two phases around the graphic input. With fase at -1 it opens the vertex page and loads
// the chosen table into the shared vertex buffer; with another value it writes the buffer back and
// ends the input. The caller sets ModoComando before the first phase, and the second resets it.
void FRM_Disegno::Mnu_Falda(int16_t& fase) {
  Progetto& p = progetto();
  const int a = Indice(principale_ ? principale_->ComboFalde : nullptr);
  if (fase == -1) {
    AbilitaSchede(1, true);
    SelezionaScheda(1);
    SSPanel2->setText(
        Testo(" • " + TestoLingua(259, "Vertici &falda...") + " " + std::to_string(a)));
    TxtTipo->setText("Vertice");
    QApplication::processEvents();
    if (RecordFalda* f = a >= 1 ? Elemento(p.Falde, a) : nullptr) {
      CaricaVerticiInBuffer(f->NumeroVertici, f->Vertici, p.NumeroVerticiLinea, p.VerticiLineaX,
                            p.VerticiLineaY);
    } else {
      // With no table chosen the buffer is emptied, otherwise the vertices of the line edited
      // before would appear as this one's.
      Redim(p.VerticiLineaX, 0);
      Redim(p.VerticiLineaY, 0);
      p.NumeroVerticiLinea = 0;
    }
    Riempi_fg2();
    return;
  }
  // The table is looked up again instead of being kept from the first phase: the array may have
  // been resized in between, which would leave an old pointer dangling.
  if (RecordFalda* f = a >= 1 ? Elemento(p.Falde, a) : nullptr) {
    CompletaFalda(p.NumeroVerticiLinea, p.ModelloSezione.ProfiloTerreno, p.VerticiLineaX,
                  p.VerticiLineaY, f->Vertici, f->NumeroVertici);
    Modificato(p);
  }
  Canvas_Paint_redraw();
  AbilitaSchede(1, false);
  ModoComando = kModoNessuno;
  SalvaStatoAnnulla();
}

// Works on FaldaAttiva, while Mnu_Falda works on the choice in the ribbon. An index out of range
// loads an empty record, so the table opens without vertices.
void FRM_Disegno::Mnu_Numerico_Falda() {
  Progetto& p = progetto();
  Svuota();
  // A copy: a negative count is mended in the buffers only.
  RecordFalda copia = p.FaldaAttiva >= 1 && p.FaldaAttiva <= UBound(p.Falde)
                          ? p.Falde[static_cast<std::size_t>(p.FaldaAttiva)]
                          : RecordFalda{};
  CaricaVerticiInBuffer(copia.NumeroVertici, copia.Vertici, p.NumeroVerticiLinea, p.VerticiLineaX,
                        p.VerticiLineaY);
  // The cast gives both arms of the conditional one common pointer type. The table is a local
  // object and is destroyed when this method returns.
  FRM_COORDINATE tabella(p, TipoLineaTabella::Falda, p.FaldaAttiva,
                         principale_ ? static_cast<QWidget*>(principale_) : this);
  tabella.Mostra();
  Canvas_Paint_redraw();
}

void FRM_Disegno::Mnu_Falde_Numero() {
  Progetto& p = progetto();
  // The snapshot must precede RedimPreserve, so that tables dropped by a smaller count can be
  // brought back.
  SalvaStatoAnnulla();
  // Clamped so that an array with no elements is offered as 0 and compares equal to an entered 0.
  const long c = std::max(0L, UBound(p.Falde));
  const std::optional<std::string> risposta = portaUtente().Immissione(
      TestoLingua(31105, "Nr. Falde"), TestoLingua(31104, "Falde"), std::to_string(c));
  if (RispostaVuota(risposta)) return;
  const std::optional<long> letto = ConteggioImmesso(ValoreNumerico(*risposta));
  if (!letto || *letto > kMassimoFaldePiezometri) {
    RifiutaConteggio(kMassimoFaldePiezometri);
    return;
  }
  // A negative count is taken as 0 and removes every table; NumeroPiezometriche refuses it
  // instead.
  const long m = std::max(0L, *letto);
  const int16_t attiva = p.FaldaAttiva;
  RedimPreserve(p.Falde, m);
  if (m == 0) p.ModelloSezione.FaldaCorrente.NumeroVertici = 0;
  // Keeps the active table within 1..m, or at 0 when none is left. Going from 5 tables to 3 with
  // table 5 active makes 3 active; going from none to 3 also makes 3 active, the last one.
  if (p.FaldaAttiva > m) p.FaldaAttiva = static_cast<int16_t>(m);
  if (m > 0 && p.FaldaAttiva <= 0) p.FaldaAttiva = static_cast<int16_t>(m);
  // Vertices still in the buffer may belong to a table that has just been dropped.
  p.NumeroVerticiLinea = 0;
  // Confirming the number already in use leaves the project unflagged, unless the active index had
  // to be corrected.
  if (m != c || p.FaldaAttiva != attiva) Modificato(p);
  ComboFadeInizializza();
  Canvas_Paint_redraw();
}

void FRM_Disegno::FaldaPianoCampagna() {
  Progetto& p = progetto();
  const auto& linee = p.ModelloSezione.LineeSezione;
  const bool profilo = !linee.empty() && VerticiUsati(linee[0]) >= 1;
  // Needs a ground profile, the first section line, with at least one vertex, and a valid active
  // table. The check comes before the snapshot, so a refused command adds no undo state.
  if (!profilo || p.FaldaAttiva < 1 || p.FaldaAttiva > UBound(p.Falde)) return;
  SalvaStatoAnnulla();
  if (FaldaAlPianoCampagna(p)) Modificato(p);
  Canvas_Paint_redraw();
}

// Shifts the active table by the entered amount, offering the trench data's lowering as the
// default. It serves both the ribbon command and the trench window.
void FRM_Disegno::Trasla_Falda() {
  Progetto& p = progetto();
  if (p.FaldaAttiva < 1 || p.FaldaAttiva > UBound(p.Falde)) return;
  const std::optional<std::string> risposta =
      portaUtente().Immissione(TestoLingua(629, ""), TestoLingua(630, ""),
                               TestoSingolo(p.DatiTrincea.AbbassamentoFaldaTrincea));
  const auto d = static_cast<float>(ValoreNumerico(risposta.value_or("")));
  RecordFalda& f = p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
  if (d != 0.0f && UBound(f.Vertici) >= 1) {
    // Starts at 1 because element 0 is the unused slot of a 1-based array. The shift is added:
    // -0.5 takes a vertex from Y 12 to 11.5.
    for (std::size_t i = 1; i < f.Vertici.size(); ++i) f.Vertici[i].Y += d;
    Modificato(p);
  }
  Canvas_Paint_redraw();
}

void FRM_Disegno::GeneraFaldeAbbassate() {
  Progetto& p = progetto();
  if (UBound(p.Falde) < 1) return;
  const std::string risposta = portaUtente()
                                   .Immissione(TestoLingua(31109, "Numero di falde, Abbassamento"),
                                               TitoloProgramma(), "4; 0.5")
                                   .value_or("");
  const auto sep = risposta.find(';');
  // The answer "4; 0.5" splits at the semicolon into a count of 4 and a step of 0.5. Without a
  // semicolon substr takes the whole text as the count, and the step is read from an empty string.
  const std::optional<long> m = ConteggioImmesso(ValoreNumerico(risposta.substr(0, sep)));
  const auto d = static_cast<float>(
      ValoreNumerico(sep == std::string::npos ? std::string() : risposta.substr(sep + 1)));
  // One table leaves no lowered copy to make, and the step must be positive. Writing the test as
  // !(d > 0) also turns away a NaN. These cases end silently, while a count above the maximum is
  // reported.
  if (!m || *m <= 1 || !(d > 0.0f)) return;
  if (*m > kMassimoFaldePiezometri) {
    RifiutaConteggio(kMassimoFaldePiezometri);
    return;
  }
  // The tables after m are dropped: the snapshot is the way back.
  SalvaStatoAnnulla();
  if (FaldeAbbassate(p, *m, d)) Modificato(p);
  ComboFadeInizializza();
  Canvas_Paint_redraw();
}

// Follows the same steps as Mnu_Falde_Numero, but there is no active index to keep in range. The
// first m piezometers survive a smaller count.
void FRM_Disegno::Mnu_Piezometri_Numero() {
  Progetto& p = progetto();
  SalvaStatoAnnulla();
  const std::string titolo = TestoLingua(31106, "Piezometri");
  const long c = std::max(0L, UBound(p.Piezometri));
  const std::optional<std::string> risposta =
      portaUtente().Immissione("Nr. " + titolo, titolo, std::to_string(c));
  if (RispostaVuota(risposta)) return;
  const std::optional<long> letto = ConteggioImmesso(ValoreNumerico(*risposta));
  if (!letto || *letto > kMassimoFaldePiezometri) {
    RifiutaConteggio(kMassimoFaldePiezometri);
    return;
  }
  const long m = std::max(0L, *letto);
  RedimPreserve(p.Piezometri, m);
  if (m != c) Modificato(p);
  ComboPiezometriInizializza();
  Canvas_Paint_redraw();
}

void FRM_Disegno::FaldeDaPiezometriID() {
  Progetto& p = progetto();
  SalvaStatoAnnulla();
  // A full copy of the tables is kept because the change is found by comparing them before and
  // after. Running the command again with the same result therefore does not flag the project.
  const std::vector<RecordFalda> prima = p.Falde;
  const int16_t attiva = p.FaldaAttiva;
  FaldeDaPiezometri(p);
  if (p.Falde != prima || p.FaldaAttiva != attiva) Modificato(p);
  Canvas_Paint_redraw();
  ComboFadeInizializza();
}

void FRM_Disegno::NumeroPiezometriche() {
  Progetto& p = progetto();
  auto& linee = p.ModelloSezione.LineePiezometriche;
  const long c = std::max(0L, UBound(linee));
  // Fewer lines drop the others for good: the snapshot is the way back.
  SalvaStatoAnnulla();
  const std::optional<std::string> risposta =
      portaUtente().Immissione(TestoLingua(1033, ""), TitoloProgramma(), std::to_string(c));
  if (!risposta || risposta->empty()) return;
  const std::optional<long> m = ConteggioImmesso(NumeroConPunto(*risposta));
  if (!m || *m < 0 || *m > kMassimoLinee) {
    RifiutaConteggio(kMassimoLinee);
    return;
  }
  if (RibbonControl* combo = principale_ ? principale_->ComboPiezometrica : nullptr) {
    combo->ResetContent();
    // Entry k stands for line k, so the list position is used directly as the array index by
    // Mnu_Piezometrica, CoordPiez and the stratum commands. The entries must stay in this order.
    for (long k = 1; k <= *m; ++k) combo->AddItem(std::to_string(k));
    if (*m > 0) combo->SetListIndex(1);
  }
  RedimPreserve(linee, *m);
  if (*m != c) Modificato(p);
  Canvas_Paint_redraw();
}

// Has the same two phases as Mnu_Falda, for the line chosen in ComboPiezometrica. It differs when
// no line is chosen: the first phase shows a message and leaves the vertex buffer as it is.
void FRM_Disegno::Mnu_Piezometrica(int16_t& fase) {
  Progetto& p = progetto();
  auto& linee = p.ModelloSezione.LineePiezometriche;
  const int b = Indice(principale_ ? principale_->ComboPiezometrica : nullptr);
  RecordFalda* linea = b >= 1 ? Elemento(linee, b) : nullptr;
  if (fase == -1) {
    SelezionaScheda(1);
    AbilitaSchede(1, true);
    SSPanel2->setText(Testo(" • " + TestoLingua(1038, "")));
    TxtTipo->setText("Vertice");
    if (linea) {
      CaricaVerticiInBuffer(linea->NumeroVertici, linea->Vertici, p.NumeroVerticiLinea,
                            p.VerticiLineaX, p.VerticiLineaY);
      Riempi_fg2();
    } else {
      MostraMessaggio(TestoLingua(1034, ""), {}, TipoMessaggio::Informazione);
    }
    return;
  }
  if (linea) {
    // Piezometric lines are RecordFalda too, so the same completion against the ground profile
    // serves them.
    CompletaFalda(p.NumeroVerticiLinea, p.ModelloSezione.ProfiloTerreno, p.VerticiLineaX,
                  p.VerticiLineaY, linea->Vertici, linea->NumeroVertici);
    Modificato(p);
  }
  AbilitaSchede(1, false);
  ModoComando = kModoNessuno;
  Canvas_Paint_redraw();
  SalvaStatoAnnulla();
}

// Needs a chosen line, unlike Mnu_Numerico_Falda, which opens an empty table. The line's index is
// passed on so that the table knows which record it edits.
void FRM_Disegno::CoordPiez() {
  Progetto& p = progetto();
  auto& linee = p.ModelloSezione.LineePiezometriche;
  const int b = Indice(principale_ ? principale_->ComboPiezometrica : nullptr);
  RecordFalda* linea = b >= 1 ? Elemento(linee, b) : nullptr;
  if (!linea) {
    MostraMessaggio(TestoLingua(1034, ""), {}, TipoMessaggio::Informazione);
    return;
  }
  CaricaVerticiInBuffer(linea->NumeroVertici, linea->Vertici, p.NumeroVerticiLinea, p.VerticiLineaX,
                        p.VerticiLineaY);
  FRM_COORDINATE tabella(p, TipoLineaTabella::Piezometrica, static_cast<int16_t>(b),
                         principale_ ? static_cast<QWidget*>(principale_) : this);
  tabella.Mostra();
  Canvas_Paint_redraw();
}

void FRM_Disegno::Mnu_PiezometricaStrato() {
  Progetto& p = progetto();
  // Drops any graphic input in progress: its vertices leave the buffer and the canvas mode ends.
  p.NumeroVerticiLinea = 0;
  ModoComando = kModoNessuno;
  const int b = Indice(principale_ ? principale_->ComboPiezometrica : nullptr);
  const int s = Indice(principale_ ? principale_->ComboPiezometricaStrato : nullptr);
  if (RecordFalda* linea = b >= 1 ? Elemento(p.ModelloSezione.LineePiezometriche, b) : nullptr) {
    // Compared before the assignment; in the other order the two values would always be equal and
    // the project would not be flagged.
    if (linea->IndiceStrato != s) Modificato(p);
    linea->IndiceStrato = static_cast<int16_t>(s);
  }
  Canvas_Paint_redraw();
}

// The reverse of Mnu_PiezometricaStrato: choosing a line brings its stored stratum into the second
// list. The project is not flagged, since only the display and the input buffer change.
void FRM_Disegno::SceltaPiezometrica() {
  Progetto& p = progetto();
  p.NumeroVerticiLinea = 0;
  ModoComando = kModoNessuno;
  const int b = Indice(principale_ ? principale_->ComboPiezometrica : nullptr);
  RibbonControl* strati = principale_ ? principale_->ComboPiezometricaStrato : nullptr;
  if (const RecordFalda* linea =
          b >= 1 ? Elemento(p.ModelloSezione.LineePiezometriche, b) : nullptr)
    if (strati) strati->SetListIndex(linea->IndiceStrato);
  Canvas_Paint_redraw();
}

void RegistraComandiFalde(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  // Builds the handler that starts a graphic input. The inner lambda copies its values because it
  // runs long after avvia has returned. The mode is set first, and inizio is a local variable
  // because both methods take the phase by reference.
  auto avvia = [e](ModoStrumento modo, bool falda) {
    return [e, modo, falda] {
      e->ModoComando = modo;
      int16_t inizio = -1;
      if (falda)
        e->Mnu_Falda(inizio);
      else
        e->Mnu_Piezometrica(inizio);
    };
  };
  t.Registra(kComandoNumeroFalde, [e] { e->Mnu_Falde_Numero(); });
  t.Registra(kComandoInserisciVerticiFalda, avvia(kModoFaldaInserisci, true));
  t.Registra(kComandoCancellaVerticiFalda, avvia(kModoFaldaCancella, true));
  // The table commands end any graphic mode before opening, so the canvas is not left waiting for
  // vertices.
  t.Registra(kComandoTabellaFalda, [e] {
    e->ModoComando = kModoNessuno;
    e->Mnu_Numerico_Falda();
  });
  t.Registra(kComandoFaldaDalProfilo, [e] { e->FaldaPianoCampagna(); });
  t.Registra(kComandoTraslaFalda, [e] { e->Trasla_Falda(); });
  // The trench window: one window, not modal, whose "Trasla Falda" is this editor's shift.
  t.Registra(kComandoTrinceeDrenanti, [e] {
    e->RegistraFinestraSecondaria(FinestraSecondaria::FRM_Trincee,
                                  MostraTrincee(progetto(), e, [e] { e->Trasla_Falda(); }));
  });
  t.Registra(kComandoNumeroPiezometri, [e] { e->Mnu_Piezometri_Numero(); });
  t.Registra(kComandoFaldeDaPiezometri, [e] { e->FaldeDaPiezometriID(); });
  t.Registra(kComandoNumeroPiezometriche, [e] { e->NumeroPiezometriche(); });
  t.Registra(kComandoInserisciPiezometrica, avvia(kModoPiezometricaInserisci, false));
  t.Registra(kComandoCancellaVerticiPiezometrica, avvia(kModoPiezometricaCancella, false));
  t.Registra(kComandoTabellaPiezometrica, [e] {
    e->ModoComando = kModoNessuno;
    e->CoordPiez();
  });
  t.Registra(kComandoStratoPiezometrica, [e] { e->Mnu_PiezometricaStrato(); });
  t.Registra(kComandoSceltaPiezometrica, [e] { e->SceltaPiezometrica(); });
}

}  // namespace vardo
