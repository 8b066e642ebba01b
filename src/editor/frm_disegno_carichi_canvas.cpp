// The canvas tools of the loads (insert, find and delete distributed and point loads), of the
// in-situ tests (pick, drag and a new test from its file), of the two legends and of the centre
// grid's move, with the commands that enter them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/carichi_canvas.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_carichi.h"
#include "editor/frm_sagome_canvas.h"
#include "editor/gestori_puntatore.h"
#include "editor/trascinamenti_canvas.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/superficie_registrazione.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"
#include "render/carichi.h"
#include "render/eco_dxf.h"
#include "render/maglia.h"
#include "shell/tabella_comandi.h"

namespace vardo {

namespace {

// Overlay keys: the distributed-load preview takes a run of keys, the grid's lines another.
constexpr int kFiguraCaricoDistribuito = 150;
// The preview uses keys 150 to 165, so the run ends before the single keys that start at 170. A
// longer run must not reach them.
constexpr int kFigureCaricoDistribuito = 16;
constexpr int kFiguraLegendaStrato = 170;
constexpr int kFiguraProvaRiquadro = 171;
constexpr int kFiguraProvaAsse = 172;
constexpr int kFiguraMaglia = 5000;
// The run covers keys 5000 to 5999.
constexpr int kFigureMaglia = 1000;

constexpr int kSchedaCarichi = 4;
constexpr int kTestoFiltroProve = 1119;
constexpr int kTestoNonDisponibile = 91000;
constexpr Colore kColoreAnteprimaVuota = RGB(255, 0, 0);
constexpr Colore kColoreRiquadroLegenda = RGB(128, 128, 128);

bool SoloSinistro(const EventoPuntatore& ev) { return ev.pulsante == kPulsanteSinistro; }

// Test numbers start at 1, so 0 and numbers past the end give null, and callers check for it. The
// pointer leads into the project's own array and must not be kept across a change of its size.
RecordProvaPenetrometrica* ProvaDi(int16_t i) {
  auto& prove = progetto().ModelloSezione.ProvePenetrometriche;
  if (i < 1 || static_cast<std::size_t>(i) >= prove.size()) return nullptr;
  return &prove[static_cast<std::size_t>(i)];
}

// 125: the load follows the ground under the pointer; a left release places it and ends.
class GestoreInserisciDistribuito : public GestorePuntatore {
 public:
  // The preview follows the raw pointer position, while the release passes ev.x and ev.y.
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.Insert_Q(ev.xGrezzo, ev.yGrezzo);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The release of another button leaves the mode as it is, so the placing goes on.
    if (!SoloSinistro(ev)) return true;
    c.editor.Insert_Qup(3, ev.x, ev.y);
    c.modo = kModoNessuno;
    return true;
  }
};

// 126, 127: the distributed load under the pointer is found; in 127 a release deletes it.
class GestoreCercaDistribuito : public GestorePuntatore {
 public:
  explicit GestoreCercaDistribuito(bool cancella) : cancella_(cancella) {}
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.TROVA_Q(ev.xGrezzo, ev.yGrezzo);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // Uses the load found by the last move; the release does not search again. In mode 126
    // cancella_ is false and the release changes nothing.
    if (cancella_ && c.editor.ElementoTrovato != 0) c.editor.Insert_Qup(2, ev.x, ev.y);
    return true;
  }

 private:
  bool cancella_;
};

// 128: each left release appends a point load and stays in the tool, with no redraw.
class GestoreInserisciConcentrato : public GestorePuntatore {
 public:
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (!SoloSinistro(ev)) return true;
    c.editor.insert_Fup(3, ev.x, ev.y);
    // One snapshot per load, so an undo takes back this load and no earlier edit.
    SalvaStatoAnnulla();
    // insert_Fup has drawn the marker straight on the picture, and false avoids the redraw that
    // would wipe it.
    return false;
  }
};

// 129, 130: the point load under the pointer is found; in 130 a release deletes it.
class GestoreCercaConcentrato : public GestorePuntatore {
 public:
  explicit GestoreCercaConcentrato(bool cancella) : cancella_(cancella) {}
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.Trova_F(ev.xGrezzo, ev.yGrezzo);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (cancella_ && c.editor.ElementoTrovato != 0) c.editor.insert_Fup(2, ev.x, ev.y);
    return true;
  }

 private:
  bool cancella_;
};

