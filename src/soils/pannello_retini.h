#pragma once
// PannelloRetini: the texture and colour panel beside a layer grid. A tab per texture folder,
// the folder's pictures as thumbnails, and a colour chart; a picture or a colour is dragged
// onto a row of the grid. The soil and rock editors share it with their own options.
#include <cstdint>
#include <functional>
#include <optional>

#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include "soils/salva_dati_roccia.h"

class QLabel;
class QMimeData;
class QPushButton;
class QScrollBar;
class QTabBar;

namespace vardo {

class FlexGrid;

struct OpzioniPannelloRetini {
  int SchedaIniziale = 3;               // the tab selected on opening (1..4)
  bool RipiegaInglese = true;           // a language without a name list uses "BMP_EN.FIL"
  bool SvuotaCartellaMancante = false;  // a missing folder empties the list (else: kept)
  bool AvvisaCartellaVuota = true;      // a folder without pictures shows text 2054
  // A missing or empty folder shows the button that names the texture folders; once shown it
  // stays.
  bool PulsanteCartelle = false;
  // The grid columns a drop writes.
  int ColonnaCampione = kRocCampione;
  int ColonnaDescrizione = kRocDescrizione;
  int ColonnaPercorso = kRocTexture;
};

// What a drag carries.
struct CaricoRetino {
  bool Colore = false;
  int32_t Rgb = 0;     // colour: red lowest
  QString Percorso;    // texture: the picture's full path
  QString Didascalia;  // texture: the caption of the list item dragged
};

// The list of thumbnails; a drag carries the dragged item's path.
class ListaRetini : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

class PannelloRetini : public QWidget {
  Q_OBJECT
 public:
  explicit PannelloRetini(const OpzioniPannelloRetini& opzioni, QWidget* parent = nullptr);

  static constexpr int kLarghezzaCarta = 422;
  static constexpr int kAltezzaCarta = 224;
  static constexpr int kMassimoHCS = 260;
  static constexpr int kMassimoVCS = 160;

  // The colour chart: hue left to right, white at the top, black at the bottom.
  static QImage CartaColori();

  static QMimeData* DatiTrascinamentoColore(const QColor& colore);
  static QMimeData* DatiTrascinamentoRetino(const QString& percorso, const QString& didascalia);
  static std::optional<CaricoRetino> LeggiCarico(const QMimeData* dati);
  static bool AccettaCarico(const QMimeData* dati);

  // Fills the list with the pictures of the folder of the tab whose key is given.
  void LoadRetini(const QString& chiave);
  void AddImg(const QString& percorso, const QString& descrizione);

  // Applies a drop on a grid row: a colour becomes the swatch colour (the texture path
  // empties); a texture the swatch picture, the description and the path. The header row and
  // rows outside the grid take nothing. True when the row changed.
  bool RilasciaSuGriglia(FlexGrid& griglia, int riga, const QMimeData& dati) const;

  // The message of the folders button: the four texture folders, and that BMP and JPG pictures
  // placed there appear in the list.
  static std::string MessaggioCartelleRetini();
  // The texture installer on the maker's download server (setting "IndirizzoDownload" of the
  // settings section); empty when that is not an http or https address.
  static std::string IndirizzoInstallatoreRetini();
  void PushButtonDownloadTextures_Click();

  // The drag events of a grid's viewport: a load the panel made is accepted over the grid and
  // its drop handed to `rilascia` with the grid row under the pointer (0 the header row). True
  // when the event was one of them.
  static bool FiltraTrascinamento(
      QEvent* e, FlexGrid& griglia,
      const std::function<bool(int riga, const QMimeData& dati)>& rilascia);

  // Pointer handlers of the chart, in chart pixels.
  void Piccolors_MouseDown(Qt::MouseButton pulsante, QPoint punto);
  void Piccolors_MouseMove(Qt::MouseButtons pulsanti, QPoint punto);

  QTabBar* TBS = nullptr;
  ListaRetini* LV = nullptr;
  QWidget* BarColor = nullptr;
  QLabel* Piccolors = nullptr;
  QLabel* PicColSel = nullptr;
  QScrollBar* HCS = nullptr;
  QScrollBar* VCS = nullptr;
  QPushButton* PushButtonDownloadTextures = nullptr;
  QMap<QString, QPixmap> IMG;  // thumbnails by file name

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void SpostaCarta();
  std::optional<QColor> ColoreInPunto(QPoint punto) const;

  OpzioniPannelloRetini opzioni_;
  QImage carta_;
  QPoint posizione_;
};

}  // namespace vardo
