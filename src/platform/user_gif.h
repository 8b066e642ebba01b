#pragma once
// The picture button: a 26 × 26 information picture (a dark grey disc with a white plus on a
// transparent ground) drawn at its natural size from the top-left corner, whatever size its
// host gives it, and a Click for every click on it.
#include <QWidget>

namespace vardo {

class UserGif : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLato = 26;

  explicit UserGif(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool premuto_ = false;
};

}  // namespace vardo