// 131: a press picks a test and the left drag moves it; a release after a press on no test
// places a new one from its file.
class GestoreProve : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The number found here steers the whole gesture: above 0 the drag moves that test, while 0
    // makes the release ask for a file.
    c.editor.ProvaCorrente = c.editor.FinDProva(ev.xGrezzo, ev.yGrezzo);
    if (RecordProvaPenetrometrica* prova = ProvaDi(c.editor.ProvaCorrente)) {
      // Desel runs before the flag is set; the other way round it could clear the selection just
      // made.
      c.editor.Desel();
      prova->Selezionata = kVero;
      c.ridisegna();
    }
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    FRM_Disegno& e = c.editor;
    if (SoloSinistro(ev) && e.ProvaCorrente > 0) e.MoveProva(ev.x, ev.y, e.ProvaCorrente);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The outline and the axis of the drag are dropped whether or not a test was moved. The
    // position is already in the project, since MoveProva writes it at each step.
    c.canvas.RimuoviFigura(kFiguraProvaRiquadro);
    c.canvas.RimuoviFigura(kFiguraProvaAsse);
    if (c.editor.ProvaCorrente == 0) c.editor.Insert_ProvePN(3, ev.x, ev.y);
    return true;
  }
};

// 134: the press takes the grid's corners, the left drag moves the grid, the release ends.
class GestoreMagliaSposta : public GestorePuntatore {
 public:
  // The four corners are split between the tool's anchor (minimum) and the form's second corner
  // (maximum). MoveMaglia reads them from there and updates them after each step, so the press has
  // to come first.
  bool Premi(ContestoPuntatore& c, const EventoPuntatore&) override {
    const DatiMaglia& m = progetto().ModelloSezione.DatiMaglia;
    c.ancora.xInizio = m.MagliaXMin;
    c.ancora.yInizio = m.MagliaYMin;
    c.editor.XSecondoAngolo = m.MagliaXMax;
    c.editor.YSecondoAngolo = m.MagliaYMax;
    return true;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (SoloSinistro(ev)) c.editor.MoveMaglia(ev.x, ev.y);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    // The empty list clears the preview. The grid itself was already moved in the project during
    // the drag, so nothing is left to store.
    ImpostaFigure(c.canvas, kFiguraMaglia, kFigureMaglia, {});
    c.modo = kModoNessuno;
    return true;
  }
};

// 135: the left drag puts the map legend at the pointer; the release's redraw shows it.
class GestoreLegendaMappa : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore&, const EventoPuntatore& ev) override {
    if (!SoloSinistro(ev)) return;
    RecordModelloSezione& m = progetto().ModelloSezione;
    m.LegendaMappaX = ev.x;
    m.LegendaMappaY = ev.y;
  }
};

// 147: the strata-legend label nearest to the pointer, dragged with the left button.
class GestoreLegendaStrati : public GestorePuntatore {
 public:
  // Both positions are handed on: the raw one finds the label, the other one places it.
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.MOVE_LEGEND(ev.xGrezzo, ev.yGrezzo, ev.x, ev.y, ev.pulsante);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    c.canvas.RimuoviFigura(kFiguraLegendaStrato);
    // Redraws only if a label was current at the last move, then forgets it so that the next
    // release starts from none.
    if (c.editor.LegendaStratoCorrente > 0) {
      c.ridisegna();
      c.editor.LegendaStratoCorrente = 0;
    }
    return true;
  }
};

// Row 0 holds the headings, so a load's number is also its row. A load with no row in the grid
// selects nothing. The selection runs from column 1 to 5 at most: a grid of 5 columns stops at
// column 4.
void SelezionaRiga(FlexGrid* griglia, int16_t riga) {
  if (griglia == nullptr || riga < 1 || riga >= griglia->Rows()) return;
  griglia->SetSelection(riga, 1, riga, std::min(5, griglia->Cols() - 1));
}

}  // namespace

