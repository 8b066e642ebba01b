#pragma once
// The Romanian seismic coefficients: the user points at the site on the ag zoning map (a
// picture the user supplies in the data folder), the window reads ag from the colour under the
// pointer and gives kh and kv, with an importance factor applied by Enter.
#include <filesystem>
#include <string>

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class FRM_PARAMETRISISMICI_RO : public QDialog {
  Q_OBJECT
 public:
  // The map is read from `mappa`; a missing or unreadable file leaves the map area with a note.
  explicit FRM_PARAMETRISISMICI_RO(const std::filesystem::path& mappa, QWidget* parent = nullptr);

  // The kind of computation; the general data set 1. A click computes as Enter does whatever it is.
  int TipoCalcolo = 0;

  // The pointer over the map and a press on it, at a point of the picture.
  void Picture1_MouseMove(const QPoint& punto);
  void Picture1_MouseDown();
  // Enter in the importance field.
  void Text_Coef_importanza_Invio();

  bool MappaCaricata() const { return !mappa_.isNull(); }

  QLabel* Label1 = nullptr;
  QLabel* Picture1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* LabelNota = nullptr;
  QLineEdit* TB_ag = nullptr;
  QLineEdit* Text_Coef_importanza = nullptr;
  QLineEdit* TB_Kh = nullptr;
  QLineEdit* TB_Kv = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* CmdClose = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Costruisci(const std::filesystem::path& mappa);
  void CalcolaCoefficienti();

  QImage mappa_;
  char separatore_ = '.';
};

// The map the window reads: the fixed file in the program's data folder.
std::filesystem::path PercorsoMappaRomania();

// What the general data take after the window: accepted with Ok, with the three texts shown;
// rejected with Annulla or the title bar, and then the texts are not to be used.
struct EsitoParametriSismiciRo {
  bool accettato = false;
  std::string ag, kh, kv;
};
EsitoParametriSismiciRo MostraParametriSismiciRo(QWidget* genitore);

}  // namespace vardo
