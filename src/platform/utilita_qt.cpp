#include "platform/utilita_qt.h"

#include <cmath>

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "model/archivio_impostazioni.h"
#include "model/file_atomico.h"
#include "model/porta_utente.h"
#include "platform/dialoghi_file.h"

namespace vardo {
namespace {

constexpr int kLunghezzaMassimaFamiglia = 31;  // a face name field of 32 with its ending zero

}  // namespace

void TestoRuotato(int angolo, const ScalaUtente& superficie, const QFont& fontSuperficie, double x,
                  double y, QPainter& dc, const std::string& testo, int allineamento) {
  if (!dc.isActive() || !dc.device()) return;
  QPaintDevice* device = dc.device();

  const double h = superficie.DyDaPixel(QFontMetricsF(fontSuperficie, device).height());
  if (allineamento == 2) {
    x += h;
  } else if (allineamento == 1) {
    y -= h;
  }
  const QPointF punto(superficie.XInPixel(x), superficie.YInPixel(y));

  // The font is sized in device pixels from its point size, so that the text keeps its size on
  // a printer as on the screen.
  QFont font(fontSuperficie.family().left(kLunghezzaMassimaFamiglia));
  const double punti = fontSuperficie.pointSizeF();
  const int pixel = punti > 0 ? static_cast<int>(std::lround(punti * device->logicalDpiY() / 72.0))
                              : fontSuperficie.pixelSize();
  if (pixel > 0) font.setPixelSize(pixel);
  font.setWeight(fontSuperficie.bold() ? QFont::Bold : QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);

  dc.save();
  dc.setBackgroundMode(Qt::TransparentMode);
  dc.setFont(font);
  dc.translate(punto);
  dc.rotate(-angolo);  // y grows downward on the device: a positive angle turns counter-clockwise
  dc.drawText(QPointF(0, QFontMetricsF(font, device).ascent()), QString::fromStdString(testo));
  dc.restore();
}

namespace {
std::string& titoloProgramma() {
  static std::string titolo;
  return titolo;
}
}  // namespace

std::string TitoloProgramma() {
  if (!titoloProgramma().empty()) return titoloProgramma();
  const std::string nome = QCoreApplication::applicationName().toStdString();
  return nome.empty() ? std::string(kNomeApplicazione) : nome;
}

void ImpostaTitoloProgramma(const std::string& titolo) { titoloProgramma() = titolo; }

char SeparatoreDecimaleUtente() {
  return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

void CentraForm(QWidget& form, const QWidget& mainWindow) {
  const QSize esterno = form.frameGeometry().size();
  const QPoint scostamento((mainWindow.width() - esterno.width()) / 2,
                           (mainWindow.height() - esterno.height()) / 5);
  const QPoint origine = mainWindow.mapToGlobal(QPoint(0, 0)) + scostamento;
  if (form.isWindow() || !form.parentWidget()) {
    form.move(origine);
  } else {
    form.move(form.parentWidget()->mapFromGlobal(origine));
  }
}

bool SalvaImmagineBmp(const QImage& immagine, const std::string& nomeProposto, QWidget* parent) {
  RichiestaDialogoFile richiesta;
  // A bitmap as asked, and PNG beside it: what most Linux viewers and mail open at once.
  richiesta.filtro = "File bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png";
  const QString nome = QString::fromStdString(nomeProposto);
  if (nome.size() > 5) richiesta.nomeFile = (nome.chopped(4) + ".bmp").toStdString();
  std::string scelto = SalvaFileDialogo(parent, richiesta);
  if (scelto.empty()) return false;
  // The format follows the name's ending; a name without one of ours becomes a bitmap.
  const QString finale = QString::fromStdString(scelto).section('.', -1).toLower();
  const bool png = QString::fromStdString(scelto).contains('.') && finale == QLatin1String("png");
  if (!png && finale != QLatin1String("bmp")) scelto += ".bmp";

  // Through the one atomic writer, so a failed save leaves any old file whole.
  QByteArray byte;
  QBuffer buffer(&byte);
  std::string errore;
  const bool scritto = !immagine.isNull() && buffer.open(QIODevice::WriteOnly) &&
                       immagine.save(&buffer, png ? "PNG" : "BMP") &&
                       ScriviFileAtomico(scelto, byte.toStdString(), errore);
  if (!scritto)
    MostraMessaggio(
        "The image could not be saved as " + scelto + (errore.empty() ? "" : ": " + errore), {},
        TipoMessaggio::Errore);
  return scritto;
}

bool SalvaImmagineBmp(QWidget& superficie, const std::string& nomeProposto, QWidget* parent) {
  return SalvaImmagineBmp(superficie.grab().toImage(), nomeProposto, parent);
}

}  // namespace vardo
