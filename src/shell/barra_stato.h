#pragma once
// The main window's status bar: panes in a fixed order, reached by id, by position or through
// the main window's members, and the hidden panel set whose click routine holds the actions of
// several panes. Texts are always shown as plain text: later the update check writes texts it
// received from outside into panes and tooltips.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QStatusBar>
#include <QWidget>

class QLineEdit;

namespace vardo {

// Width of a pane left to its content (the kit's default).
inline constexpr int kLarghezzaPredefinita = -1;

class StatusBarPane : public QWidget {
  Q_OBJECT
 public:
  StatusBarPane(int32_t id, QWidget* parent);

  int32_t Id() const { return id_; }
  const std::string& Text() const { return testo_; }
  void SetText(const std::string& testo);
  // As set: a width in pixels, or 0 / kLarghezzaPredefinita for as wide as the content.
  int Width() const { return larghezza_; }
  void SetWidth(int larghezza);
  int32_t IconId() const { return icona_; }
  void SetIcon(int32_t id);
  // The look only: a disabled pane is drawn greyed and still takes clicks.
  bool Enabled() const { return abilitato_; }
  void SetEnabled(bool abilitato);
  bool Bold() const { return grassetto_; }
  void SetBold(bool grassetto);
  QColor TextColor() const { return coloreTesto_; }
  void SetTextColor(const QColor& c);
  QColor BackgroundColor() const { return coloreSfondo_; }
  void SetBackgroundColor(const QColor& c);
  // The tooltip as given; the widget's own tooltip holds it escaped.
  const std::string& ToolTip() const { return tooltip_; }
  void SetToolTip(const std::string& testo);
  // A window of the main window shown inside the pane (not owned before it is set).
  QWidget* Handle() const { return ospite_; }
  void SetHandle(QWidget* ospite);
  bool Visible() const { return !isHidden(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void Click(StatusBarPane& pane);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Ridimensiona();
  QFont FontPane() const;

  int32_t id_;
  std::string testo_;
  std::string tooltip_;
  int larghezza_ = kLarghezzaPredefinita;
  int32_t icona_ = 0;
  bool abilitato_ = true;
  bool grassetto_ = false;
  bool premuto_ = false;
  QColor coloreTesto_;
  QColor coloreSfondo_;
  QWidget* ospite_ = nullptr;
};

// The Caps Lock indicator pane and its text while the lock is on.
inline constexpr int32_t kIdPaneBloccoMaiuscole = 59137;
inline constexpr const char* kTestoBloccoMaiuscole = "CAP";

class BarraStato : public QStatusBar {
  Q_OBJECT
 public:
  explicit BarraStato(QWidget* parent);
  // The Caps Lock pane (id 59137) reads the lock's state from the display server where it can
  // (X11) and then follows the key events of the whole application: it shows "CAP" while the
  // lock is on and nothing while it is off.
  StatusBarPane* AddPane(int32_t id);
  bool BloccoMaiuscole() const { return bloccoMaiuscole_; }
  void ImpostaBloccoMaiuscole(bool acceso);
  StatusBarPane* FindPane(int32_t id) const;
  StatusBarPane* Pane(int posizione) const;  // nullptr outside 0..PaneCount()-1
  int PaneCount() const { return static_cast<int>(pane_.size()); }

 signals:
  void PaneClick(StatusBarPane& pane);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* e) override;

 private:
  std::vector<StatusBarPane*> pane_;
  StatusBarPane* spiaMaiuscole_ = nullptr;
  bool bloccoMaiuscole_ = false;
};

// The hidden panel set: twelve panels with a key, a text and an on/off state.
struct PannelloStato {
  std::string Key;
  std::string Text;
  bool Acceso = false;
};

struct PannelliStato {
  PannelliStato();
  PannelloStato& Panel(int k) { return pannelli[static_cast<std::size_t>(k)]; }
  std::array<PannelloStato, 13> pannelli{};  // 1..12; 0 unused
};

// The icon a pane shows for an id: the main window's store, or one of the pane icons drawn here.
QPixmap IconaPane(int32_t id);

// The status-bar members of the main window, written by other parts of the program.
struct MembriBarraStato {
  BarraStato* StatusBar = nullptr;
  PannelliStato StatusBar1;
  StatusBarPane* PaneindicatoAlter = nullptr;
  StatusBarPane* PaneTxtInfo = nullptr;
  StatusBarPane* PaneSnap = nullptr;
  StatusBarPane* PaneGrid = nullptr;
  StatusBarPane* PaneSisma = nullptr;
  StatusBarPane* PaneInformazioniVersione = nullptr;
  StatusBarPane* PaneInformazioniVersioneWarning = nullptr;
  StatusBarPane* PaneInformazioniLanguage = nullptr;
  // The cursor coordinates, written by the canvas.
  QLineEdit* TXTCOORD = nullptr;
  // -1 once the update check has finished, whatever its result.
  int16_t VerificaAggiornamentiConclusa = 0;

  // Installed by the parts that own them; a click whose target is not installed does nothing.
  std::function<void()> Canvas_Paint_redraw;
  std::function<void()> InstallaAggiornamento;
  std::function<void()> FRM_AIUTIDISEGNO;
  std::function<void()> FRM_DATIGEN;
};

}  // namespace vardo
