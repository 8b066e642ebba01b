// The raster-image tool on the canvas (the pick of mode 138 and the image entry of the mode-0
// chain, their corner and whole-image drags), the vertex marking of the elevation-marks tool
// (mode 132) and the search-constraint markers drawn after the pass.
#include "editor/frm_disegno.h"
#include "editor/gestori_puntatore.h"
#include "editor/strumenti_raster.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/superficie_qimage.h"
#include "render/prove_vincoli.h"

namespace vardo {
namespace {

RecordImmagineRaster* ImmaginePresa(const FRM_Disegno& e) {
  auto& immagini = progetto().ImmaginiRaster;
  if (e.ImmagineCorrente < 1 || static_cast<std::size_t>(e.ImmagineCorrente) >= immagini.size())
    return nullptr;
  return &immagini[static_cast<std::size_t>(e.ImmagineCorrente)];
}

// Picks the image and handle under the point; true when one was hit.
bool PrendiImmagine(ContestoPuntatore& c, const EventoPuntatore& ev) {
  FRM_Disegno& e = c.editor;
  auto& immagini = progetto().ImmaginiRaster;
  int16_t contatore = 0;
  const int32_t r = TrovaManigliaImmagine(contatore, ev.x, ev.y, immagini);
  e.ManigliaCorrente = ManigliaDi(r);
  e.ImmagineCorrente = ImmagineDi(r);
  RecordImmagineRaster* immagine = ImmaginePresa(e);
  if (immagine == nullptr) return false;
  immagine->Selezionata = kVero;
  c.ancora.xPrecedente = ev.x;
  c.ancora.yPrecedente = ev.y;
  return true;
}

void Trascina(ContestoPuntatore& c, const EventoPuntatore& ev) {
  if (ev.pulsante != kPulsanteSinistro || c.editor.ImmagineCorrente <= 0) return;
  c.editor.ResizeBitmap(ev.x, ev.y);
  c.ridisegna();
}

// A corner drag ends with a positive size, so the image can be grabbed inside again.
void FineTrascinamento(FRM_Disegno& e) {
  if (e.ManigliaCorrente < 1 || e.ManigliaCorrente > 4) return;
  if (RecordImmagineRaster* immagine = ImmaginePresa(e)) NormalizzaImmagine(*immagine);
}

// Mode 138: every image and test deselected, then the image under the point picked.
class GestoreRaster : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.Desel();
    PrendiImmagine(c, ev);
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override { Trascina(c, ev); }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    FineTrascinamento(c.editor);
    return true;
  }
};

// The image entry of the mode-0 chain: other images keep their selection.
class VoceImmagine : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    return PrendiImmagine(c, ev);
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override { Trascina(c, ev); }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    FineTrascinamento(c.editor);
    return true;
  }
};

// Mode 132: the press toggles the vertex at the raw point, without a redraw; the release's
// tail takes the snapshot and redraws.
class GestoreQuote : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.SelectNodeQ(ev.xGrezzo, ev.yGrezzo);
    return false;
  }
};

}  // namespace

void FRM_Disegno::InstallaStrumentiRaster() {
  GestoriPuntatore->Registra(kModoRaster, std::make_shared<GestoreRaster>());
  GestoriPuntatore->Registra(kModoQuote, std::make_shared<GestoreQuote>());
  // Between the texts and the circles of the chain, which come with the drawing objects.
  CatenaSelezione.push_back(std::make_shared<VoceImmagine>());
  if (!Agganci.DisegnaVincoliRicerca)
    Agganci.DisegnaVincoliRicerca = [this] {
      DisegnaVincoliRicerca(Canvas->Superficie(), progetto(), LarghezzaSegno);
    };
}

int32_t FRM_Disegno::SelectNodeQ(float x, float y) {
  Progetto& p = progetto();
  return vardo::SelectNodeQ(p, p.AiutiDisegno.TolleranzaCursore, x, y);
}

int16_t FRM_Disegno::FindImage(float x, float y) {
  return vardo::FindImage(progetto().ImmaginiRaster, x, y);
}

void FRM_Disegno::ResizeBitmap(float x, float y) {
  RecordImmagineRaster* immagine = ImmaginePresa(*this);
  if (immagine == nullptr) return;
  AncoraPuntatore& a = AncoraStrumento();
  vardo::ResizeBitmap(*immagine, ManigliaCorrente, x, y, a.xPrecedente, a.yPrecedente);
}

}  // namespace vardo
