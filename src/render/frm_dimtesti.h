#pragma once
// The text-styles dialog: one row per style (caption, sample, font button). The rows work on a
// copy of styles 1 to 6; StiliTesto changes only on Apply and OK, so Cancel never keeps a
// change the user has not applied.
#include <array>
#include <string>

#include <QColor>
#include <QDialog>
#include <QString>

#include "model/progetto.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vardo {

class RibbonControl;

inline constexpr int kRigheStiliTesto = 6;
// Fill-ins the dialog gives rows of styles without a height or a font name.
inline constexpr float kAltezzaRigaVuota = 0.25f;
inline constexpr const char* kFontRigaVuota = "Times New Roman";

class FRM_DIMTESTI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_DIMTESTI(Progetto& p, QWidget* parent = nullptr);

  // Shows the working copy of the six styles in the rows.
  void CaricaDati();

  // What a row shows: the font name, the height text (kept as the sample's tag) and the colour.
  struct Riga {
    std::string NomeFont;
    QString Tag;
    QColor Colore;
  };
  const Riga& RigaStile(int stile) const { return righe_.at(stile - 1); }

  // Rows in style order 1..6; their control indexes are 0, 1, 3, 4, 5, 6 (the object names).
  QGroupBox* Frame1 = nullptr;
  std::array<QLabel*, kRigheStiliTesto> Label{};
  std::array<QLabel*, kRigheStiliTesto> lblFont{};
  std::array<QPushButton*, kRigheStiliTesto> cFont{};
  QPushButton* CmdRendiUguale = nullptr;
  QPushButton* CmdDefault = nullptr;
  QPushButton* CmdApplica = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdAnnulla = nullptr;

 private:
  void Form_Load();
  void MostraRiga(int k);
  void cFont_Click(int k);
  void CmdApplica_Click();
  void CmdOk_Click();
  void CmdDefault_Click();
  void CmdRendiUguale_Click();

  Progetto& p_;
  std::array<RecordStileTesto, kRigheStiliTesto> copia_{};
  std::array<Riga, kRigheStiliTesto> righe_{};
};

// A style height as the rows show it: the system's text of the Single, with the decimal
// separator given.
QString TestoAltezzaStile(float altezza, QChar separatore);

// Command 30884: the dialog shown modally, then the ribbon's font boxes set to the base font
// and its height (also after Cancel), and pending events run. Either box may be missing.
void MostraStiliTesto(Progetto& p, RibbonControl* ComboFont, RibbonControl* ComboFontSize,
                      QWidget* parent = nullptr);

}  // namespace vardo
