// The works tools of the canvas (modes 113 to 124): walls that follow the pointer and snap to
// the other walls, dragged with the piles and anchors hanging on them and deleted; reinforced-
// earth blocks, piles and anchors placed, dragged and deleted. The type lists and the state
// box are the works page's.
#include <string>

#include <QComboBox>
#include <QLineEdit>

#include "editor/carichi_canvas.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_pagina_opere.h"
#include "editor/frm_sagome_canvas.h"
#include "editor/gestori_puntatore.h"
#include "editor/opere_canvas.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"
#include "render/eco_dxf.h"
#include "render/opere.h"

namespace vardo {

namespace {

// Overlay keys of the outline of the wall being placed.
constexpr int kFiguraMuro = 190;
// Passed together with the first key in each ImpostaFigure call of the wall, for drawing and for
// clearing. The two must stay the same in both uses, or parts of an old outline could remain.
constexpr int kFigureMuro = 8;

// Used for the preview when the wall's type has colour 0, which stands for no colour chosen.
constexpr Colore kColoreMuroSenzaColore = RGB(215, 215, 215);
constexpr int kTestoNessunaTipologia = 740;
constexpr int kTestoNessunTipo = 756;
constexpr int kTestoSerieRifiutata = 97600;
constexpr int kTestoTirantiNonPosizionati = 97601;

bool SoloSinistro(const EventoPuntatore& ev) { return ev.pulsante == kPulsanteSinistro; }

float Tolleranza() { return progetto().AiutiDisegno.TolleranzaCursore; }

// A hit test's result with the canvas pointer it gives.
int16_t Trovato(FRM_Disegno& e, int16_t indice) {
  // Returns the index unchanged, so the search, the pointer shape and the assignment to
  // ElementoTrovato fit in one expression. An index of 0 means nothing found and gives the cross.
  e.Canvas->ImpostaCursore(indice > 0 ? TipoCursore::Vertice : TipoCursore::Croce);
  return indice;
}

void Informa(int id, const char* predefinito) {
  MostraMessaggio(TestoLingua(id, predefinito), TitoloProgramma(), TipoMessaggio::Informazione);
}

// Seven significant digits are about what a float holds. Converted to double, 0.1f would show
// stray digits at a higher precision; here it reads 0.1, and 12.345679 reads 12.34568.
QString Numero(float v) { return QString::number(static_cast<double>(v), 'g', 7); }

// Gives the number stored with the chosen item, not its row. The result is -1 without a combo or a
// choice, while an item with no number stored gives 0, so callers must tell the two apart.
int16_t ElementoDelCombo(const QComboBox* c) {
  return c == nullptr || c->currentIndex() < 0 ? int16_t{-1}
                                               : static_cast<int16_t>(c->currentData().toInt());
}

// A row outside the list is ignored and the current choice stays. This covers a work whose type
// number is 0, for which the callers pass -1.
void Seleziona(QComboBox* c, long indice) {
  if (c != nullptr && indice >= 0 && indice < c->count())
    c->setCurrentIndex(static_cast<int>(indice));
}

// 113: the wall follows the pointer; any release places it and ends the tool.
class GestoreInserisciMuro : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // Insert_wall takes its position by reference and changes it when the wall snaps, so it gets
    // copies. The snapped position is kept in the wall record, not in the event.
    float x = ev.x, y = ev.y;
    c.editor.Insert_wall(x, y);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The wall already has the position written by the last Insert_wall. The release adds the
    // final steps and marks it as placed.
    c.editor.GST_MURO(3, ev.x, ev.y);
    c.modo = kModoNessuno;
    c.editor.ToolbarOpere_G();
    return true;
  }
};

// 114: hover shows, the left drag moves; a release with Shift alone sets the wall onto the profile.
class GestoreModificaMuro : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.Move_Wall(ev.x, ev.y, ev.xGrezzo, ev.yGrezzo, ev.pulsante);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    Progetto& p = progetto();
    const RecordTipoMuro* tipo = TipoDelMuro(p, c.editor.ElementoTrovato);
    // The height comes from the wall's type and the profile from element 0 of LineeSezione, so
    // both must exist before the call. ElementoTrovato is above 0 here when Move_Wall still holds
    // the wall, that is, after a move with the left button down.
    if (ev.maiuscole == 1 && c.editor.ElementoTrovato > 0 && tipo != nullptr &&
        !p.ModelloSezione.LineeSezione.empty())
      PosizionaMuroSuProfilo(p, p.ModelloSezione.LineeSezione[0].Vertici, ev.x, ev.y,
                             c.editor.ElementoTrovato, tipo->Hm);
    return true;
  }
};