// Connects each tool mode to its handler and each command to the mode it enters. The find and
// delete tools share one class, told apart by the flag. The commands keep a plain pointer to the
// form, so they may run only while it exists.
void FRM_Disegno::InstallaStrumentiCarichi() {
  TabellaGestoriPuntatore& t = *GestoriPuntatore;
  t.Registra(kModoDistribuitoInserisci, std::make_shared<GestoreInserisciDistribuito>());
  t.Registra(kModoDistribuitoModifica, std::make_shared<GestoreCercaDistribuito>(false));
  t.Registra(kModoDistribuitoCancella, std::make_shared<GestoreCercaDistribuito>(true));
  t.Registra(kModoConcentratoInserisci, std::make_shared<GestoreInserisciConcentrato>());
  t.Registra(kModoConcentratoModifica, std::make_shared<GestoreCercaConcentrato>(false));
  t.Registra(kModoConcentratoCancella, std::make_shared<GestoreCercaConcentrato>(true));
  t.Registra(kModoProve, std::make_shared<GestoreProve>());
  t.Registra(kModoMagliaSposta, std::make_shared<GestoreMagliaSposta>());
  t.Registra(kModoLegendaMappa, std::make_shared<GestoreLegendaMappa>());
  t.Registra(kModoLegendaStrati, std::make_shared<GestoreLegendaStrati>());

  FRM_Disegno* e = this;
  TabellaComandi& c = tabellaComandi();
  // The unplaced load must go before Insertdistr appends another. If load 4 were still waiting and
  // the array grew to 5, CaricoInPosaValido would no longer accept 4 and the empty load would stay
  // in the project.
  c.Registra(kComandoInserisciCaricoDistribuito, [e] {
    // Pressed again while placing: the load not yet placed gives way to the new one.
    e->RimuoviCaricoInPosa();
    e->ModoComando = kModoDistribuitoInserisci;
    e->PaginaPannello(kSchedaCarichi, true);
    e->Insertdistr();
    // The bound is capped before the cast so that a large one cannot wrap to a negative number.
    e->CaricoInPosa =
        static_cast<int16_t>(std::min<long>(UBound(progetto().CarichiDistribuiti), 32767));
  });
  const std::pair<int, ModoStrumento> pagine[] = {
      {kComandoModificaCaricoDistribuito, kModoDistribuitoModifica},
      {kComandoCancellaCaricoDistribuito, kModoDistribuitoCancella},
      {kComandoInserisciCaricoConcentrato, kModoConcentratoInserisci},
      {kComandoModificaCaricoConcentrato, kModoConcentratoModifica},
      {kComandoCancellaCaricoConcentrato, kModoConcentratoCancella}};
  // These five commands differ only in the mode they enter. The mode is copied into a capture of
  // its own because C++17 does not let a lambda capture a structured binding directly.
  for (const auto& [id, modo] : pagine)
    c.Registra(id, [e, modo = modo] {
      e->ModoComando = modo;
      e->PaginaPannello(kSchedaCarichi, true);
    });
  c.Registra(kComandoInserisciProve, [e] {
    e->ModoComando = kModoProve;
    if (e->PopupControl) e->Popup_Gestione_Prove();
  });
  c.Registra(kComandoSpostaLegendaStrati, [e] { e->ModoComando = kModoLegendaStrati; });
}

// ---- loads -------------------------------------------------------------------------------

void FRM_Disegno::TROVA_Q(float x, float y) {
  const Progetto& p = progetto();
  // Stores the number of the load within the cursor tolerance, or 0 for none. The deleting release
  // relies on this value, so it must be refreshed at each move.
  ElementoTrovato =
      CercaCaricoDistribuito(p.CarichiDistribuiti, x, y, p.AiutiDisegno.TolleranzaCursore);
  Canvas->ImpostaCursore(ElementoTrovato > 0 ? TipoCursore::Vertice : TipoCursore::Croce);
  // The grid row follows the pointer, but only once the page has been built.
  if (ElementoTrovato > 0 && Carichi) SelezionaRiga(Carichi->Fg2_CarichiD, ElementoTrovato);
}

// The counterpart of TROVA_Q for point loads. Both write ElementoTrovato, so the number has a
// meaning only together with the array of the tool in use.
void FRM_Disegno::Trova_F(float x, float y) {
  const Progetto& p = progetto();
  ElementoTrovato =
      CercaCaricoConcentrato(p.CarichiConcentrati, x, y, p.AiutiDisegno.TolleranzaCursore);
  Canvas->ImpostaCursore(ElementoTrovato > 0 ? TipoCursore::Vertice : TipoCursore::Croce);
  if (ElementoTrovato > 0 && Carichi) SelezionaRiga(Carichi->Fg2_CarichiC, ElementoTrovato);
}

