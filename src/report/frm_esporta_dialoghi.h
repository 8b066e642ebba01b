#pragma once
// The report window's own dialogs: find, find and replace, insert table and table properties;
// and the search over the document that the find dialogs use.
#include <vector>

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTextCursor;
class QTextDocument;
class QToolButton;

namespace vardo {

class FRM_ESPORTA;

struct OpzioniRicerca {
  bool maiuscole = false;  // match case
  bool paroleIntere = false;
  bool indietro = false;  // towards the start
};

enum class EsitoRicerca { Trovato, DopoGiro, NonTrovato };

// Selects the next match after the cursor (before it, going back), going round the document's
// end once; DopoGiro when the match lies past the wrap.
EsitoRicerca TrovaSuccessivo(const QTextDocument& d, QTextCursor& c, const QString& testo,
                             const OpzioniRicerca& o);
// Replaces every match in one undo step; the count.
int SostituisciTutto(QTextDocument& d, const QString& testo, const QString& con,
                     const OpzioniRicerca& o);

class DialogoTrova : public QDialog {
  Q_OBJECT
 public:
  DialogoTrova(FRM_ESPORTA& f, bool sostituisci);
  QLineEdit* Trova = nullptr;
  QLineEdit* Sostituisci = nullptr;  // null in the find dialog
  QCheckBox* Maiuscole = nullptr;
  QCheckBox* ParoleIntere = nullptr;
  QRadioButton* Su = nullptr;
  QRadioButton* Giu = nullptr;
  QPushButton* TrovaSuccessivoPulsante = nullptr;
  QPushButton* SostituisciPulsante = nullptr;
  QPushButton* SostituisciTuttoPulsante = nullptr;

  void CercaSuccessivo();
  void SostituisciUno();
  void SostituisciOgni();

 private:
  OpzioniRicerca Opzioni() const;
  FRM_ESPORTA& f_;
};

class DialogoInserisciTabella : public QDialog {
  Q_OBJECT
 public:
  explicit DialogoInserisciTabella(FRM_ESPORTA& f);
  QSpinBox* Righe = nullptr;
  QSpinBox* Colonne = nullptr;
};

class DialogoProprietaTabella : public QDialog {
  Q_OBJECT
 public:
  // The widths in cm of the table's columns as they stand.
  DialogoProprietaTabella(FRM_ESPORTA& f, bool bordo, const std::vector<double>& larghezzeCm);
  QCheckBox* Bordo = nullptr;
  QTableWidget* Larghezze = nullptr;
  QToolButton* Sfondo = nullptr;
  QCheckBox* ConSfondo = nullptr;
  QColor Colore;

  std::vector<double> LarghezzeCm() const;

 private:
  void MostraColore();
};

}  // namespace vardo
