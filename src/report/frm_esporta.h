#pragma once
// The report window: the report document on A4 pages under a ribbon of its own, with a ruler, a
// bookmark panel and a status bar with page, language, view and zoom panes. There is one window,
// reached through FRM_ESPORTA::Istanza(); the report writers write into its TXTextControl1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include "platform/dialoghi_file.h"
#include "platform/text_control.h"
#include "report/regole_finestra_relazione.h"
#include "report/testi_finestra_relazione.h"

class QDockWidget;
class QLabel;
class QPoint;
class QPainter;
class QRect;
class QTreeWidget;
class QWidget;

namespace vardo {

class BarraStato;
class Ribbon;
class RibbonControl;
class RibbonControls;
class RibbonPopupBar;
class RibbonGalleryItems;
class StatusBarPane;
class VistaRelazione;
class RighelloRelazione;

// The icon of a report-window command: the desktop theme's word-processing icons, else the main
// window's store.
QPixmap IconaRelazione(int id, int size);

// View modes of the document.
enum ModoVista : int { kVistaNormale = 0, kVistaBozza = 1, kVistaPagina = 2 };

class FRM_ESPORTA : public QMainWindow {
  Q_OBJECT
 public:
  // The window, created and loaded on first use; Istanza(false) gives null when none is open.
  static FRM_ESPORTA* Istanza(bool crea = true);
  // The window shown maximised, not modal, in front.
  static FRM_ESPORTA* Mostra();

  TextControl TXTextControl1;

  // The last indent and spacing values entered, in mm.
  double RientroSinistra = 0, RientroDestra = 0, SpaziaturaPrima = 0, SpaziaturaDopo = 0;
  QDockWidget* DialogBarIn = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  std::vector<QPixmap> ImageList1;

  void CreaDialogBar();
  static int16_t LanguageToTextControl(const std::string& Language);
  static std::string TextControlToLanguage(int numero);

  // The window's ribbon texts.
  std::string LrTx(int32_t id, const std::string& substring) const {
    return testi_.LrTx(id, substring);
  }
  RibbonControl* AddControlTx(RibbonControls& Controls, int ControlType, int32_t id,
                              bool BeginGroup, const std::string& caption, int32_t ids);

  // Ribbon and status bar.
  void CreateRibbon();
  std::shared_ptr<RibbonGalleryItems> CreaGalleryColorItems();
  std::shared_ptr<RibbonGalleryItems> CreaGalleryLargeColorItems();
  Ribbon* Ribbonbar() const { return ribbon_; }
  void CreaStatusBar();
  BarraStato* StatusBar = nullptr;
  StatusBarPane* PanePagina = nullptr;
  StatusBarPane* PaneLingua = nullptr;
  StatusBarPane* PaneZoom = nullptr;
  StatusBarPane* PaneSlider = nullptr;
  StatusBarPane* PaneViste = nullptr;
  RibbonControl* BarraZoom = nullptr;
  int ZoomCorrente = 100;
  void StatusBar_PaneClick(StatusBarPane& pane);
  void StatusBar_SliderPaneClick(int Command, int pos);
  void StatusBar_SwitchPaneClick(int id);
  // The document's page count into the page pane.
  void NotificaPagine();
  // The margin edits' spins and typed values; true when handled.
  bool ControlloModificato(RibbonControl& control, int notification);
  static void DisegnaCellaColore(QPainter& p, uint32_t colore, int x, int y, int cx, int cy,
                                 bool selected);
  // Gallery items: a label is left to the gallery (false).
  bool GalleryColorItems_DrawItem(QPainter& p, const QRect& r, int index, bool selected);
  bool GalleryLargeColorItems_DrawItem(QPainter& p, const QRect& r, int index, bool selected);

  // Commands.
  void Execute(RibbonControl& control);
  void Update(RibbonControl& control);
  void EditSelectAll();

  // Files: open (4), save (5, 6), save as DOCX or DOC (50, 51), export (52). The format follows
  // the name's ending alone.
  void ApriDocumento();
  // True when the document was written.
  bool SalvaDocumento();
  void FileSaveAsProc(int16_t filterI);
  std::string GetSaveFileName(RichiestaDialogoFile& cmdlg, int16_t filterI);
  void SaveFile(const std::string& nomeFile);
  void FileExportProc();
  std::string GetExportFileName(RichiestaDialogoFile& cmdlg);
  void ExportFile(const std::string& nomeFile);
  // What a dialog leaves (the file name above all) stays for the window's next dialog.
  RichiestaDialogoFile CmDialog1;
  // A report written afresh into the window is no longer the file saved or opened before: the
  // caption goes back to the window's own and no dialog proposes the old file's name, so that
  // a report of another method is never saved over the earlier one by accident.
  void NuovaRelazione();
  // Print (7): the print dialog on pages 1 to n and one copy, then the chosen range and copies.
  void FilePrint(TextControl& documento);

  // Find (flag 1) or find and replace (flag 2); the table dialogs (35, 49); an image (48).
  void EditFindReplaceProc(int flag);
  void InserisciTabellaDialogo();
  void ProprietaTabellaDialogo();
  void InsertImage(TextControl& txText, RichiestaDialogoFile& dlgFile);

  // The context menu (400: Cut, Copy, Paste, Bullets) and the mini toolbar above it, both shown
  // by the right-button release over the document.
  void CreaMenuContestuale(Ribbon& CommandBars);
  void MostraMenuContestuale(const QPoint& dove);
  std::unique_ptr<RibbonPopupBar> MenuContesto;
  QWidget* MiniBar = nullptr;

  // Hand edits since the document was written, opened or saved: New, Exit and the close box
  // offer to save them first. A report written through the port is not a hand edit.
  bool ModificheAMano() const { return modificheAMano_; }
  void SegnaModificaAMano() { modificheAMano_ = true; }
  // True when the window may go on (saved, not wanted, or nothing to save).
  bool ChiediSalvataggio();

  // Margins (cm) and zoom in force.
  const MarginiRelazione& Margini() const { return margini_; }
  int Zoom() const;
  void ImpostaZoom(int percento);
  ModoVista Vista() const;
  void ImpostaVista(ModoVista m);
  bool RighelloVisibile() const;
  bool StatoDocumentoVisibile() const;
  VistaRelazione* Vista1() const { return vista_; }
  RighelloRelazione* TXRuler1 = nullptr;
  QLabel* TXStatusBar1 = nullptr;
  QWidget* AreaDocumento() const;
  // The caret moved: its page into the page pane.
  void CursoreSpostato();
  // The right button released over the document brings the window to the front and opens the
  // context menu, when one is set.
  void RilascioPulsante(int pulsante);
  std::function<void(FRM_ESPORTA&)> MenuContestuale;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  FRM_ESPORTA();
  ~FRM_ESPORTA() override;
  void Form_Load();
  void Form_Unload();
  void ApplicaMargini();
  void ImpostaMargine(int id, double cm);
  void AggiornaStatoDocumento();
  void ImpostaPassoCaricamento(const std::string& descrizione, const std::function<void()>& passo);

  TestiFinestraRelazione testi_;
  MarginiRelazione margini_;
  Ribbon* ribbon_ = nullptr;
  VistaRelazione* vista_ = nullptr;
  QWidget* area_ = nullptr;
  std::shared_ptr<RibbonGalleryItems> GalleryColorItems, GalleryLargeColorItems;
  std::unique_ptr<RibbonControls> controlliMiniBar_;
  bool modificheAMano_ = false;
  int comandoInCorso_ = 0;
};

}  // namespace vardo