// The load being placed is the last one, because Insertdistr appends it. If the array has since
// changed length, the stored number no longer matches and the load is treated as gone: a stored 4
// is refused when the bound is 3 or 5. Code that indexes with CaricoInPosa must pass this test
// first.
bool FRM_Disegno::CaricoInPosaValido() const {
  return CaricoInPosa > 0 && CaricoInPosa == UBound(progetto().CarichiDistribuiti);
}

void FRM_Disegno::Insert_Q(float x, float y) {
  if (!CaricoInPosaValido()) return;
  Progetto& p = progetto();
  // Insert_Qup places the load with the same factor of 4, so the preview and the placed load have
  // the same nominal length. Change both together.
  const float L = 4.0f * LarghezzaSegno;
  // The preview stands on the ground under the pointer, where the release places the load.
  y = QuotaSuolo(p, x, y);
  // y must already be the ground level here, since the end of the load is found along the profile
  // from this start.
  PuntoLungoProfilo(p, x, y, FineCaricoX, FineCaricoY, L);
  RecordCaricoDistribuito& c = p.CarichiDistribuiti[static_cast<std::size_t>(CaricoInPosa)];
  // The load is drawn into a shape recorder, not on the picture. The recorded shapes become
  // overlay figures under fixed keys, so each move replaces the previous preview.
  SuperficieSagoma sagoma(Canvas->Superficie());
  const EcoDxf senzaEco;
  const ContestoCarichi k{senzaEco, Trasformazione{}, p.FattoriParziali.ScalaCarichiDistribuiti,
                          p.FattoriParziali.ScalaCarichiConcentrati, SeparatoreDecimaleUtente()};
  float etichetta = 0.0f;
  DisegnaCaricoDistribuito(sagoma, k, ColoreXor, x, y, FineCaricoX, FineCaricoY, 0.0f, etichetta);
  ImpostaFigure(*Canvas, kFiguraCaricoDistribuito, kFigureCaricoDistribuito,
                FigureDa(sagoma, ModoDisegno::XorPen, ColoreXor, StileTratto::Continuo));
  // The project's record follows the preview at each move, not just at the release.
  c.Inizio = {x, y};
  c.Fine = {FineCaricoX, FineCaricoY};
}

// Flag 3 places the waiting load and flag 2 deletes the one found; x and y matter only for flag 3.
void FRM_Disegno::Insert_Qup(int16_t flag, float x, float y) {
  Progetto& p = progetto();
  if (flag == 3) {
    // Placed where the button came up, on the snap grid when it is on.
    if (CaricoInPosaValido()) PosaCaricoDistribuito(p, CaricoInPosa, x, y, 4.0f * LarghezzaSegno);
    // The waiting state and the preview are cleared even when the load was no longer valid and
    // nothing was placed.
    CaricoInPosa = 0;
    ImpostaFigure(*Canvas, kFiguraCaricoDistribuito, kFigureCaricoDistribuito, {});
  } else if (flag == 2) {
    EliminaElemento(p.CarichiDistribuiti, ElementoTrovato);
    // Without this, a second release with no move in between would delete whichever load now has
    // that number.
    ElementoTrovato = 0;
  }
  // The grid is refilled after each change, because its rows must keep matching the load numbers
  // for SelezionaRiga.
  if (Carichi) Load_Carichi_Distribuiti();
}