// 115, 118, 121, 124: the work under the pointer is found at every move; a release deletes it.
class GestoreCancellaOpera : public GestorePuntatore {
 public:
  enum class Genere { Muro, Terra, Palo, Tirante };
  explicit GestoreCancellaOpera(Genere g) : genere_(g) {}
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    const Progetto& p = progetto();
    switch (genere_) {
      case Genere::Muro:
        c.editor.ElementoTrovato =
            Trovato(c.editor, CercaMuro(p, ev.xGrezzo, ev.yGrezzo, Tolleranza()));
        break;
      case Genere::Terra:
        c.editor.ElementoTrovato =
            Trovato(c.editor, CercaTerraRinforzata(p, ev.x, ev.y, Tolleranza()));
        break;
      case Genere::Palo:
        // Kind 2 searches and shows the work without dragging it, and stores the result in
        // ElementoTrovato as the two cases above do.
        c.editor.Gestisci_Palo(2, ev.x, ev.y, ev.xGrezzo, ev.yGrezzo, ev.pulsante);
        break;
      case Genere::Tirante:
        c.editor.Gestisci_Tirante(2, ev.x, ev.y, ev.xGrezzo, ev.yGrezzo, ev.pulsante);
        break;
    }
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The release deletes what the last move found, and does nothing if that move found nothing.
    // Flag 2 means delete in all four GST methods.
    if (c.editor.ElementoTrovato == 0) return true;
    switch (genere_) {
      case Genere::Muro:
        c.editor.GST_MURO(2, ev.x, ev.y);
        break;
      case Genere::Terra:
        c.editor.GST_TERRAM(2, ev.x, ev.y);
        break;
      case Genere::Palo:
        c.editor.GST_PALO(2, ev.x, ev.y);
        break;
      case Genere::Tirante:
        c.editor.GST_TIRANTE(2, ev.x, ev.y);
        break;
    }
    return true;
  }

 private:
  Genere genere_;
};

// 116: the profile vertex near the pointer guides; any release places a block.
class GestoreInserisciTerra : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // Stays 0 when no vertex is near, which gives the cross pointer. ElementoTrovato then holds a
    // profile vertex and not a block; it guides the pointer shape, and the insertion does not read
    // it.
    int16_t j = 0;
    CercaVerticeProfilo(ev.x, ev.y, progetto().ModelloSezione.ProfiloTerreno, Tolleranza(), j);
    c.editor.ElementoTrovato = Trovato(c.editor, j);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.GST_TERRAM(3, ev.x, ev.y);
    return true;
  }
};

// 117: the block under the raw pointer is picked, shown and dragged with the left button alone.
class GestoreModificaTerra : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // A block already held is not searched for again, so a quick drag cannot lose it or jump to a
    // neighbour. Modifica_TerraMesh receives ElementoTrovato by reference and sets it to 0 once
    // the left button is up.
    if (c.editor.ElementoTrovato == 0)
      c.editor.ElementoTrovato =
          Trovato(c.editor, CercaTerraRinforzata(progetto(), ev.xGrezzo, ev.yGrezzo, Tolleranza()));
    c.editor.Modifica_TerraMesh(c.editor.ElementoTrovato, ev.x, ev.y, ev.pulsante);
  }
};

// 119, 122: a left release places a pile or an anchor.
class GestoreInserisciPaloTirante : public GestorePuntatore {
 public:
  explicit GestoreInserisciPaloTirante(bool tirante) : tirante_(tirante) {}
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (!SoloSinistro(ev)) return true;
    if (tirante_)
      c.editor.GST_TIRANTE(3, ev.x, ev.y);
    else
      c.editor.GST_PALO(3, ev.x, ev.y);
    return true;
  }

 private:
  bool tirante_;
};

