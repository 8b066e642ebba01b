#pragma once
// The list of the data that are missing or inconsistent for an analysis. The analysis run shows
// it modally with the list it computed; the data-check command shows it without blocking, and
// then it checks the project again each time it is shown or activated, so that corrections made
// meanwhile show.
#include <optional>
#include <string>

#include <QDialog>

class QPlainTextEdit;

namespace vardo {

struct Progetto;

class FRM_Lista : public QDialog {
  Q_OBJECT
 public:
  // Checks the project on every activation.
  FRM_Lista(Progetto& p, QWidget* parent = nullptr);
  // Shows the list given (an empty list: the data are complete).
  FRM_Lista(Progetto& p, std::string elenco, QWidget* parent = nullptr);

  void Form_Activate();
  QPlainTextEdit* Text1 = nullptr;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Costruisci();

  Progetto& p_;
  std::optional<std::string> elenco_;
};

}  // namespace vardo
