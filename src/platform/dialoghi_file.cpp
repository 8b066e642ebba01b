/*
 * Turns a file, folder or print request into a Qt dialog and hands back the user's choice. The
 * three file entry points fix the mode flags of their own copy of the request, then share one path
 * that picks the dialog, converts the filter and clears the stale status tip. Two file-scope
 * hooks, one for files and one for printing, are looked at first on every call and, when set,
 * answer without a dialog being built.
 */
#include "platform/dialoghi_file.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusTipEvent>
#include <QStringList>

namespace vardo {
namespace {
std::function<std::string(const RichiestaDialogoFile&)> risposta;
std::function<bool(QPrinter&, RichiestaStampa&)> rispostaStampa;

// The pointer left the ribbon for the dialog without a leave event: the status tip it showed
// would stay over the status bar's panes.
void TogliSuggerimentoStato(QWidget* parent) {
  if (parent == nullptr) return;
  QStatusTipEvent vuoto{QString()};
  // sendEvent delivers before it returns, so the event can live on the stack; the empty tip goes
  // to the top-level window of the parent.
  QCoreApplication::sendEvent(parent->window(), &vuoto);
}

std::string Scegli(QWidget* parent, const RichiestaDialogoFile& r) {
  if (risposta) return risposta(r);
  QString iniziale = QString::fromStdString(r.cartella);
  if (!r.nomeFile.empty()) iniziale = QDir(iniziale).filePath(QString::fromStdString(r.nomeFile));
  const QString filtro = QString::fromStdString(FiltroQt(r.filtro));
  const QString titolo = QString::fromStdString(r.titolo);
  // Tested before the filter options: a folder request ignores the filter, the proposed name and
  // the suffix.
  if (r.cartellaSola)
    return QFileDialog::getExistingDirectory(parent, titolo, QString::fromStdString(r.cartella))
        .toStdString();
  // The static Qt functions take no default suffix, so these requests need a dialog object of
  // their own.
  if (r.voceFiltro > 0 || !r.suffissoPredefinito.empty()) {
    QFileDialog d(parent, titolo, iniziale, filtro);
    d.setAcceptMode(r.salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(r.salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList voci = filtro.split(QStringLiteral(";;"));
    // Entries count from 1, so 2 selects voci[1]; a number past the end leaves Qt's own initial
    // choice.
    if (r.voceFiltro > 0 && r.voceFiltro <= voci.size()) d.selectNameFilter(voci[r.voceFiltro - 1]);
    d.setDefaultSuffix(QString::fromStdString(r.suffissoPredefinito));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first().toStdString();
  }
  const QString scelto = r.salva ? QFileDialog::getSaveFileName(parent, titolo, iniziale, filtro)
                                 : QFileDialog::getOpenFileName(parent, titolo, iniziale, filtro);
  return scelto.toStdString();
}

std::string Mostra(QWidget* parent, const RichiestaDialogoFile& r) {
  const std::string scelto = Scegli(parent, r);
  TogliSuggerimentoStato(parent);
  return scelto;
}
}  // namespace

bool DialogoStampa(QWidget* parent, QPrinter& stampante, RichiestaStampa& r) {
  if (rispostaStampa) return rispostaStampa(stampante, r);
  QPrintDialog d(&stampante, parent);
  d.setOption(QAbstractPrintDialog::PrintPageRange, true);
  d.setMinMax(r.minima, r.massima);
  stampante.setFromTo(r.daPagina, r.aPagina);
  stampante.setPrintRange(QPrinter::AllPages);
  stampante.setCopyCount(r.copie);
  const bool accettato = d.exec() == QDialog::Accepted;
  TogliSuggerimentoStato(parent);
  if (!accettato) return false;
  // A page range without a first page counts as the whole document; a last page before the first
  // is raised to it, so 5 to 3 becomes 5 to 5.
  if (stampante.printRange() == QPrinter::PageRange && stampante.fromPage() > 0) {
    r.daPagina = stampante.fromPage();
    r.aPagina = std::max(stampante.toPage(), r.daPagina);
  } else {
    r.daPagina = r.minima;
    r.aPagina = r.massima;
  }
  r.copie = std::max(stampante.copyCount(), 1);
  stampante.setCopyCount(1);
  return true;
}

void ImpostaRispostaDialogoStampa(std::function<bool(QPrinter&, RichiestaStampa&)> f) {
  rispostaStampa = std::move(f);
}

std::string FiltroQt(const std::string& filtro) {
  const QStringList parti = QString::fromStdString(filtro).split('|');
  QStringList voci;
  // Pairs of description and pattern; the description already shows the pattern in brackets
  // for most filters, otherwise it is added so that Qt can read it.
  for (int i = 0; i + 1 < parti.size(); i += 2) {
    QString desc = parti[i].trimmed();
    const QString pattern = QString(parti[i + 1]).replace(';', ' ').trimmed();
    // Qt reads the patterns in brackets as separated by blanks, not by ";".
    const qsizetype aperta = desc.lastIndexOf('(');
    if (aperta < 0) {
      desc += " (" + pattern + ")";
    } else {
      const qsizetype chiusa = desc.indexOf(')', aperta);
      // Only the last bracket is rewritten, so a ";" earlier in the description stays; an unclosed
      // bracket runs to the end.
      for (qsizetype k = aperta; k < (chiusa < 0 ? desc.size() : chiusa); ++k) {
        if (desc[k] == ';') desc[k] = ' ';
      }
    }
    voci << desc;
  }
  // Text without any "|" passes through unchanged, while an empty filter gives an empty result.
  if (parti.size() == 1 && !parti[0].isEmpty()) voci << parti[0];
  return voci.join(";;").toStdString();
}

std::string ApriFileDialogo(QWidget* parent, const RichiestaDialogoFile& r) {
  RichiestaDialogoFile a = r;
  a.salva = false;
  return Mostra(parent, a);
}

std::string SalvaFileDialogo(QWidget* parent, RichiestaDialogoFile r) {
  r.salva = true;
  return Mostra(parent, r);
}

std::string ScegliCartellaDialogo(QWidget* parent, RichiestaDialogoFile r) {
  r.salva = false;
  r.cartellaSola = true;
  return Mostra(parent, r);
}

void ImpostaRispostaDialogoFile(std::function<std::string(const RichiestaDialogoFile&)> f) {
  risposta = std::move(f);
}

}  // namespace vardo