void FRM_Disegno::insert_Fup(int16_t flag, float x, float y) {
  Progetto& p = progetto();
  if (flag == 3) {
    // The append must come first: the marker is drawn from the last element of the array.
    AggiungiCaricoConcentrato(p, x, y);
    // The marker of the new load stays on the picture until the next redraw. It shows the load
    // as placed: a load with no force nor moment yet is a ring, not arrows of a value it lacks.
    const RecordCaricoConcentrato& nuovo = p.CarichiConcentrati.back();
    const EcoDxf senzaEco;
    const ContestoCarichi k{senzaEco, Trasformazione{}, p.FattoriParziali.ScalaCarichiDistribuiti,
                            p.FattoriParziali.ScalaCarichiConcentrati, SeparatoreDecimaleUtente()};
    // Unlike the preview of a distributed load, this marker goes into the picture itself and not
    // into the overlay, so the canvas has to be told to repaint.
    SuperficieQImage& s = Canvas->Superficie();
    s.DrawMode = ModoDisegno::CopyPen;
    if (nuovo.Fx != 0.0f || nuovo.Fy != 0.0f || nuovo.M != 0.0f)
      DisegnaCaricoConcentrato(s, k, x, y, nuovo.Fx, nuovo.Fy, nuovo.M);
    else
      s.Circle(x, y, 2.0 * std::fabs(s.TextWidth("A")), kColoreAnteprimaVuota);
    Canvas->update();
  } else if (flag == 2) {
    EliminaElemento(p.CarichiConcentrati, ElementoTrovato);
    // Reset for the same reason as in Insert_Qup: after the deletion the number may belong to
    // another load.
    ElementoTrovato = 0;
  }
  if (Carichi) Load_Carichi_Concentrati();
}

// Takes the unplaced load out of the project together with its grid row and its preview. When the
// number is no longer valid, no load is touched, but the number is still cleared.
void FRM_Disegno::RimuoviCaricoInPosa() {
  if (CaricoInPosaValido()) {
    EliminaElemento(progetto().CarichiDistribuiti, CaricoInPosa);
    if (Carichi) Load_Carichi_Distribuiti();
    if (Canvas) ImpostaFigure(*Canvas, kFiguraCaricoDistribuito, kFigureCaricoDistribuito, {});
  }
  CaricoInPosa = 0;
}

// Does nothing while the insert tool is active, so it has an effect only when called after
// ModoComando has changed.
void FRM_Disegno::AbbandonaCaricoInPosa() {
  if (CaricoInPosa != 0 && ModoComando != kModoDistribuitoInserisci) RimuoviCaricoInPosa();
}

// ---- in-situ tests ---------------------------------------------------------------------

int16_t FRM_Disegno::FinDProva(float x, float y) {
  // The vardo:: prefix is needed because the member function has the same name and would hide the
  // free one.
  return vardo::FinDProva(progetto().ModelloSezione.ProvePenetrometriche, x, y);
}

void FRM_Disegno::RectProva(float x, float y, int16_t prova) {
  const RecordProvaPenetrometrica* r = ProvaDi(prova);
  if (r == nullptr) return;
  FiguraSovrapposta riquadro;
  riquadro.forma = FiguraSovrapposta::Forma::Riquadro;
  // The pointer holds the top-left corner and the box extends to x plus width and y minus height.
  // At (5, 20) with width 2 and height 10, the opposite corner is (7, 10).
  riquadro.punti = {{x, y}, {x + r->RiquadroLarghezza, y - r->RiquadroAltezza}};
  riquadro.modo = ModoDisegno::Inverti;
  riquadro.stile = StileTratto::Punto;
  Canvas->ImpostaFigura(kFiguraProvaRiquadro, riquadro);
  FiguraSovrapposta asse = riquadro;
  asse.forma = FiguraSovrapposta::Forma::Linea;
  // The axis is a vertical line inside the same box: with an offset of 1 in that example, it runs
  // from (6, 20) to (6, 10).
  const float xa = x + r->RiquadroScostamento;
  asse.punti = {{xa, y}, {xa, y - r->RiquadroAltezza}};
  Canvas->ImpostaFigura(kFiguraProvaAsse, asse);
}

void FRM_Disegno::MoveProva(float x, float y, int16_t prova) {
  RecordProvaPenetrometrica* r = ProvaDi(prova);
  if (r == nullptr) return;
  RectProva(x, y, prova);
  // The stored position lies on the axis, not at the corner of the box, so the offset is added: a
  // pointer at x 5 with an offset of 1 stores 6.
  r->Posizione.X = x + r->RiquadroScostamento;
  r->Posizione.Y = y;
}

