#pragma once
// The site map: the address of the maker's map page on a "Standard" bar, opened in the
// desktop's web browser (the program embeds no browser).
#include <string>

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolBar;

namespace vardo {
struct RecordParametriSismiciSito;
}

namespace vardo {

class FRM_MAPS : public QWidget {
 public:
  // The one window, created over the main window on first use.
  static FRM_MAPS& Istanza(QWidget* principale);
  static FRM_MAPS* Aperta();

  // The address into the field, then opened.
  void LocalizeArea(const std::string& indirizzo);
  // Opens the field's address (its confirmation and "Ricarica").
  void ApriCampo();

  QToolBar* Standard = nullptr;
  QLineEdit* CampoIndirizzo = nullptr;
  QLabel* Stato = nullptr;

 private:
  explicit FRM_MAPS(QWidget* principale);
};

// The map page of the site: the host (an http or https address without a trailing "/") and
// the page's path, with a query of "latlng" (latitude|longitude with a decimal point) when
// the site text has fewer than 5 characters, else "dest" (the site text), then "zoom" 16.
// Every value is percent-encoded, so no site text adds parameters of its own.
QUrl IndirizzoMappaSito(const std::string& host, const RecordParametriSismiciSito& sito);

}  // namespace vardo
