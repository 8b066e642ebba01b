#pragma once
// The help viewer: one of our help books with its contents, its keyword index and a search of
// its pages beside the page shown, with Back, Forward and Home. Links inside the book are
// followed, https links go to the browser, every other link is ignored, and nothing is ever
// fetched from the network: a page's pictures are read only from the book's folder.
#include <filesystem>
#include <optional>
#include <string>

#include <QTextBrowser>
#include <QWidget>

#include "model/libro_guida.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace vardo {

// Text ids of the viewer.
inline constexpr int32_t kTestoGuidaSommario = 98200;
inline constexpr int32_t kTestoGuidaIndice = 98201;
inline constexpr int32_t kTestoGuidaRicerca = 98202;
inline constexpr int32_t kTestoGuidaIndietro = 98203;
inline constexpr int32_t kTestoGuidaAvanti = 98204;
inline constexpr int32_t kTestoGuidaHome = 98205;
inline constexpr int32_t kTestoGuidaChiave = 98206;
inline constexpr int32_t kTestoGuidaParole = 98207;
inline constexpr int32_t kTestoGuidaElenca = 98208;
inline constexpr int32_t kTestoGuidaVisualizza = 98209;
inline constexpr int32_t kTestoGuidaTitolo = 98210;
inline constexpr int32_t kTestoGuidaNessunaPagina = 98211;
inline constexpr int32_t kTestoGuidaTrovate = 98212;

// The page view: local resources only, and only from the book's folder.
class BrowserGuida : public QTextBrowser {
  Q_OBJECT
 public:
  explicit BrowserGuida(QWidget* parent = nullptr) : QTextBrowser(parent) {}
  void ImpostaCartella(const std::filesystem::path& cartella) { cartella_ = cartella; }
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  std::filesystem::path cartella_;
};

class FinestraGuida : public QWidget {
  Q_OBJECT
 public:
  explicit FinestraGuida(QWidget* proprietario = nullptr);

  // Reads the book of this start page (again only when it is another book); false when the
  // start page does not exist.
  bool ApriLibro(const std::filesystem::path& paginaIniziale);
  const LibroGuida* Libro() const { return libro_ ? &*libro_ : nullptr; }

  // Shows a page of the book by its name; false when the name leaves the book or the page is
  // missing (the page shown stays).
  bool MostraPagina(const std::string& nome);
  bool MostraPaginaIniziale();
  // The name of the page shown, empty before any.
  std::string PaginaCorrente() const;

  void MostraSommario();
  void MostraIndice();
  void MostraRicerca();
  // Fills the search list with the pages that hold every word typed.
  void Cerca(const QString& parole);

  // What a click on a link does (also the road of the links in the pages).
  void SeguiCollegamento(const QUrl& collegamento);

  QTabWidget* Schede;
  QTreeWidget* ElencoSommario;
  QLineEdit* FiltroIndice;
  QListWidget* ElencoIndice;
  QPushButton* CmdVisualizzaIndice;
  QLineEdit* TestoRicerca;
  QPushButton* CmdCerca;
  QLabel* LblRicerca;
  QListWidget* ElencoRicerca;
  QPushButton* CmdVisualizzaRicerca;
  QToolButton* CmdIndietro;
  QToolButton* CmdAvanti;
  QToolButton* CmdHome;
  BrowserGuida* Browser;

 private:
  void RiempiSommario();
  void RiempiIndice();
  void FiltraIndice(const QString& filtro);
  void ApriVoce(const QString& pagina);

  std::optional<LibroGuida> libro_;
};

// The viewer of the given name (blank names the default one), made on first use and kept until
// it is closed. proprietario becomes its owner, so that it stays above that window and takes
// input while that window is modal; null leaves it without owner.
FinestraGuida* FinestraGuidaDi(const std::string& nome, QWidget* proprietario);
// The open viewer of that name, null when none is open.
FinestraGuida* FinestraGuidaAperta(const std::string& nome);
// Closes every viewer.
void ChiudiFinestreGuida();

}  // namespace vardo
