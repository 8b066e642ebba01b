/*
 * Picks the folder for an unnamed project and decides whether a path still stands for one.
 * NuovoPercorsoSenzaNome joins the folder from CartellaProgetti with the fixed name and stores the
 * result in a static string. PercorsoSenzaNomeAttuale compares against that string, so its answer
 * depends on the last path given in this run.
 */
#include "shell/cartella_progetti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/stato_shell.h"

namespace vardo {
namespace {

std::string& ultimoSenzaNome() {
  static std::string percorso;
  return percorso;
}

bool CartellaScrivibile(const QString& cartella) {
  const QFileInfo f(cartella);
  return !cartella.isEmpty() && f.isDir() && f.isWritable();
}

QString NomeSenzaNome(const QString& cartella) {
  return QDir(cartella).filePath(QStringLiteral("Noname.sta"));
}

}  // namespace

std::string CartellaProgetti() {
  const std::string& recente = statoShell().FileRecenti[1];
  if (!recente.empty()) {
    const QString cartella = QFileInfo(QString::fromStdString(recente)).absolutePath();
    // Comparing QDir objects rather than strings keeps differences in path notation from hiding a
    // match.
    if (CartellaScrivibile(cartella) &&
        QDir(cartella) != QDir(QCoreApplication::applicationDirPath()))
      return QDir::toNativeSeparators(cartella).toStdString();
  }
  QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The home folder is the last resort and is returned without a check.
  if (!CartellaScrivibile(documenti)) documenti = QDir::homePath();
  return QDir::toNativeSeparators(documenti).toStdString();
}

std::string NuovoPercorsoSenzaNome() {
  ultimoSenzaNome() = NomeSenzaNome(QString::fromStdString(CartellaProgetti())).toStdString();
  return ultimoSenzaNome();
}

bool PercorsoSenzaNomeAttuale(const std::string& nome) {
  const QString n = QString::fromStdString(nome);
  const QFileInfo f(n);
  // "NONAME.STA" passes here; every other file name is a named project, wherever it lies.
  if (f.fileName().compare(QStringLiteral("Noname.sta"), Qt::CaseInsensitive) != 0) return false;
  if (!ultimoSenzaNome().empty() &&
      n.compare(QString::fromStdString(ultimoSenzaNome()), Qt::CaseInsensitive) == 0)
    return true;
  // A marker of an earlier folder: unnamed while nothing was saved there.
  return QDir(f.absolutePath()) == QDir(QCoreApplication::applicationDirPath()) || !f.exists();
}

}  // namespace vardo
