#pragma once
// The drawing surface on a QImage at 96 dots per inch: the editor canvas's back buffer, preview
// pages, tests, the clipboard. The primitives are the painter surface's.
#include <functional>
#include <memory>

#include <QImage>

#include "platform/superficie_pittore.h"

class QPainter;

namespace vardo {

// Conversions between the core picture and a QImage.
QImage InQImage(const Immagine& immagine);
Immagine DaQImage(const QImage& immagine);
QColor ColoreQt(Colore c);

class SuperficieQImage : public SuperficiePittore {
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
  // The picture laid at the top-left corner at its own pixel size, whatever the user system.
  void DisegnaInAlto(const QImage& immagine);
  // The picture as drawn so far (ends the painting in progress).
  const QImage& Immagine();
  // Ends the painting in progress; the next primitive starts a new one.
  void Termina();
  // Called when a primitive starts painting after the image was last read, so that a widget
  // showing the image can schedule its repaint.
  void ImpostaNotificaModifica(std::function<void()> f) { notifica_ = std::move(f); }

  bool OperazioniRaster() const override { return true; }

 protected:
  QPainter& Pittore() override;
  QPainter* PittoreAperto() override { return pittore_.get(); }
  QPaintDevice* DispositivoMisure() const override;

 private:
  QImage img_;
  std::unique_ptr<QPainter> pittore_;
  std::function<void()> notifica_;
};

}  // namespace vardo
