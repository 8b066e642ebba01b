/*
 * Holds the one Qt translator in use in a static pointer, because QCoreApplication does not take
 * ownership of what is installed.
 */
#include "shell/traduzioni_qt.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vardo {
namespace {

std::unique_ptr<QTranslator>& traduttore() {
  static std::unique_ptr<QTranslator> t;
  return t;
}

}  // namespace

bool CaricaTraduzioniQt(const std::string& codice) {
  std::unique_ptr<QTranslator>& attuale = traduttore();
  if (attuale) {
    QCoreApplication::removeTranslator(attuale.get());
    attuale.reset();
  }
  const QString lingua = QString::fromStdString(codice).trimmed().toLower();
  if (lingua.isEmpty()) return false;
  auto nuovo = std::make_unique<QTranslator>();
  const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The old translator is already gone here, so a failed load leaves none installed. The code "IT"
  // looks for "qtbase_it".
  if (!nuovo->load(QStringLiteral("qtbase_") + lingua, cartella)) return false;
  QCoreApplication::installTranslator(nuovo.get());
  attuale = std::move(nuovo);
  return true;
}

}  // namespace vardo
