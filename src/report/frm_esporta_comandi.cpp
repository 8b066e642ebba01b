// What each command of the report window does, and the state each control shows.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_vista.h"
#include "report/relazione_calcolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {

// Carries out ribbon commands on the report document and sets how their controls look. Execute and
// Update both switch on the control's numeric id and work from the document's own cursor. Execute
// counts itself in comandoInCorso_, by which the window's contentsChanged handler recognises its
// changes as hand edits; commands that do not return early end in a common refresh of view, ruler,
// panes and ribbon. Update then reads back the margins, the indents and the format at the caret.
uint32_t ColoreVoceGalleria(int idVoce);

namespace {

// Commands that the report files bring later: shown, disabled.
bool NonDisponibile(int id) {
  // Execute and Update both ask this function, so an id listed here is greyed and also does
  // nothing if it is triggered anyway.
  switch (id) {
    case 3401:
      return true;
    default:
      return false;
  }
}

std::string TestoNumero(double v) { return TestoArrotondatoPari(v, 4, SeparatoreDecimaleUtente()); }

// Packs the colour as 0xRRGGBB and drops alpha: red 255, green 128, blue 0 give 0xFF8000.
uint32_t Rgb(const QColor& c) {
  return (static_cast<uint32_t>(c.red()) << 16) | (static_cast<uint32_t>(c.green()) << 8) |
         static_cast<uint32_t>(c.blue());
}

}  // namespace

void FRM_ESPORTA::EditSelectAll() {
  // The caret goes to 0 before the length is set, because the selection extends from it; -1 takes
  // in the rest of the document. Normal update mode has to be restored at the end.
  TXTextControl1.ImpostaModoAggiornamento(kModoMassivo);
  TXTextControl1.ImpostaCursore(0);
  TXTextControl1.ImpostaLunghezzaSelezione(-1);
  TXTextControl1.ImpostaModoAggiornamento(kModoNormale);
}

