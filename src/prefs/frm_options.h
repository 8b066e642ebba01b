#pragma once
// The options dialog: a host around the options panel. It hands the panel the preferences, the
// drawing aids and the per-user settings on opening; OK checks and stores them back and writes
// the preference file; Cancel writes nothing.
#include <string>

#include <QDialog>

#include "prefs/opzioni.h"

class QPushButton;

namespace vardo {

class UserPref;

class FRM_Options : public QDialog {
  Q_OBJECT

 public:
  explicit FRM_Options(QWidget* owner = nullptr);

  // The page shown first; read when the dialog loads.
  std::string selezionanodokey;

  // Hands the values to the panel (before the dialog is shown).
  void Carica();
  // Checks, stores and closes; a refused value leaves everything as it was and the dialog open.
  void cmdOK_Click();

  UserPref* UserPref1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  ValoriOpzioni Valori() const;
};

// Opens the one options dialog on the page of chiavePagina (empty: the panel's first page); a
// dialog already open is brought forward instead. Modal: returns when it has closed.
FRM_Options* ApriOpzioni(QWidget* owner, bool modale, const std::string& chiavePagina);

}  // namespace vardo
