#pragma once
// The site map: the address of the maker's map page on a "Standard" bar, opened in the
// desktop's web browser (the program embeds no browser).
#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QToolBar;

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

}  // namespace vardo
