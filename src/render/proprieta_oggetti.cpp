/*
 * Builds the shared parts of the property dialogs and converts between what their fields show and
 * the values kept. A colour choice goes through ScegliColoreOggetto, which asks the installed
 * function if there is one and the Qt dialog otherwise; PulsanteColore stores the answer and
 * redraws its swatch. Captions carry a text id as a widget property, so they can be found and
 * translated after the widgets are built.
 */
#include "render/proprieta_oggetti.h"

#include <cmath>
#include <limits>

#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include "model/lingua.h"
#include "model/numeri.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// A function-local static is built at its first use, so the order in which global objects are
// initialised does not matter. The returned reference is what lets ImpostaSceltaColoreOggetti
// replace it.
SceltaColoreOggetto& sceltaColore() {
  static SceltaColoreOggetto f;
  return f;
}

QIcon Campione(const QColor& c) {
  QPixmap pm(28, 14);
  pm.fill(c);
  QPainter dc(&pm);
  dc.setPen(Qt::darkGray);
  // An outline drawn with a one-pixel pen covers one pixel more than the width and height given,
  // so without the minus 1 the right and bottom edges would fall outside the pixmap.
  dc.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
  return QIcon(pm);
}

struct StileLinea {
  int32_t id;
  const char* predefinito;
};
// The order here is the order of the list entries, so an entry's index in the combo box is its
// position in this table.
constexpr StileLinea kStiliLinea[] = {
    {1007, "Continua"}, {1008, "Tratteggiata"}, {1009, "Punteggiata"}, {1010, "Tratto-Punto"}};

}  // namespace

void ImpostaSceltaColoreOggetti(SceltaColoreOggetto scegli) { sceltaColore() = std::move(scegli); }

std::optional<QColor> ScegliColoreOggetto(QWidget* parent, const QColor& iniziale) {
  if (sceltaColore()) return sceltaColore()(parent, iniziale);
  const QColor scelto = QColorDialog::getColor(iniziale, parent);
  // The Qt dialog reports a cancel as an invalid colour.
  if (!scelto.isValid()) return std::nullopt;
  return scelto;
}

PulsanteColore::PulsanteColore(const QString& testo, QWidget* parent, bool apriScelta)
    : QPushButton(testo, parent) {
  setIconSize(QSize(28, 14));
  // Called for its swatch: the initial value of colore_ alone would leave the button without an
  // icon.
  ImpostaValore(0);
  if (!apriScelta) return;
  // The lambda reads colore_ at the time of the click, so the chooser starts from the latest
  // value. After a cancel both value and swatch stay.
  connect(this, &QPushButton::clicked, this, [this] {
    if (const std::optional<QColor> c = ScegliColoreOggetto(window(), ColoreQt(colore_)))
      ImpostaValore(DaQColor(*c));
  });
}

void PulsanteColore::ImpostaValore(Colore c) {
  colore_ = c;
  setIcon(Campione(ColoreQt(c)));
}

QString TestoQ(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

void Etichetta(QWidget* w, int32_t id) { w->setProperty(kProprietaIdTesto, id); }

QLabel* Didascalia(const char* testo, int32_t id, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(testo), parent);
  Etichetta(l, id);
  return l;
}

GruppoVertici CreaGruppoVertici(const char* titolo, QWidget* parent) {
  // The struct holds plain pointers and owns nothing: the widgets are children of the group box,
  // which Qt deletes with its parent.
  GruppoVertici g{};
  g.Frame = new QGroupBox(QString::fromUtf8(titolo), parent);
  Etichetta(g.Frame, 521);
  QGroupBox* const Frame2 = g.Frame;
  g.LblIndice = Didascalia("Indice", 1005, Frame2);
  g.Indice = new QLabel(Frame2);
  g.Indice->setObjectName("Indice");
  g.Indice->setFrameShape(QFrame::StyledPanel);
  g.Indice->setMinimumWidth(50);
  g.Text1 = new QLineEdit(Frame2);
  g.Text1->setObjectName("Text1");
  g.Text2 = new QLineEdit(Frame2);
  g.Text2->setObjectName("Text2");
  g.hv = new QScrollBar(Qt::Horizontal, Frame2);
  g.hv->setObjectName("hv");
  // The range of 1 to 1 moves the bar from its default 0 to 1 and leaves it nowhere to scroll.
  g.hv->setRange(1, 1);
  g.Griglia = new QGridLayout(Frame2);
  g.Griglia->addWidget(g.LblIndice, 0, 0);
  g.Griglia->addWidget(g.Indice, 0, 1);
  g.Griglia->addWidget(new QLabel("X", Frame2), 1, 0);
  g.Griglia->addWidget(g.Text1, 1, 1);
  g.Griglia->addWidget(new QLabel("Y", Frame2), 2, 0);
  g.Griglia->addWidget(g.Text2, 2, 1);
  g.Griglia->addWidget(g.hv, 3, 0, 1, 2);
  return g;
}

void RiempiStiliLinea(QComboBox* lista, bool conPredefiniti) {
  // A refill replaces the entries instead of adding to them, and loses the former selection.
  lista->clear();
  for (const StileLinea& s : kStiliLinea)
    lista->addItem(TestoQ(s.id, conPredefiniti ? s.predefinito : ""));
  lista->setCurrentIndex(0);
}

std::optional<int32_t> LarghezzaDaCampo(const QString& testo) {
  std::string t = testo.toStdString();
  // The plain number reads a point only; the number reader takes a comma for one.
  if (const auto virgola = t.find(','); virgola != std::string::npos) t.resize(virgola);
  const double v = ValoreNumerico(t);
  // Written as a negation so that NaN is refused too. "3,7" has been cut to "3" and gives 3; "2.5"
  // gives 2.
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);
  // The limit is tested before the cast because converting a double outside the int32_t range is
  // undefined; 3000000000 gives 2147483647.
  if (r > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

QString TestoNumero(double valore) {
  QString s = QString::number(valore, 'g', 15);
  // QString::number writes a point whatever the locale, so this is the one character to swap.
  s.replace(QLatin1Char('.'), QLatin1Char(SeparatoreDecimaleUtente()));
  return s;
}

QString TestoSingoloUtente(float valore) {
  return QString::fromStdString(TestoSingoloRegionale(valore, SeparatoreDecimaleUtente()));
}

// The alpha channel is dropped.
Colore DaQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace vardo
