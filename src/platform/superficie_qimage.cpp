/*
 * Paints on a QImage through a QPainter that Pittore opens at the first primitive and Termina
 * closes. Methods that read, replace or fill the image close that painter first, because it works
 * on img_ itself. The change notice goes out when a painter opens and after whole-image changes,
 * so a run of primitives gives one notice.
 */
#include "platform/superficie_qimage.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace vardo {
namespace {

// 96 / 0.0254 m = 3779.5, rounded up.
constexpr int kPuntiPerMetro96 = 3780;  // 96 dots per inch

}  // namespace

QColor ColoreQt(Colore c) {
  const ComponentiColore k = Componenti(c);
  return QColor(k.r, k.g, k.b);
}

QImage InQImage(const Immagine& immagine) {
  if (immagine.Vuota()) return {};
  // The view only borrows the pixels, so the deep copy below is what lets the result outlive the
  // picture.
  const QImage vista(reinterpret_cast<const uchar*>(immagine.Pixel.data()), immagine.Larghezza,
                     immagine.Altezza, immagine.Larghezza * 4, QImage::Format_ARGB32);
  return vista.copy();
}

Immagine DaQImage(const QImage& immagine) {
  Immagine r;
  if (immagine.isNull()) return r;
  const QImage argb = immagine.convertToFormat(QImage::Format_ARGB32);
  r.Larghezza = argb.width();
  r.Altezza = argb.height();
  r.Pixel.resize(static_cast<std::size_t>(r.Larghezza) * static_cast<std::size_t>(r.Altezza));
  // Rows are copied one by one because the QImage may have a stride wider than its width.
  for (int y = 0; y < r.Altezza; ++y) {
    const auto* riga = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
    std::copy(riga, riga + r.Larghezza,
              r.Pixel.begin() + static_cast<std::ptrdiff_t>(y) * r.Larghezza);
  }
  return r;
}

SuperficieQImage::SuperficieQImage(int larghezza, int altezza, double rapporto) {
  ImpostaPuntiPerPollice(96.0);
  Ridimensiona(larghezza, altezza, rapporto);
  SetScaleMode(UnitaScala::Pixel);
}

SuperficieQImage::~SuperficieQImage() = default;

void SuperficieQImage::Ridimensiona(int larghezza, int altezza, double rapporto) {
  Termina();
  larghezza = std::max(1, larghezza);
  altezza = std::max(1, altezza);
  // Written as a negated test so that NaN also falls back to 1.
  if (!(rapporto > 0)) rapporto = 1.0;
  // Rounding up keeps the last partial pixel: 101 logical pixels at 1.25 need 126.25, so 127 are
  // made.
  img_ = QImage(static_cast<int>(std::ceil(larghezza * rapporto)),
                static_cast<int>(std::ceil(altezza * rapporto)), QImage::Format_RGB32);
  img_.setDevicePixelRatio(rapporto);
  img_.setDotsPerMeterX(kPuntiPerMetro96);
  img_.setDotsPerMeterY(kPuntiPerMetro96);
  img_.fill(Qt::white);
  ImpostaDimensioniPixel(larghezza, altezza);
}

void SuperficieQImage::ImpostaImmagine(const QImage& immagine) {
  Termina();
  img_ = immagine.convertToFormat(QImage::Format_RGB32);
  img_.setDevicePixelRatio(immagine.devicePixelRatio());
  img_.setDotsPerMeterX(kPuntiPerMetro96);
  img_.setDotsPerMeterY(kPuntiPerMetro96);
  // The logical size depends on the ratio set above: 300 pixels at 1.5 give 200.
  const QSizeF logica = img_.deviceIndependentSize();
  ImpostaDimensioniPixel(static_cast<int>(std::lround(logica.width())),
                         static_cast<int>(std::lround(logica.height())));
  if (notifica_) notifica_();
}

void SuperficieQImage::Pulisci(Colore sfondo) {
  Termina();
  img_.fill(ColoreQt(sfondo));
  if (notifica_) notifica_();
}

void SuperficieQImage::DisegnaInAlto(const QImage& immagine) {
  Termina();
  QPainter q(&img_);
  q.drawImage(QPointF(0, 0), immagine);
  if (notifica_) notifica_();
}

const QImage& SuperficieQImage::Immagine() {
  Termina();
  return img_;
}

void SuperficieQImage::Termina() { pittore_.reset(); }

QPainter& SuperficieQImage::Pittore() {
  if (!pittore_) {
    pittore_ = std::make_unique<QPainter>(&img_);
    PreparaPittore(*pittore_);
    // Sent only on opening; later primitives reuse the painter silently until Termina.
    if (notifica_) notifica_();
  }
  return *pittore_;
}

QPaintDevice* SuperficieQImage::DispositivoMisure() const { return const_cast<QImage*>(&img_); }

}  // namespace vardo
