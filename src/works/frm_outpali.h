#pragma once
// FRM_OUTPALI: the pile results of the last analysis, one group of rows per surface and one row
// per placed pile, shown through a model over the results table (a run may keep many surfaces).
// A double click makes the row's surface the current one; Copy puts the whole table on the
// clipboard as text.
#include <functional>
#include <memory>

#include <QAbstractTableModel>
#include <QDialog>

#include "model/progetto.h"
#include "works/risultati_pali.h"

class QAction;
class QMenu;
class QTableView;

namespace vardo {

// Columns 1..3 of the table; column 0, the surface number, is the vertical header.
class ModelloRisultatiPali : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModelloRisultatiPali(std::shared_ptr<const TabellaRisultatiPali> tabella,
                                QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override;

 private:
  std::shared_ptr<const TabellaRisultatiPali> tabella_;
  QString intestazioni_[3];
};

class FRM_OUTPALI : public QDialog {
  Q_OBJECT
 public:
  // ridisegna: redraws the section after a double click has changed the current surface.
  FRM_OUTPALI(Progetto& p, std::function<void()> ridisegna, QWidget* parent = nullptr);

  const TabellaRisultatiPali& Tabella() const { return *tabella_; }
  // A double click on a row of the table (1 = the first row below the header).
  void FG2_DblClick(int riga);
  void mnucopia_Click();

  QTableView* FG2 = nullptr;
  QMenu* mnufile = nullptr;
  QAction* mnucopia = nullptr;

 private:
  Progetto& p_;
  std::function<void()> ridisegna_;
  std::shared_ptr<const TabellaRisultatiPali> tabella_;
};

}  // namespace vardo
