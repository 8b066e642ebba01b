#pragma once
// The vertex table of one line: the rows of the edit buffers shown in a grid, typed, inserted,
// deleted, copied and pasted, and written back into the line on OK. The opener fills the buffers
// and names the kind of line; the kind alone chooses the write-back, the caption only shows it.
#include <cstdint>
#include <functional>

#include <QDialog>
#include <QString>

class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace vardo {

class FlexGrid;
struct Progetto;

enum class TipoLineaTabella { Nessuna, Profilo, Falda, Strato, Superficie, Piezometrica };

class FRM_COORDINATE : public QDialog {
  Q_OBJECT
 public:
  // indice: the boundary line, origin surface or piezometric line the table stores into (the
  // water table is FaldaAttiva); unused for the profile.
  FRM_COORDINATE(Progetto& p, TipoLineaTabella tipo, int16_t indice, QWidget* parent = nullptr);

  // Shows the dialog modal (or hands it to the runner installed for tests); true when OK stored.
  bool Mostra();

  void Commandg_Click(int indice);  // 3 = OK, 4 = Cancel
  void Fg2_KeyDown(int tasto);
  void mnucopy_Click();
  void mnupaste_Click();
  void Mnuesportaexcel_Click();

  // Rows 1.. up to the first whose number cell reads 0 (empty included), at most the last row.
  int RigheVertici() const;
  bool Scritto() const { return scritto_; }
  TipoLineaTabella Tipo() const { return tipo_; }

  // The text the copy command puts on the clipboard.
  QString TestoCopia();

  FlexGrid* Fg2 = nullptr;
  // Over the ground profile's rows while a benching is cut into it: the rows are the profile
  // without the steps, which every redraw cuts anew.
  QLabel* NotaGradonatura = nullptr;
  QPushButton* CommandgOk = nullptr;
  QPushButton* CommandgAnnulla = nullptr;
  QMenu* Mnuesporta = nullptr;
  QAction* mnucopy = nullptr;
  QAction* mnupaste = nullptr;
  QAction* Mnuesportaexcel = nullptr;

  // Tests run the shown dialog through this instead of the modal loop; empty restores exec().
  static void ImpostaEsecuzione(std::function<void(FRM_COORDINATE&)> esegui);
  // The spreadsheet export of the grid; without one installed the menu item sends the grid to
  // the workbook template's "Coordinate vertici" sheet itself.
  static void ImpostaEsportazione(std::function<void(FlexGrid&)> esporta);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Load();
  int RigheNumerate() const;
  void CopiaRiga(int da, int a);

  Progetto& p_;
  TipoLineaTabella tipo_;
  int16_t indice_;
  bool scritto_ = false;
};

}  // namespace vardo
