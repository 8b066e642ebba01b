#pragma once
// The drawing surface over a QPainter: every primitive of the surface drawn with Qt's painter,
// for any paint device (the QImage of the canvas and of preview pages, the printer). Points go
// through the surface's own user map and are drawn in whole device pixels with an identity
// painter transform (a flipping transform would mirror texts and arcs). Antialiasing is off, so
// the XOR, invert and mask mixes work on exact pixels where the device can do them; a device
// that cannot draws them in copy mode.
//
// Pen widths and dash lengths are in pixels of 96 dots per inch, texts in points: on a device
// of another resolution both keep their size on paper.
#include <optional>

#include <QBrush>
#include <QPainterPath>

#include "model/superficie_disegno.h"

class QPainter;
class QPaintDevice;
class QPointF;

namespace vardo {

class SuperficiePittore : public SuperficieDisegno {
 public:
  // An open polyline with the surface's pen (user units), drawn as one figure so that an XOR
  // pen crosses each pixel once.
  void Polilinea(const std::vector<PuntoUtente>& punti, std::optional<Colore> colore = {});

  // Device dots per inch: the resolution texts and pens are sized by.
  void ImpostaRisoluzione(double dpi) { ImpostaPuntiPerPollice(dpi); }

 protected:
  // The painter to draw with; implementations open it on demand and pass it to PreparaPittore.
  virtual QPainter& Pittore() = 0;
  // The device fonts are measured on.
  virtual QPaintDevice* DispositivoMisure() const = 0;
  // Called when the painter was opened: hints, transparent text background, clip.
  void PreparaPittore(QPainter& p) const;
  // Whether a painter is open now (the clip goes to it at once).
  virtual QPainter* PittoreAperto() = 0;

  void DLinea(PuntoUtente a, PuntoUtente b, const Penna& p) override;
  void DRiquadro(PuntoUtente a, PuntoUtente b, const Penna& p, const Riempimento& f) override;
  void DPunto(PuntoUtente a, const Penna& p) override;
  void DCerchio(PuntoUtente c, double r, std::optional<double> inizio, std::optional<double> fine,
                const Penna& p, const Riempimento& f) override;
  void DTesto(PuntoUtente angolo, const std::string& testo, const Carattere& c,
              Colore colore) override;
  PuntoUtente DMisuraTesto(const std::string& testo, const Carattere& c) const override;
  void DImmagine(const vardo::Immagine& immagine, PuntoUtente a, PuntoUtente b,
                 const Sorgente& sorgente) override;
  void DPoligono(const std::vector<PuntoUtente>& vertici, std::optional<Colore> bordo,
                 const Penna& pennaCorrente, const Pennello& pennello, const Riempimento& corrente,
                 bool maschera) override;
  void DClip(const std::vector<PuntoUtente>* vertici) override;
  void DTestoRuotato(int angolo, PuntoUtente punto, const std::string& testo, const Carattere& c,
                     Colore colore, int allineamento) override;
  void DTestoACapo(PuntoUtente a, PuntoUtente b, const std::string& testo,
                   AllineamentoTesto allineamento, const Carattere& c, Colore colore) override;

 private:
  void ImpostaPenna(QPainter& p, const Penna& penna);
  // The brush of a box, circle or current-fill polygon: solid, or the hatch of its FillStyle
  // with clear gaps.
  QBrush PennelloRiempimento(const Riempimento& f) const;
  QPointF Dispositivo(PuntoUtente p) const;
  int Composizione(ModoDisegno m) const;
  // Device pixels per pixel of 96 dots per inch.
  double FattorePenna() const { return PuntiPerPollice() / 96.0; }

  std::optional<QPainterPath> clip_;
};

}  // namespace vardo