void FRM_Disegno::Insert_ProvePN(int16_t flag, float x, float y) {
  if (flag != 3) return;
  // Brings the picture up to date before the dialog opens over it; the second redraw runs even
  // when no file was chosen.
  Canvas_Paint_redraw();
  RichiestaDialogoFile r;
  r.filtro = TestoLingua(kTestoFiltroProve, "") + " (*.edp)|*.edp";
  const std::string scelto = ApriFileDialogo(this, r);
  if (!scelto.empty()) {
    // The reader is an optional hook. When none is installed, the user gets a message and the
    // project is left alone.
    if (Open_Prova_Penetrometrica)
      Open_Prova_Penetrometrica(scelto, x, y);
    else
      MostraMessaggio(TestoLingua(kTestoNonDisponibile, "Funzione non ancora disponibile."), {},
                      TipoMessaggio::Informazione);
  }
  Canvas_Paint_redraw();
}

// ---- centre grid -------------------------------------------------------------------------

void FRM_Disegno::MoveMaglia(float x, float y) {
  Progetto& p = progetto();
  DatiMaglia& m = p.ModelloSezione.DatiMaglia;
  AncoraPuntatore& a = AncoraStrumento();
  // Moves the grid in the project itself, starting from the corners saved by the press or by the
  // previous step.
  SpostaMaglia(m, a.xInizio, a.yInizio, XSecondoAngolo, YSecondoAngolo, x, y);
  SuperficieSagoma sagoma(Canvas->Superficie());
  OpzioniMaglia o;
  o.MostraMagliaQuotata = preferenze().Visualizzazione.MostraQuoteMaglia;
  o.SeparatoreDecimale = SeparatoreDecimaleUtente();
  // The corners are passed as two opposite ones, minimum x with maximum y and then maximum x with
  // minimum y, so they must not be reordered to match the fields.
  DisegnaMagliaCentri(sagoma, p, m.MagliaXMin, m.MagliaYMax, m.MagliaXMax, m.MagliaYMin, EcoDxf{},
                      static_cast<int32_t>(m.ColoreMaglia), 0, Trasformazione{}, o);
  ImpostaFigure(*Canvas, kFiguraMaglia, kFigureMaglia,
                FigureDa(sagoma, ModoDisegno::Inverti, 0, StileTratto::Punto));
  // The saved corners are brought level with the moved grid, because the next step starts from
  // them.
  a.xInizio = m.MagliaXMin;
  a.yInizio = m.MagliaYMin;
  XSecondoAngolo = m.MagliaXMax;
  YSecondoAngolo = m.MagliaYMax;
}

// ---- strata legend ---------------------------------------------------------------------

int16_t FRM_Disegno::CercaLegendaStrato(float x, float y) {
  return vardo::CercaLegendaStrato(progetto(), x, y);
}

void FRM_Disegno::MOVE_LEGEND(float xGrezzo, float yGrezzo, float x, float y, int pulsanti) {
  Progetto& p = progetto();
  // The search is repeated at each move, with or without a button, so the release sees the label
  // of the last move and not the one first pressed.
  LegendaStratoCorrente = CercaLegendaStrato(xGrezzo, yGrezzo);
  const bool impilata = LegendaImpilata(p);
  if (pulsanti != kPulsanteSinistro || LegendaStratoCorrente <= 0) return;
  // A stacked legend moves as a whole, so no single label is changed and no outline is drawn.
  if (impilata) {
    SpostaLegendaImpilata(p, x, y);
    return;
  }
  RecordPoligonoStrato& etichetta =
      p.ModelloSezione.PoligoniStrati[static_cast<std::size_t>(LegendaStratoCorrente)];
  // Dragging a label also switches it on. Its new place is stored at once, and the outline shows
  // it until the release redraws.
  etichetta.LegendaVisibile = kVero;
  etichetta.LegendaX = x;
  etichetta.LegendaY = y;
  FiguraSovrapposta riquadro;
  riquadro.forma = FiguraSovrapposta::Forma::Riquadro;
  // Here the height is added to y, unlike the box of a test: a label 3 wide and 1 high at (10, 4)
  // reaches (13, 5).
  riquadro.punti = {{x, y}, {x + etichetta.LegendaLarghezza, y + etichetta.LegendaAltezza}};
  riquadro.modo = ModoDisegno::XorPen;
  riquadro.colore = kColoreRiquadroLegenda;
  Canvas->ImpostaFigura(kFiguraLegendaStrato, riquadro);
}

}  // namespace vardo