// 120, 123: the pile or anchor under the pointer is shown and dragged.
class GestoreModificaPaloTirante : public GestorePuntatore {
 public:
  explicit GestoreModificaPaloTirante(bool tirante) : tirante_(tirante) {}
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (tirante_)
      c.editor.Gestisci_Tirante(1, ev.x, ev.y, ev.xGrezzo, ev.yGrezzo, ev.pulsante);
    else
      c.editor.Gestisci_Palo(1, ev.x, ev.y, ev.xGrezzo, ev.yGrezzo, ev.pulsante);
  }

 private:
  bool tirante_;
};

}  // namespace

// GestoriPuntatore must exist before this runs. Piles and anchors share two handler classes, where
// true selects the anchor; the four deletions share one class told apart by Genere.
void FRM_Disegno::InstallaStrumentiOpere() {
  TabellaGestoriPuntatore& t = *GestoriPuntatore;
  using G = GestoreCancellaOpera::Genere;
  t.Registra(kModoMuroInserisci, std::make_shared<GestoreInserisciMuro>());
  t.Registra(kModoMuroModifica, std::make_shared<GestoreModificaMuro>());
  t.Registra(kModoMuroCancella, std::make_shared<GestoreCancellaOpera>(G::Muro));
  t.Registra(kModoTerraInserisci, std::make_shared<GestoreInserisciTerra>());
  t.Registra(kModoTerraModifica, std::make_shared<GestoreModificaTerra>());
  t.Registra(kModoTerraCancella, std::make_shared<GestoreCancellaOpera>(G::Terra));
  t.Registra(kModoPaloInserisci, std::make_shared<GestoreInserisciPaloTirante>(false));
  t.Registra(kModoPaloModifica, std::make_shared<GestoreModificaPaloTirante>(false));
  t.Registra(kModoPaloCancella, std::make_shared<GestoreCancellaOpera>(G::Palo));
  t.Registra(kModoTiranteInserisci, std::make_shared<GestoreInserisciPaloTirante>(true));
  t.Registra(kModoTiranteModifica, std::make_shared<GestoreModificaPaloTirante>(true));
  t.Registra(kModoTiranteCancella, std::make_shared<GestoreCancellaOpera>(G::Tirante));
}

void FRM_Disegno::MostraStatoOpera(long numero, float x, float y, int16_t attivo, int decimali) {
  if (PaginaOpere == nullptr) return;
  ControlliOpere& k = *PaginaOpere;
  k.TxtNropere->setText(QString::number(numero));
  const auto testo = [decimali](float v) {
    // A negative number of decimals shows the value as it is; otherwise it is rounded first, so
    // with 2 decimals 3.14159 is shown as 3.14.
    return decimali < 0 ? Numero(v) : Numero(static_cast<float>(ArrotondaPari(v, decimali)));
  };
  k.TxtXopere->setText(testo(x));
  k.TxtyOpere->setText(testo(y));
  // The value 1 asks to leave the activation choice alone, as for a work just placed. Otherwise
  // kVero selects row 0 and anything else row 1.
  if (attivo != 1) k.CmbAttivazioneOpera->setCurrentIndex(attivo == kVero ? 0 : 1);
}

// ---- walls -------------------------------------------------------------------------------

bool FRM_Disegno::MuroInPosaValido() const {
  const auto& muri = progetto().Opere.MuriSezione;
  // The wall being placed must still be the last of its list and not yet marked as placed. With
  // MuroInPosa = 4 and a last index of 3, the number is out of date and is refused. The bound is
  // tested before the element is read.
  return MuroInPosa > 0 && MuroInPosa == UBound(muri) &&
         muri[static_cast<std::size_t>(MuroInPosa)].Posizionato != kVero;
}

void FRM_Disegno::AbbandonaMuroInPosa() {
  // As long as the insertion tool is active, the provisional wall stays.
  if (MuroInPosa == 0 || ModoComando == kModoMuroInserisci) return;
  // The wall is deleted when the number still names the provisional one. An outdated number is
  // just forgotten, so that it cannot take a finished wall with it.
  if (MuroInPosaValido()) EliminaMuro(progetto(), MuroInPosa);
  MuroInPosa = 0;
  if (Canvas) ImpostaFigure(*Canvas, kFiguraMuro, kFigureMuro, {});
}

