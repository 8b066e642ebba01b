#include "platform/impostazioni.h"

#include <QSettings>

namespace vardo {
namespace {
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

std::string Impostazioni::Leggi(const std::string& applicazione, const std::string& sezione,
                                const std::string& chiave, const std::string& predefinito) const {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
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
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
  for (const QString& k : ChiaviUguali(s, sezione, chiave))
    s.remove(QString::fromStdString(sezione) + "/" + k);
  s.setValue(Chiave(sezione, chiave), QString::fromStdString(valore));
}

void Impostazioni::Elimina(const std::string& applicazione, const std::string& sezione,
                           const std::string& chiave) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
  for (const QString& k : ChiaviUguali(s, sezione, chiave))
    s.remove(QString::fromStdString(sezione) + "/" + k);
}

std::vector<std::string> Impostazioni::Chiavi(const std::string& applicazione,
                                              const std::string& sezione) const {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
  s.beginGroup(QString::fromStdString(sezione));
  std::vector<std::string> chiavi;
  for (const QString& k : s.childKeys()) chiavi.push_back(k.toStdString());
  return chiavi;
}

}  // namespace vardo
