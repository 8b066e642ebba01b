#pragma once
// The drawing surface over a QPainter on a QImage at 96 dots per inch: the editor canvas's back
// buffer, preview pages, tests, the clipboard. Points go through the surface's own user map
// and are drawn in device pixels with an identity painter transform (a flipping transform
// would mirror texts and arcs). Antialiasing is off, so the XOR, invert and mask mixes work on
// exact pixels.
#include <QImage>
#include <QPainterPath>
#include <functional>
#include <memory>
#include <optional>

#include "model/superficie_disegno.h"

class QPainter;

namespace vardo {

// Conversions between the core picture and a QImage.
QImage InQImage(const Immagine& immagine);
Immagine DaQImage(const QImage& immagine);
QColor ColoreQt(Colore c);

class SuperficieQImage : public SuperficieDisegno {
 public:
  // larghezza x altezza logical pixels; the image holds rapporto device pixels per logical
  // pixel. It starts white, with the user system on its pixels (y down).
  explicit SuperficieQImage(int larghezza = 1, int altezza = 1, double rapporto = 1.0);
  ~SuperficieQImage() override;
  SuperficieQImage(const SuperficieQImage&) = delete;
  SuperficieQImage& operator=(const SuperficieQImage&) = delete;

  // A new white image of that size; the user system keeps its left, top, width and height.
  void Ridimensiona(int larghezza, int altezza, double rapporto = 1.0);
  // Takes a copy of the picture (its logical size becomes the surface's pixel size); the user
  // system keeps its left, top, width and height.
  void ImpostaImmagine(const QImage& immagine);
  // Fills the whole image with the colour, whatever the clip.
  void Pulisci(Colore sfondo);
  // The picture as drawn so far (ends the painting in progress).
  const QImage& Immagine();
  // Ends the painting in progress; the next primitive starts a new one.
  void Termina();
  // Called when a primitive starts painting after the image was last read, so that a widget
  // showing the image can schedule its repaint.
  void ImpostaNotificaModifica(std::function<void()> f) { notifica_ = std::move(f); }

  // An open polyline with the surface's pen (user units), drawn as one figure so that an XOR
  // pen crosses each pixel once.
  void Polilinea(const std::vector<PuntoUtente>& punti, std::optional<Colore> colore = {});

  bool OperazioniRaster() const override { return true; }

 protected:
  void DLinea(PuntoUtente a, PuntoUtente b, const Penna& p) override;
  void DRiquadro(PuntoUtente a, PuntoUtente b, const Penna& p, const Riempimento& f) override;
  void DPunto(PuntoUtente a, const Penna& p) override;
  void DCerchio(PuntoUtente c, double r, std::optional<double> inizio,
                std::optional<double> fine, const Penna& p, const Riempimento& f) override;
  void DTesto(PuntoUtente angolo, const std::string& testo, const Carattere& c,
              Colore colore) override;
  PuntoUtente DMisuraTesto(const std::string& testo, const Carattere& c) const override;
  void DImmagine(const vardo::Immagine& immagine, PuntoUtente a, PuntoUtente b,
                 const Sorgente& sorgente) override;
  void DPoligono(const std::vector<PuntoUtente>& vertici, std::optional<Colore> bordo,
                 const Penna& pennaCorrente, const Pennello& pennello,
                 const Riempimento& corrente, bool maschera) override;
  void DClip(const std::vector<PuntoUtente>* vertici) override;
  void DTestoRuotato(int angolo, PuntoUtente punto, const std::string& testo,
                     const Carattere& c, Colore colore, int allineamento) override;
  void DTestoACapo(PuntoUtente a, PuntoUtente b, const std::string& testo,
                   AllineamentoTesto allineamento, const Carattere& c, Colore colore) override;

 private:
  QPainter& Pittore();
  void ImpostaPenna(QPainter& p, const Penna& penna);
  QPointF Dispositivo(PuntoUtente p) const;

  QImage img_;
  std::unique_ptr<QPainter> pittore_;
  std::optional<QPainterPath> clip_;
  std::function<void()> notifica_;
};

}  // namespace vardo