void FRM_Disegno::Insert_wall(float& x, float& y) {
  if (!MuroInPosaValido()) return;
  Progetto& p = progetto();
  const RecordTipoMuro* tipo = TipoDelMuro(p, MuroInPosa);
  if (tipo == nullptr) return;
  int16_t accostato = 0;
  float sx = x, sy = y;
  AccostaMuro(p, accostato, x, y, sx, sy, MuroInPosa);
  // The snapped position replaces the pointer position when a wall to snap to was found. Since x
  // and y are references, the caller sees the change.
  if (accostato != 0) {
    x = sx;
    y = sy;
  }
  const Colore colore =
      tipo->Colore != 0 ? static_cast<Colore>(tipo->Colore) : kColoreMuroSenzaColore;
  RecordMuro& muro = p.Opere.MuriSezione[static_cast<std::size_t>(MuroInPosa)];
  // The preview works on a copy that is marked active, so the outline is drawn at the new position
  // before the record itself is touched.
  RecordMuro anteprima = muro;
  anteprima.Posizione = {x, y};
  anteprima.Attivo = kVero;
  // A copy of the type: the preview must not store what the drawing fills in.
  RecordTipoMuro copia = *tipo;
  // DisegnaMuro draws onto a surface that collects the shape, and FigureDa turns it into overlay
  // figures. The preview therefore comes from the drawing routine for walls and not from a
  // separate outline.
  SuperficieSagoma sagoma(Canvas->Superficie());
  const EcoDxf senzaEco;
  DisegnaMuro(sagoma, ContestoOpere{senzaEco, Trasformazione{}}, copia, anteprima, colore, 0);
  ImpostaFigure(*Canvas, kFiguraMuro, kFigureMuro,
                FigureDa(sagoma, ModoDisegno::XorPen, colore, StileTratto::Continuo, true));
  // The record gets the position but not Posizionato, so MuroInPosaValido still holds at the next
  // move and the wall can go on following the pointer.
  muro.Posizione = {x, y};
  muro.Attivo = kVero;
}

void FRM_Disegno::Move_Wall(float x, float y, float xGrezzo, float yGrezzo, int pulsanti) {
  Progetto& p = progetto();
  // The search runs when no wall is held. During a left drag the number is kept, so passing over
  // another wall does not switch to it.
  if (ElementoTrovato == 0) {
    ElementoTrovato = Trovato(*this, CercaMuro(p, xGrezzo, yGrezzo, Tolleranza()));
    if (ElementoTrovato == 0) return;
  }
  const int16_t k = ElementoTrovato;
  // A number beyond the end of the list is dropped before it is used as an index: with a last
  // index of 2, a held 3 is set back to 0.
  if (k < 1 || k > UBound(p.Opere.MuriSezione)) {
    ElementoTrovato = 0;
    return;
  }
  const RecordMuro& muro = p.Opere.MuriSezione[static_cast<std::size_t>(k)];
  // Type numbers start from 1 and combo rows from 0, so type 3 selects row 2.
  if (PaginaOpere && muro.IndiceTipo >= 1) Seleziona(PaginaOpere->CmbMuri, muro.IndiceTipo - 1);
  MostraStatoOpera(k, muro.Posizione.X, muro.Posizione.Y, muro.Attivo, -1);
  // The state box is filled before this test, so hovering is enough to show a wall. Without the
  // left button the wall is let go and the next move searches again.
  if (pulsanti != kPulsanteSinistro) {
    ElementoTrovato = 0;
    return;
  }
  int16_t accostato = 0;
  // The same variables serve as pointer position and as result, so SpostaMuro receives the snapped
  // position directly. The accostato flag has to be passed but is not read here.
  AccostaMuro(p, accostato, x, y, x, y, k);
  SpostaMuro(p, k, x, y);
  Canvas_Paint_redraw();
}