void FRM_ESPORTA::Execute(RibbonControl& control) {
  const int id = control.Id();
  // Report writers fill this same document, so a command carried out in between would mix its
  // changes with theirs.
  if (NonDisponibile(id) || RelazioneInScrittura()) return;
  QTextCursor& c = TXTextControl1.CursoreDocumento();
  QTextDocument& d = TXTextControl1.Documento();
  // Merges a format that holds only the property set by f, so the other settings of the selected
  // paragraphs survive. Setting a whole block format would replace them.
  auto paragrafo = [&c](const std::function<void(QTextBlockFormat&)>& f) {
    QTextBlockFormat b;
    f(b);
    c.mergeBlockFormat(b);
  };
  // Makes a new list at each call; used on paragraphs already in a list, it does not take the
  // bullets away.
  auto lista = [&c](QTextListFormat::Style stile) {
    QTextListFormat f;
    f.setStyle(stile);
    f.setIndent(1);
    c.createList(f);
  };
  // Taken before the command acts: bold, italic and underline below invert the state found here.
  const QTextCharFormat corrente = c.charFormat();
  // What changes the document here is a hand edit.
  struct InCorso {
    // A counter and not a flag, because a dialog opened by one command runs its own event loop,
    // where another may start and finish. The destructor lowers it on each way out, early returns
    // included.
    int& n;
    explicit InCorso(int& v) : n(v) { ++n; }
    ~InCorso() { --n; }
  } inCorso(comandoInCorso_);
  switch (id) {
    case 4:
      ApriDocumento();
      return;
    case 7:
      FilePrint(TXTextControl1);
      return;
    case 16:
      EditFindReplaceProc(1);
      return;
    case 17:
      EditFindReplaceProc(2);
      return;
    case 35:
      InserisciTabellaDialogo();
      return;
    case 48:
      InsertImage(TXTextControl1, CmDialog1);
      return;
    case 49:
      ProprietaTabellaDialogo();
      return;
    case 5:
    case 6:
      SalvaDocumento();
      return;
    case 50:
      FileSaveAsProc(1);
      return;
    case 51:
      FileSaveAsProc(2);
      return;
    case 52:
      FileExportProc();
      return;
    case 3:
      // Asked before anything is cleared, so a refusal leaves the document as it was. Once the
      // text is empty, the contentsChanged handler drops the hand-edit flag.
      if (!ChiediSalvataggio()) return;
      TXTextControl1.ImpostaTesto("");
      break;
    case 8:
      // Qt defers the deletion to the event loop, so the counter guard still finds the window
      // alive on return.
      close();
      return;
    case 9:
      if (c.hasSelection()) {
        // Both forms are offered, so formatting survives a paste into rich text and plain editors
        // still get the words. The clipboard takes ownership of the object.
        auto* dati = new QMimeData;
        dati->setHtml(c.selection().toHtml());
        dati->setText(c.selection().toPlainText());
        QApplication::clipboard()->setMimeData(dati);
      }
      break;
    case 26:
      if (c.hasSelection()) {
        auto* dati = new QMimeData;
        dati->setHtml(c.selection().toHtml());
        dati->setText(c.selection().toPlainText());
        QApplication::clipboard()->setMimeData(dati);
        // Removed only after the clipboard has received the selection.
        c.removeSelectedText();
      }
      break;
    case 25: {
      const QMimeData* dati = QApplication::clipboard()->mimeData();
      // HTML is preferred because it keeps the formatting; plain text is the fallback. Either
      // insertion replaces the current selection.
      if (dati && dati->hasHtml())
        c.insertFragment(QTextDocumentFragment::fromHtml(dati->html()));
      else if (dati && dati->hasText())
        c.insertText(dati->text());
      break;
    }
    case 11:
      ImpostaVista(kVistaPagina);
      break;
    case 12:
      ImpostaVista(kVistaBozza);
      break;
    case 13:
      TXRuler1->setVisible(TXRuler1->isHidden());
      break;
    case 14:
      TXStatusBar1->setVisible(TXStatusBar1->isHidden());
      break;
    case 19:
      lista(QTextListFormat::ListDisc);
      break;
    case 20:
      lista(QTextListFormat::ListDecimal);
      break;
    case 22:
      EditSelectAll();
      break;
    case 23:
      TXTextControl1.ImpostaEvidenziazione(control.Color());
      break;
    case 0:
      // Entries with id 0 are told apart by caption alone, so these strings must match the
      // captions given when the controls are created.
      if (control.Caption() == "Auto") {
        QTextCharFormat f;
        f.clearBackground();
        // A merge cannot remove a property, so an explicit empty brush is set to override the old
        // highlight.
        f.setBackground(Qt::NoBrush);
        c.mergeCharFormat(f);
      } else if (control.Caption() == "More Colors...") {
        const QColor scelto = QColorDialog::getColor(corrente.background().color(), this);
        // A cancelled dialog returns an invalid colour, and the highlight stays.
        if (scelto.isValid()) TXTextControl1.ImpostaEvidenziazione(Rgb(scelto));
      }
      break;
    case 27:
      TXTextControl1.ImpostaGrassetto(corrente.fontWeight() < QFont::Bold);
      break;
    case 28:
      TXTextControl1.ImpostaCorsivo(!corrente.fontItalic());
      break;
    case 29:
      TXTextControl1.ImpostaSottolineato(!corrente.fontUnderline());
      break;
    case 31:
      TXTextControl1.ImpostaAllineamento(AllineamentoParagrafo::Sinistra);
      break;
    case 32:
      TXTextControl1.ImpostaAllineamento(AllineamentoParagrafo::Centro);
      break;
    case 33:
      TXTextControl1.ImpostaAllineamento(AllineamentoParagrafo::Destra);
      break;
    case 76:
      TXTextControl1.ImpostaAllineamento(AllineamentoParagrafo::Giustificato);
      break;
    case 36:
    case 37:
      // The new row goes below the caret's cell and the new column to its right: with the caret in
      // row index 2, the row is inserted at 3. Borders are redone afterwards to take in the new
      // cells. Outside a table nothing happens.
      if (QTextTable* t = c.currentTable()) {
        const QTextTableCell cella = t->cellAt(c);
        if (id == 36)
          t->insertRows(cella.row() + 1, 1);
        else
          t->insertColumns(cella.column() + 1, 1);
        AggiornaBordiTabella(t);
      }
      break;
    case 38:
      SelectCurrentTable(TXTextControl1);
      break;
    case 39:
      // Removing all the rows takes the table itself out of the document.
      if (QTextTable* t = c.currentTable()) t->removeRows(0, t->rows());
      break;
    case 41:
      ImpostaZoom(100);
      break;
    case 42: {
      const auto risposta = portaUtente().Immissione("Zoom Factor", "Text Editor", "100");
      if (risposta) {
        // A cancelled prompt, or an answer that yields no zoom, leaves the present zoom in force.
        if (const auto z = ZoomDaRisposta(*risposta)) ImpostaZoom(*z);
      }
      break;
    }
    case 45:
      // Passing the cursor lets Qt move it to the place of the undone edit, so the refresh below
      // follows it.
      d.undo(&c);
      break;
    case 46:
      d.redo(&c);
      break;
    case 53:
      if (DialogBarIn) DialogBarIn->setVisible(DialogBarIn->isHidden());
      break;
    case 57:
      // Puts all four margins back to 2 cm; the margin boxes pick up the new values through
      // Update.
      margini_ = MarginiRelazione{2, 2, 2, 2};
      ApplicaMargini();
      break;
    case 62:
    case 63:
    case 65:
    case 66: {
      const double mm = ValoreNumerico(control.Text());
      // The field keeps the millimetres for display, while the paragraph gets the same length
      // converted to document units.
      const double unita = DaTwipCm(MmInUnita(mm));
      if (id == 62) {
        RientroSinistra = mm;
        paragrafo([unita](QTextBlockFormat& b) { b.setLeftMargin(unita); });
      }
      if (id == 63) {
        RientroDestra = mm;
        paragrafo([unita](QTextBlockFormat& b) { b.setRightMargin(unita); });
      }
      if (id == 65) {
        SpaziaturaPrima = mm;
        paragrafo([unita](QTextBlockFormat& b) { b.setTopMargin(unita); });
      }
      if (id == 66) {
        SpaziaturaDopo = mm;
        paragrafo([unita](QTextBlockFormat& b) { b.setBottomMargin(unita); });
      }
      break;
    }
    case 69:
      if (vista_) vista_->setFocus();
      // The minimum keeps the caret within the text: position 1 normally, 0 in an empty document.
      TXTextControl1.ImpostaCursore(std::min(1, TXTextControl1.Lunghezza()));
      break;
    case 153: {
      const int p = control.Position();
      BarraZoom = &control;
      // A position that is not accepted leaves the zoom alone. The caption is written from the
      // zoom in force, so it does not show a refused value.
      if (ZoomSliderRibbonValido(p)) ImpostaZoom(p);
      control.SetCaption(std::to_string(Zoom()));
      break;
    }
    case 400:  // the mini toolbar's font box does what the ribbon's does
    case 402:
      if (!control.Text().empty()) TXTextControl1.ImpostaCarattere(control.Text());
      break;
    case 50001: {
      const double punti = ValoreNumerico(control.Text());
      // Sizes outside the range are ignored: 10.5 is applied, while 0 and 2000 change nothing.
      if (punti > 0 && punti <= 1638) TXTextControl1.ImpostaDimensione(punti);
      break;
    }
    case 2010:
    case 2012:
      // Item 0 means that no gallery entry is chosen, so the text colour is kept.
      if (control.SelectedItem() != 0)
        TXTextControl1.ImpostaColore(ColoreVoceGalleria(control.SelectedItem()));
      break;
    default:
      break;
  }
  // A command may have changed text, margins or view mode, so the pages are recalculated before
  // the repaint. CursoreSpostato then asks the ribbon for an update.
  if (vista_) {
    vista_->Ricalcola();
    vista_->update();
  }
  if (TXRuler1) TXRuler1->update();
  CursoreSpostato();
}

