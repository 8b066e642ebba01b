#pragma once
// The drawing print preview: one printer page in the proportions of the current printer's
// page, with the section (or a reinforced-earth typology) drawn on it at a print scale, and
// the printing of that page. The page shows the sheet as it prints: texts keep their size in
// points of the paper and shrink with the page on screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QPointer>

#include "platform/superficie_qimage.h"
#include "print/geometria_anteprima.h"

class QComboBox;
class QLabel;
class QToolBar;
class QPrinter;
class QToolButton;

namespace vardo {

class Ribbon;
class RibbonControl;
class RibbonControls;

// The page picture: shows its back image and hands the pointer to the preview.
class PaginaAnteprima : public QWidget {
  Q_OBJECT
 public:
  explicit PaginaAnteprima(QWidget* parent);
  SuperficieQImage& Superficie() { return superficie_; }

  std::function<void(QMouseEvent*)> Premuto;
  std::function<void(QMouseEvent*)> Mosso;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  SuperficieQImage superficie_;
};

// State of the preview that outlives the window: the toggles keep their values for the next
// opening; the scale is reset when the window is unloaded.
struct StatoFinestraAnteprima {
  float ScalaStampa = 0.0f;       // model units per cm of paper; 0 = fit when next laid out
  int16_t ModoSposta = 0;         // -1: a left drag on the page moves the drawing
  int16_t MostraRiferimenti = 0;  // -1: the reference grid is drawn on the page
};
StatoFinestraAnteprima& statoFinestraAnteprima();

// Font of the editor canvas, which the page picture (and so the printer) takes; set by the
// editor. Empty: the surface's default font.
struct FontCanvas {
  std::string nome;
  double punti = 0.0;
};
std::function<FontCanvas()>& FontCanvasAnteprima();

class FRM_ANTEPRIMA : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_ANTEPRIMA(QWidget* parent = nullptr);
  ~FRM_ANTEPRIMA() override;

  void Genera_Toolbar();
  std::string Papersize() const;
  void DrawRif();
  void mnuprint();
  float C_Scala();

  // The command bars' events.
  void Execute(int id);
  void Update(RibbonControl& c);
  void AggiornaControlli();

  // The first layout of the page (once per opening) and the page paint.
  void PrimoDisegno();
  void DisegnaPagina();

  // For the commands and the tests.
  PaginaAnteprima* Picture1 = nullptr;
  QWidget* Shape1 = nullptr;
  QToolBar* CommandBars1 = nullptr;
  RibbonControl* Controllo(int id) const;
  QComboBox* ComboScala = nullptr;
  QComboBox* ComboCopie = nullptr;
  QLabel* EtichettaStampante = nullptr;
  float MargineAnteprima = 0.0f;  // cm
  float PuntoPresaX = 0.0f, PuntoPresaY = 0.0f;
  const std::optional<FinestraPagina>& Finestra() const { return finestra_; }
  const RettangoloPagina& Rettangolo() const { return rettangolo_; }
  bool Impaginata() const { return impaginata_; }
  // Told of the printer a print goes to, once it is set up and before the first sheet.
  std::function<void(const QPrinter&)> StampanteAperta;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Resize();
  void RipiazzaPagina();
  EstensioniModello Estensioni() const;
  // Draws the source on a surface whose user system is the page window.
  void DisegnaSorgente(SuperficieDisegno& s, float scala);
  void ApplicaFinestra(SuperficieDisegno& s) const;
  void PageMouseDown(QMouseEvent* e);
  void PageMouseMove(QMouseEvent* e);
  void Chiudi();
  QWidget* AggiungiWidget(RibbonControl& c, bool etichetta);

  std::unique_ptr<Ribbon> proprietario_;  // owner of the toolbar's controls, never shown
  std::unique_ptr<RibbonControls> controlli_;
  std::vector<std::pair<RibbonControl*, QWidget*>> widget_;
  std::optional<FinestraPagina> finestra_;
  RettangoloPagina rettangolo_;
  bool impaginata_ = false;  // the first paint laid the page out
  bool chiusoDaComando_ = false;
};

// The one preview window: built when first asked, unloaded by the opening commands, the printer
// set-up command and a project change.
FRM_ANTEPRIMA* FinestraAnteprima();  // nullptr when not loaded
FRM_ANTEPRIMA& CaricaAnteprima(QWidget* parent);
// Unloads the window (hidden or not) and resets the print scale; nothing when not loaded.
void ScaricaAnteprima();

// The tip that advises a landscape sheet before a preview on a portrait printer; empty until
// the tip dialog is built.
std::function<void()>& SuggerimentoOrientamento();

// Text ids of the preview's own messages.
inline constexpr int32_t kTestoCopieNonValide = 96202;
inline constexpr int32_t kTestoPaginaNonImpaginata = 96203;
inline constexpr int32_t kTestoStampaNonAvviata = 96206;

}  // namespace vardo