void FRM_Disegno::GST_MURO(int16_t flag, float x, float) {
  Progetto& p = progetto();
  if (flag == 3) {
    // The preview is cleared before the validity test, so it disappears even when there is no wall
    // to place.
    ImpostaFigure(*Canvas, kFiguraMuro, kFigureMuro, {});
    // Without a wall appended by the tool (no type chosen) there is nothing to place.
    if (!MuroInPosaValido()) {
      MuroInPosa = 0;
      return;
    }
    // The number is kept in k and the member cleared, so that AbbandonaMuroInPosa no longer sees a
    // provisional wall. The validity test has to come first, because it needs MuroInPosa and an
    // unset Posizionato.
    const int16_t k = MuroInPosa;
    MuroInPosa = 0;
    const RecordTipoMuro* tipo = TipoDelMuro(p, k);
    if (p.ModelloSezione.RiprofilaMuri == kVero && tipo != nullptr &&
        !p.ModelloSezione.LineeSezione.empty())
      PosizionaMuroSuProfilo(p, p.ModelloSezione.LineeSezione[0].Vertici, x, 0.0f, k, tipo->Hm);
    RecordMuro& muro = p.Opere.MuriSezione[static_cast<std::size_t>(k)];
    // Read after the profile step, so the box shows the final position and not the one under the
    // pointer.
    MostraStatoOpera(k, muro.Posizione.X, muro.Posizione.Y, muro.Attivo, -1);
    muro.Posizionato = kVero;
  } else if (flag == 2) {
    EliminaMuro(p, ElementoTrovato);
  } else {
    return;
  }
  // Runs after a placement and after a deletion, since both change the walls, and before the
  // redraw so that the picture includes its effect. The number is then cleared, because after a
  // deletion it could name another wall.
  ProfiloSopraMuri();
  ElementoTrovato = 0;
  Canvas_Paint_redraw();
}

// ---- reinforced-earth blocks -------------------------------------------------------------

void FRM_Disegno::Posiziona_Opera(float x, float, int16_t& segmento, float& xo, float& yo) {
  PosizionaOpera(progetto(), x, segmento, xo, yo);
}

void FRM_Disegno::GST_TERRAM(int16_t flag, float x, float y) {
  Progetto& p = progetto();
  if (flag == 2) {
    EliminaElemento(p.OpereTerraRinforzata, ElementoTrovato);
    ElementoTrovato = 0;
    return;
  }
  if (flag != 3 || PaginaOpere == nullptr) return;
  const int16_t tipologia = ElementoDelCombo(PaginaOpere->CmbTerraMesh);
  if (tipologia < 0) {
    // Without a choice the tool stays active. The user is told and, where the callback is set,
    // taken to the window it opens.
    Informa(kTestoNessunaTipologia, "Nessuna tipologia di terra rinforzata scelta.");
    if (FinestraRinforziModale) FinestraRinforziModale();
    return;
  }
  const int16_t n = InserisciTerraRinforzata(p, tipologia, x, y, Tolleranza());
  // An insertion that gives 0 leaves the mode unchanged, so the user can try again with the same
  // tool. The mode ends further down, after a block has been added.
  if (n == 0) return;
  const RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[static_cast<std::size_t>(n)];
  MostraStatoOpera(n, b.X, b.Y, 1, 2);
  ModoComando = kModoNessuno;
  ToolbarOpere_G();
  ElementoTrovato = 0;
}

void FRM_Disegno::Modifica_TerraMesh(int16_t& trovato, float x, float y, int pulsanti) {
  Progetto& p = progetto();
  // A number outside the list returns at once, which also covers the 0 of a pointer over no block.
  if (trovato < 1 || trovato > UBound(p.OpereTerraRinforzata)) return;
  RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[static_cast<std::size_t>(trovato)];
  MostraStatoOpera(trovato, b.X, b.Y, b.Attiva, -1);
  if (PaginaOpere) Seleziona(PaginaOpere->CmbTerraMesh, b.IndiceTipologia - 1);
  if (pulsanti == kPulsanteSinistro) {
    // The block's own point jumps to the pointer; the distance between the two at the press is not
    // kept.
    b.X = x;
    b.Y = y;
    Canvas_Paint_redraw();
    return;
  }
  // Without the left button the block has been shown but is not held, so the next move searches
  // again. This writes to the caller's ElementoTrovato.
  trovato = 0;
}

// ---- piles and anchors -------------------------------------------------------------------

