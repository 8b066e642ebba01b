#pragma once
// The editor's notification pop-up: a frameless panel over the main window's lower-right
// corner, with items at pixel rectangles (texts, bold headings, blue links, buttons, pictures).
// It opens in 256 ms, closes itself after its display time and reports a click on an item by
// its id. Showing it again replaces what it showed.
#include <vector>

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QPropertyAnimation;
class QTimer;

namespace vardo {

class PopupNotifiche : public QWidget {
  Q_OBJECT
 public:
  enum class Tipo { Testo, Titolo, Collegamento, Pulsante, Immagine };
  struct Voce {
    int Id = 0;
    QRect Rettangolo;  // left, top, right, bottom in pixels within the pop-up
    QString Testo;
    Tipo Genere = Tipo::Testo;
    QIcon Icona;
  };

  static constexpr int kDurataApertura = 256;  // ms
  static constexpr int kIdChiudi = 2;

  // The pop-up lies over `ospite` (the main window), at its lower-right corner.
  explicit PopupNotifiche(QWidget* ospite);

  void RimuoviVoci();
  // Rectangles as left, top, right, bottom.
  void AggiungiVoce(int id, int sinistra, int alto, int destra, int basso, const QString& testo,
                    Tipo genere, const QIcon& icona = {});
  const std::vector<Voce>& Voci() const { return voci_; }
  // The close button at (250, 10, 266, 26) and the flag at the left edge.
  void AggiungiChiusuraEBandiera();
  void Mostra(int larghezza, int altezza, int durata);
  void Chiudi();
  bool Aperto() const { return isVisible(); }
  // The click of an item, as a press on it does (tests and keyboard).
  void CliccaVoce(int id);

 signals:
  void VoceCliccata(int indice, int id);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Colloca(int altezzaVisibile);

  QPointer<QWidget> ospite_;
  std::vector<Voce> voci_;
  QSize dimensione_;
  QTimer* timer_ = nullptr;
  QPropertyAnimation* apertura_ = nullptr;
};

// The pop-up's own pictures.
QIcon IconaChiusuraPopup();
QIcon IconaBandieraPopup();

}  // namespace vardo
