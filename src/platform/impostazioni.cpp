#include "platform/impostazioni.h"

#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

namespace vardo {
namespace {

// The settings share the folder of the preference files, "vardo" under the user's
// configuration folder. Earlier versions kept them in "Vardo" beside it.
constexpr const char* kCartellaImpostazioni = "vardo";
constexpr const char* kCartellaPrecedente = "Vardo";

QString CartellaDi(const char* organizzazione) {
  const QSettings s(QSettings::IniFormat, QSettings::UserScope, organizzazione, "x");
  return QFileInfo(s.fileName()).absolutePath();
}

// The older folder is read once: every file it holds that the new folder lacks moves over,
// and the folder goes when nothing is left in it. A file that cannot move stays where it is.
void SpostaCartellaPrecedente() {
  static std::set<QString> viste;
  const QString vecchia = CartellaDi(kCartellaPrecedente);
  const QString nuova = CartellaDi(kCartellaImpostazioni);
  if (!viste.insert(vecchia).second || vecchia == nuova) return;
  QDir d(vecchia);
  if (!d.exists()) return;
  QDir().mkpath(nuova);
  for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden)) {
    const QString destinazione = nuova + "/" + f.fileName();
    if (!QFileInfo::exists(destinazione)) QFile::rename(f.absoluteFilePath(), destinazione);
  }
  if (d.isEmpty()) QDir().rmdir(vecchia);
}

std::unique_ptr<QSettings> Archivio(const std::string& applicazione) {
  SpostaCartellaPrecedente();
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     kCartellaImpostazioni, QString::fromStdString(applicazione));
}

QString Chiave(const std::string& sezione, const std::string& chiave) {
  return QString::fromStdString(sezione) + "/" + QString::fromStdString(chiave);
}

// A setting is named without regard to case ("path" and "Path" are one setting), while INI
// keys are case-sensitive here: find the stored spellings of the key in its section.
QStringList ChiaviUguali(QSettings& s, const std::string& sezione, const std::string& chiave) {
  const QString cercata = QString::fromStdString(chiave);
  s.beginGroup(QString::fromStdString(sezione));
  QStringList trovate;
  for (const QString& k : s.childKeys())
    if (k.compare(cercata, Qt::CaseInsensitive) == 0) trovate.push_back(k);
  s.endGroup();
  return trovate;
}
}  // namespace

std::string CartellaImpostazioniUtente() {
  SpostaCartellaPrecedente();
  return CartellaDi(kCartellaImpostazioni).toStdString();
}

std::string Impostazioni::Leggi(const std::string& applicazione, const std::string& sezione,
                                const std::string& chiave, const std::string& predefinito) const {
  const std::unique_ptr<QSettings> archivio = Archivio(applicazione);
  QSettings& s = *archivio;
  QVariant v = s.value(Chiave(sezione, chiave));
  if (!v.isValid()) {
    const QStringList uguali = ChiaviUguali(s, sezione, chiave);
    if (uguali.isEmpty()) return predefinito;
    v = s.value(QString::fromStdString(sezione) + "/" + uguali.front());
  }
  return v.toString().toStdString();
}

void Impostazioni::Scrivi(const std::string& applicazione, const std::string& sezione,
                          const std::string& chiave, const std::string& valore) {
  const std::unique_ptr<QSettings> archivio = Archivio(applicazione);
  QSettings& s = *archivio;
  for (const QString& k : ChiaviUguali(s, sezione, chiave))
    s.remove(QString::fromStdString(sezione) + "/" + k);
  s.setValue(Chiave(sezione, chiave), QString::fromStdString(valore));
}

void Impostazioni::Elimina(const std::string& applicazione, const std::string& sezione,
                           const std::string& chiave) {
  const std::unique_ptr<QSettings> archivio = Archivio(applicazione);
  QSettings& s = *archivio;
  for (const QString& k : ChiaviUguali(s, sezione, chiave))
    s.remove(QString::fromStdString(sezione) + "/" + k);
}

std::vector<std::string> Impostazioni::Chiavi(const std::string& applicazione,
                                              const std::string& sezione) const {
  const std::unique_ptr<QSettings> archivio = Archivio(applicazione);
  QSettings& s = *archivio;
  s.beginGroup(QString::fromStdString(sezione));
  std::vector<std::string> chiavi;
  for (const QString& k : s.childKeys()) chiavi.push_back(k.toStdString());
  return chiavi;
}

}  // namespace vardo