namespace {

// The pile or anchor found leaves its list; the canvas shows what stays.
template <class T>
void EliminaTrovato(FRM_Disegno& e, std::vector<T>& lista) {
  // The number was found by the last move and tested for 0 by the deletion handler's release. It
  // is cleared at the end because the list has shifted and it may now name another work.
  EliminaElemento(lista, e.ElementoTrovato);
  e.Canvas_Paint_redraw();
  e.ElementoTrovato = 0;
}

// A work just placed, drawn into the picture until the release's redraw.
template <class F>
void DisegnaNuova(FRM_Disegno& e, Progetto& p, int16_t n, F disegna) {
  const EcoDxf senzaEco;
  // The new work goes straight onto the surface, without redrawing the section. The update call
  // then asks Qt to show it, so it has to come last.
  disegna(e.Canvas->Superficie(), ContestoOpere{senzaEco, Trasformazione{}}, p, n);
  e.Canvas->update();
}

}  // namespace

void FRM_Disegno::GST_PALO(int16_t flag, float x, float y) {
  Progetto& p = progetto();
  if (flag == 2) {
    EliminaTrovato(*this, p.Opere.PaliSezione);
    return;
  }
  if (flag != 3 || PaginaOpere == nullptr) return;
  const int16_t tipo = ElementoDelCombo(PaginaOpere->CmbPali);
  // With nothing chosen the click is ignored and the tool stays active. The next test catches a
  // chosen item whose number is 0 or past the last type; that one is reported and ends the tool.
  if (tipo < 0) return;
  if (tipo < 1 || tipo > UBound(p.Opere.TipiPalo)) {
    Informa(kTestoNessunTipo, "");
    ModoComando = kModoNessuno;
    return;
  }
  const int16_t n = InserisciPalo(p, tipo, x, y);
  const RecordPalo& palo = p.Opere.PaliSezione[static_cast<std::size_t>(n)];
  MostraStatoOpera(n, palo.Testa.X, palo.Testa.Y, 1, -1);
  DisegnaNuova(*this, p, n, DisegnaPalo);
  ModoComando = kModoNessuno;
  ToolbarOpere_G();
}

void FRM_Disegno::GST_TIRANTE(int16_t flag, float x, float y) {
  Progetto& p = progetto();
  if (flag == 2) {
    EliminaTrovato(*this, p.Opere.TirantiSezione);
    return;
  }
  if (flag != 3 || PaginaOpere == nullptr) return;
  // Here the type is the row plus one, not the number stored with the item as for piles. No choice
  // is row -1, which becomes 0 and falls into the message below.
  const int16_t tipo = static_cast<int16_t>(PaginaOpere->CmbTiranti->currentIndex() + 1);
  if (tipo < 1 || tipo > UBound(p.Opere.TipiTirante)) {
    Informa(kTestoNessunTipo, "");
  } else {
    // One click can insert a series. The three results are tested separately, because a series may
    // be placed in part: the user is told how many anchors are missing, and the last one inserted
    // is still shown.
    const EsitoTiranti esito = InserisciTiranti(p, tipo, x, y);
    if (esito.SerieRifiutata)
      Informa(kTestoSerieRifiutata,
              "Serie di tiranti non valida (n/d con n da 1 a 100): nessun tirante inserito.");
    if (esito.NonPosizionati > 0)
      MostraMessaggio(
          TestoLingua(kTestoTirantiNonPosizionati, "Tiranti della serie non inseriti:") + " " +
              std::to_string(esito.NonPosizionati),
          TitoloProgramma(), TipoMessaggio::Informazione);
    if (esito.Ultimo > 0) {
      const RecordTirante& t = p.Opere.TirantiSezione[static_cast<std::size_t>(esito.Ultimo)];
      // The state box is updated when the last anchor belongs to a wall, that is, when IndiceMuro
      // is not 0.
      if (t.IndiceMuro != 0) MostraStatoOpera(esito.Ultimo, t.Posizione.X, t.Posizione.Y, 1, -1);
      DisegnaNuova(*this, p, esito.Ultimo, DisegnaTirante);
    }
  }
  // Reached on every insertion path, with or without an anchor placed, so a refused series also
  // ends the tool. GST_PALO instead keeps its tool when no type is chosen.
  ModoComando = kModoNessuno;
  ToolbarOpere_G();
}