void FRM_ESPORTA::Update(RibbonControl& control) {
  const int id = control.Id();
  if (NonDisponibile(id)) {
    control.SetEnabled(false);
    return;
  }
  const QTextCursor& c = TXTextControl1.CursoreDocumento();
  const bool pieno = TXTextControl1.Lunghezza() > 0;
  const QTextCharFormat f = c.charFormat();
  // Only the horizontal bits are kept; a vertical flag would make the equality tests below fail.
  const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  switch (id) {
    case 11:
      control.SetChecked(Vista() == kVistaPagina);
      break;
    case 12:
      control.SetChecked(Vista() == kVistaBozza);
      break;
    case 13:
      control.SetChecked(RighelloVisibile());
      break;
    case 14:
      control.SetChecked(StatoDocumentoVisibile());
      break;
    case 16:
    case 17:
    case 22:
    case 26:
      control.SetEnabled(pieno);
      break;
    case 49:
      control.SetEnabled(c.currentTable() != nullptr);
      break;
    case 23:
      control.SetColor(Rgb(f.background().color()));
      break;
    case 27:
      // Uses the same threshold as the toggle in Execute: a demi-bold text shows the button
      // released, and a click makes it bold.
      control.SetChecked(f.fontWeight() >= QFont::Bold);
      control.SetEnabled(pieno);
      break;
    case 28:
      control.SetChecked(f.fontItalic());
      control.SetEnabled(pieno);
      break;
    case 29:
      control.SetChecked(f.fontUnderline());
      control.SetEnabled(pieno);
      break;
    case 31:
      // A paragraph with no horizontal flag counts as left-aligned.
      control.SetChecked(a == Qt::AlignLeft || a == Qt::AlignLeading || a == 0);
      control.SetEnabled(pieno);
      break;
    case 32:
      control.SetChecked(a == Qt::AlignHCenter);
      control.SetEnabled(pieno);
      break;
    case 33:
      control.SetChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
      control.SetEnabled(pieno);
      break;
    case 76:
      control.SetChecked(a == Qt::AlignJustify);
      control.SetEnabled(pieno);
      break;
    case 36:
    case 37:
    case 38:
    case 39:
      control.SetEnabled(c.currentTable() != nullptr);
      break;
    case 58:
      control.SetText(TestoNumero(margini_.superiore) + " cm");
      break;
    case 59:
      control.SetText(TestoNumero(margini_.inferiore) + " cm");
      break;
    case 67:
      control.SetText(TestoNumero(margini_.sinistro) + " cm");
      break;
    case 68:
      control.SetText(TestoNumero(margini_.destro) + " cm");
      break;
    case 62:
      // Shows the last value entered, not the indent of the paragraph at the caret; the other
      // indent and spacing boxes do the same.
      control.SetText(TestoNumero(RientroSinistra) + " mm");
      break;
    case 63:
      control.SetText(TestoNumero(RientroDestra) + " mm");
      break;
    case 65:
      control.SetText(TestoNumero(SpaziaturaPrima) + " mm");
      break;
    case 66:
      control.SetText(TestoNumero(SpaziaturaDopo) + " mm");
      break;
    case 402: {
      const QStringList famiglie = f.fontFamilies().toStringList();
      // The list is empty when the format names no family; the box then keeps its text.
      if (!famiglie.isEmpty()) control.SetText(famiglie.first().toStdString());
      break;
    }
    default:
      break;
  }
}

}  // namespace vardo
