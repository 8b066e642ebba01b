#include "platform/dialoghi_file.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace vardo {
namespace {
std::function<std::string(const RichiestaDialogoFile&)> risposta;

std::string Mostra(QWidget* parent, const RichiestaDialogoFile& r) {
  if (risposta) return risposta(r);
  QString iniziale = QString::fromStdString(r.cartella);
  if (!r.nomeFile.empty()) iniziale = QDir(iniziale).filePath(QString::fromStdString(r.nomeFile));
  const QString filtro = QString::fromStdString(FiltroQt(r.filtro));
  const QString titolo = QString::fromStdString(r.titolo);
  const QString scelto = r.salva ? QFileDialog::getSaveFileName(parent, titolo, iniziale, filtro)
                                 : QFileDialog::getOpenFileName(parent, titolo, iniziale, filtro);
  return scelto.toStdString();
}
}  // namespace

std::string FiltroQt(const std::string& filtro) {
  const QStringList parti = QString::fromStdString(filtro).split('|');
  QStringList voci;
  // Pairs of description and pattern; the description already shows the pattern in brackets
  // for most filters, otherwise it is added so that Qt can read it.
  for (int i = 0; i + 1 < parti.size(); i += 2) {
    QString desc = parti[i].trimmed();
    const QString pattern = QString(parti[i + 1]).replace(';', ' ').trimmed();
    if (!desc.contains('(')) desc += " (" + pattern + ")";
    voci << desc;
  }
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

void ImpostaRispostaDialogoFile(std::function<std::string(const RichiestaDialogoFile&)> f) {
  risposta = std::move(f);
}

}  // namespace vardo