namespace {

// The pile and anchor move of kinds 1 (drag) and 2 (find only). The anchor shows nothing and
// still redraws while nothing is found.
template <class Lista, class Cerca, class Testa>
void GestisciPaloTirante(FRM_Disegno& e, Lista& lista, QComboBox* combo, bool tirante, int16_t tipo,
                         float x, float y, float xGrezzo, float yGrezzo, int pulsanti, Cerca cerca,
                         Testa testa) {
  if (e.ElementoTrovato == 0) {
    e.ElementoTrovato = Trovato(e, cerca(xGrezzo, yGrezzo));
    if (e.ElementoTrovato == 0 && !tirante) return;
  }
  // The pointer stays null when nothing was found or the number has no element in the list, so the
  // code below tests it before each use.
  auto* w = e.ElementoTrovato >= 1 ? Elemento(lista, e.ElementoTrovato) : nullptr;
  if (w != nullptr) {
    // The testa function returns a reference into the record: here its value is copied for the
    // display, and in the drag below the same call is assigned to.
    const Punto q = testa(*w);
    if (e.PaginaOpere) {
      e.PaginaOpere->TxtNropere->setText(QString::number(e.ElementoTrovato));
      e.PaginaOpere->TxtXopere->setText(Numero(q.X));
      e.PaginaOpere->TxtyOpere->setText(Numero(q.Y));
      Seleziona(combo, w->IndiceTipo - 1);
      e.PaginaOpere->CmbAttivazioneOpera->setCurrentIndex(w->Attivo == kVero ? 0 : 1);
    }
  } else if (!tirante) {
    // A pile number without an element is dropped. An anchor goes on instead, so that a left drag
    // over nothing still reaches the redraw.
    e.ElementoTrovato = 0;
    return;
  }
  if (tipo == 1) {
    // The values have been shown by now, so hovering fills the page. Without the left button the
    // work is released, and the next move searches again.
    if (pulsanti != kPulsanteSinistro) {
      e.ElementoTrovato = 0;
      return;
    }
    if (w != nullptr) {
      testa(*w) = Punto{x, y};
      if (e.PaginaOpere) {
        e.PaginaOpere->TxtXopere->setText(Numero(x));
        e.PaginaOpere->TxtyOpere->setText(Numero(y));
      }
    }
    e.Canvas_Paint_redraw();
  } else if (tipo == 2) {
    // Kind 2 searches again at every move, even with a number already held, so the result follows
    // the pointer. Moving off a work gives 0, and a release there deletes nothing.
    e.ElementoTrovato = Trovato(e, cerca(xGrezzo, yGrezzo));
  }
}

}  // namespace

void FRM_Disegno::Gestisci_Palo(int16_t tipo, float x, float y, float xGrezzo, float yGrezzo,
                                int pulsanti) {
  Progetto& p = progetto();
  // The shared routine is given what differs for piles: the list, the combo, the search and the
  // point that is dragged, which is Testa. The combo is null when the works page does not exist.
  GestisciPaloTirante(
      *this, p.Opere.PaliSezione, PaginaOpere ? PaginaOpere->CmbPali : nullptr, false, tipo, x, y,
      xGrezzo, yGrezzo, pulsanti,
      [&p](float a, float b) { return CercaPalo(p, a, b, Tolleranza()); },
      [](RecordPalo& w) -> Punto& { return w.Testa; });
}

void FRM_Disegno::Gestisci_Tirante(int16_t tipo, float x, float y, float xGrezzo, float yGrezzo,
                                   int pulsanti) {
  Progetto& p = progetto();
  // For anchors the dragged point is Posizione, and true selects the behaviour that keeps
  // redrawing when nothing is found.
  GestisciPaloTirante(
      *this, p.Opere.TirantiSezione, PaginaOpere ? PaginaOpere->CmbTiranti : nullptr, true, tipo, x,
      y, xGrezzo, yGrezzo, pulsanti,
      [&p](float a, float b) { return CercaTirante(p, a, b, Tolleranza()); },
      [](RecordTirante& w) -> Punto& { return w.Posizione; });
}

}  // namespace vardo
