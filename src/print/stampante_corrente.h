#pragma once
// The current printer: the one printer of the process on which the drawing preview and the
// chart windows print and which the printer set-up changes at once. On Linux it is a CUPS
// printer listed by QPrinterInfo, starting on the system's default; with no printer installed
// it is a PDF-file printer whose file is asked when a job starts.
//
// Codes are those of the classic printer interface: orientation 1 portrait, 2 landscape; paper
// sizes 1 to 41 and 256 (user-defined); qualities -4 (high) to -1 (draft), mapped to the
// printer's resolutions from the highest down.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPageLayout;
class QPrinter;
class QWidget;

namespace vardo {

inline constexpr int kFormatoCartaUtente = 256;
inline constexpr int kFormatoA4 = 9;

// What the catalogue knows of one printer.
struct DatiStampante {
  std::string nome;
  std::vector<int> formati;      // paper codes it takes, 256 when it takes custom sizes
  std::vector<int> risoluzioni;  // dots per inch it offers, any order
  bool verticale = true;         // the orientations it takes
  bool orizzontale = true;
  int copieMassime = 1;
  int formatoPredefinito = kFormatoA4;
  int risoluzionePredefinita = 0;  // 0: none
  bool orizzontalePredefinito = false;
  double margineMm = 10.0;  // unprintable border all round
  bool pdf = false;         // the PDF-file printer
};

// The installed printers. The program uses the QPrinterInfo form; tests install a fake.
class CatalogoStampanti {
 public:
  virtual ~CatalogoStampanti() = default;
  // Device names in the system's order.
  virtual std::vector<std::string> Nomi() const = 0;
  // The system's default printer; empty when there is none.
  virtual std::string Predefinita() const = 0;
  // Nothing when the printer is not (or no longer) installed.
  virtual std::optional<DatiStampante> Dati(const std::string& nome) const = 0;
};

// The QPrinterInfo form.
std::unique_ptr<CatalogoStampanti> CatalogoSistema();
// The PDF-file printer used when no printer is installed.
DatiStampante StampantePdf();

// The paper size of a code in millimetres, portrait; nothing for a code QPageSize does not know.
struct DimensioniCarta {
  double larghezzaMm = 0.0;
  double altezzaMm = 0.0;
};
std::optional<DimensioniCarta> DimensioniFormato(int codice);
// Quality code to the resolution of a printer offering those resolutions; nothing when the
// printer has no resolution for the code.
std::optional<int> RisoluzioneQualita(const std::vector<int>& risoluzioni, int codice);

class StampanteCorrente {
 public:
  // What the set-up dialog puts back on Cancel.
  struct Stato {
    DatiStampante dati;
    int16_t orientamento = 1;
    int16_t copie = 1;
    int16_t formato = kFormatoA4;
    int16_t qualita = 0;
    DimensioniCarta carta;
  };

  // Starts on the catalogue's default printer, the first printer when there is no default, or
  // the PDF printer when none is installed.
  void Inizializza(const CatalogoStampanti& catalogo);

  const std::string& NomeDispositivo() const { return stato_.dati.nome; }
  bool EPdf() const { return stato_.dati.pdf; }
  const DatiStampante& Dati() const { return stato_.dati; }
  int16_t Orientamento() const { return stato_.orientamento; }
  int16_t Copie() const { return stato_.copie; }
  int16_t FormatoCarta() const { return stato_.formato; }
  // 0 when the printer offers no quality.
  int16_t Qualita() const { return stato_.qualita; }
  int Risoluzione() const;

  // Each returns false and changes nothing when the printer refuses the value.
  bool ImpostaOrientamento(int orientamento);
  bool ImpostaCopie(int copie);
  bool ImpostaFormatoCarta(int codice);
  bool ImpostaQualita(int codice);
  // Makes the installed printer of that name current (its own default settings); false and
  // nothing changed when the catalogue does not have it.
  bool Seleziona(const CatalogoStampanti& catalogo, const std::string& nome);

  // The printable area with the orientation applied, in centimetres.
  double LarghezzaStampabileCm() const;
  double AltezzaStampabileCm() const;

  const Stato& Istantanea() const { return stato_; }
  void Ripristina(const Stato& s) { stato_ = s; }

  // The page of this printer with its orientation, margins and paper.
  QPageLayout Pagina() const;

  // A QPrinter set up as this printer, for a print job. The PDF printer asks for its file
  // through the file dialog; nothing when that is cancelled.
  std::unique_ptr<QPrinter> CreaQPrinter(QWidget* parent) const;

 private:
  void Adotta(const DatiStampante& d);
  Stato stato_;
};

// The program's printer and catalogue. Installing a catalogue (tests) makes its default printer
// current; nullptr puts the system's back.
StampanteCorrente& stampanteCorrente();
const CatalogoStampanti& catalogoStampanti();
void InstallaCatalogoStampanti(std::unique_ptr<CatalogoStampanti> catalogo);

// Text ids of the printing windows' own.
inline constexpr int32_t kTestoStampantePdf = 96200;
inline constexpr int32_t kTestoTitoloFilePdf = 96201;
// The printer chosen earlier has gone (the graph and drawing prints, both previews).
inline constexpr int32_t kTestoStampanteAssente = 96205;

}  // namespace vardo
