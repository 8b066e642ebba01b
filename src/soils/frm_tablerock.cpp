/*
 * Shows a read-only table of rock constants and hands the chosen cell to the caller. Form_Load
 * clears SceltaTabellaRoccia, fills the grid from EtichettaClasseHoekBrown and CellaHoekBrown, and
 * fixes its size to its content. Cmdassegna_Click passes the selected cell's text to
 * SceltaDaCellaHoekBrown and closes the window only if the result is complete. No numbers are kept
 * beside the grid, so the cell text itself carries the choice.
 */
#include "soils/frm_tablerock.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "soils/salva_dati_roccia.h"

namespace vardo {
namespace {

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

}  // namespace

FRM_TableRock::FRM_TableRock(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  Fg_Table = new FlexGrid(this);
  Cmdassegna = new QPushButton(this);
  CmdAnnulla = new QPushButton(this);
  Cmdassegna->setDefault(true);

  auto* pulsanti = new QVBoxLayout;
  pulsanti->addWidget(Cmdassegna);
  pulsanti->addWidget(CmdAnnulla);
  pulsanti->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Fg_Table, 1);
  layout->addLayout(pulsanti);

  connect(Cmdassegna, &QPushButton::clicked, this, &FRM_TableRock::Cmdassegna_Click);
  connect(CmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  Form_Load();
  ImpostaGuidaF1(this, 2011);  // the page of the rock layers
}

void FRM_TableRock::Form_Load() {
  setWindowTitle(T(1057, "Pendii in roccia"));
  Cmdassegna->setText(T(2017, "Assegna"));
  CmdAnnulla->setText(T(429, "Annulla"));
  // Loading again drops an earlier choice, so Annulla cannot leave an old one behind.
  SceltaTabellaRoccia = {std::string()};

  FlexGrid& g = *Fg_Table;
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetCols(7);
  g.SetRows(kClassiHoekBrown + 1);
  g.setEditTriggers(QAbstractItemView::NoEditTriggers);
  g.setWordWrap(true);
  g.setTextElideMode(Qt::ElideNone);
  g.horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  g.horizontalHeader()->setTextElideMode(Qt::ElideNone);
  // Scroll bars are not needed because the grid is given the exact size of its content at the end
  // of this method.
  g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 1; c <= 6; ++c) g.SetColAlignment(c, Qt::AlignCenter);

  const int riga = g.fontMetrics().lineSpacing();
  // Sizes derive from the font: the sample text plus three line heights for the width. With
  // 16-pixel lines, a class row is 48 + 8 + 4 = 60 pixels tall and the heading 112.
  const int larghezza = g.fontMetrics().horizontalAdvance(QStringLiteral("T=-0.0007")) + 3 * riga;
  g.SetColWidth(0, std::max(8, riga));
  for (int c = 1; c <= 6; ++c) g.SetColWidth(c, larghezza);
  g.SetRowHeight(0, 7 * riga);
  for (int r = 1; r <= kClassiHoekBrown; ++r) g.SetRowHeight(r, 3 * riga + riga / 2 + 4);

  g.SetTextMatrix(0, 1, QString::fromStdString(TestoLingua(1061, "Litotipo")));
  const char* gruppi[kGruppiHoekBrown] = {"Rocce carbonatiche", "Rocce argillose litificate",
                                          "Rocce arenacee", "Rocce ignee a grana fine",
                                          "Rocce ignee e metamorfiche a grana grossa"};
  // Column 1 holds the class, so group k sits in column k + 1. The text ids run on in the same
  // order: group 1 uses 2012.
  for (int k = 1; k <= kGruppiHoekBrown; ++k) g.SetTextMatrix(0, k + 1, T(2011 + k, gruppi[k - 1]));
  for (int r = 1; r <= kClassiHoekBrown; ++r) {
    g.SetTextMatrix(r, 1,
                    QString::fromStdString(EtichettaClasseHoekBrown(r)).replace("\r\n", "\n"));
    for (int k = 1; k <= kGruppiHoekBrown; ++k)
      g.SetTextMatrix(r, k + 1, QString::fromStdString(CellaHoekBrown(r, k)).replace("\r\n", "\n"));
  }
  // Column 0 and row 0 are counted through the two headers, so both loops start at 1. This must
  // follow the width and height settings above.
  int w = g.verticalHeader()->width() + 2 * g.frameWidth();
  for (int c = 1; c <= 6; ++c) w += g.ColWidth(c);
  int h = g.horizontalHeader()->height() + 2 * g.frameWidth();
  for (int r = 1; r <= kClassiHoekBrown; ++r) h += g.RowHeight(r);
  g.setFixedSize(w, h);
  // Starts on a cell with constants, so Cmdassegna has something to assign at once.
  g.SetSelection(1, 2, 1, 2);
}

void FRM_TableRock::Cmdassegna_Click() {
  const GridRange s = Fg_Table->Selection();
  // Column 1 holds class names and row 0 headings, so neither can be assigned.
  if (s.col2 <= 1 || s.row2 < 1) return;
  // The cell shows its lines broken by line feeds; the table writes them with CR LF.
  const std::string cella =
      Fg_Table->TextMatrix(s.row2, s.col2).replace('\n', QStringLiteral("\r\n")).toStdString();
  std::vector<std::string> scelta = SceltaDaCellaHoekBrown(cella);
  // Element 0 plus A, B and T make four; with fewer, the window stays open and the earlier value
  // is kept.
  if (scelta.size() < 4) return;
  SceltaTabellaRoccia = std::move(scelta);
  accept();
}

}  // namespace vardo
