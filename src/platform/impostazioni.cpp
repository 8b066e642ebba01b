#include "platform/impostazioni.h"

#include <QSettings>

namespace vardo {
namespace {
QString Chiave(const std::string& sezione, const std::string& chiave) {
  return QString::fromStdString(sezione) + "/" + QString::fromStdString(chiave);
}
}  // namespace

std::string Impostazioni::Leggi(const std::string& applicazione, const std::string& sezione,
                                const std::string& chiave, const std::string& predefinito) const {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
  const QVariant v = s.value(Chiave(sezione, chiave));
  if (!v.isValid()) return predefinito;
  return v.toString().toStdString();
}

void Impostazioni::Scrivi(const std::string& applicazione, const std::string& sezione,
                          const std::string& chiave, const std::string& valore) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
  s.setValue(Chiave(sezione, chiave), QString::fromStdString(valore));
}

void Impostazioni::Elimina(const std::string& applicazione, const std::string& sezione,
                           const std::string& chiave) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, kNomeApplicazione,
              QString::fromStdString(applicazione));
  s.remove(Chiave(sezione, chiave));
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
