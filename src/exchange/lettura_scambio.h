#pragma once
// Reading the exchange files that sibling programs write for this one: a stream of items
// separated by commas and line ends, label-value lines, and whole lines split into fields.
// A reader that meets the end of the file, a text where a number belongs or a count it
// cannot use throws ErroreScambio; the import catches it and reports the place.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

// Where reading stopped: the item (sequential items) or the line (whole lines), 1-based, and
// what was expected there.
struct ErroreScambio : std::runtime_error {
  ErroreScambio(bool inRiga, long dove, std::string cosa)
      : std::runtime_error(cosa), riga(inRiga), posizione(dove), atteso(std::move(cosa)) {}
  bool riga = false;
  long posizione = 0;
  std::string atteso;
};

// The texts of what a reader expects, from the language table.
std::string AttesoNumero();
std::string AttesoIntero();
std::string AttesoConteggio();
std::string AttesoAltriDati();

// The file's text, as UTF-8 when it is valid UTF-8, else read as Windows-1252. False when
// the file cannot be read.
bool LeggiTestoScambio(const std::string& percorso, std::string& testo);

// An item as read: its text, and its number when the whole item reads as one.
struct ElementoScambio {
  std::string testo;
  bool numerico = false;
  double numero = 0.0;
};

// The whole text as a number with "." as decimal separator, whatever the locale; false when
// any character is left over.
bool NumeroScambio(std::string_view testo, double& numero);

// Sequential items. Blanks and tabs around an item are not part of it; an item in double
// quotes is taken without them and may hold commas; a line end ends an item as a comma does,
// so a comma just before a line end leaves one empty item there, and "KEY,," reads as three
// items as the whole-line fields do. Blank lines hold no item.
class LettoreElementi {
 public:
  explicit LettoreElementi(std::string testo);
  // The next item; throws at the end of the file.
  ElementoScambio Elemento();
  std::string Testo() { return Elemento().testo; }
  // Numbers: an item that is not one throws.
  double Numero();
  float Singolo() { return static_cast<float>(Numero()); }
  // Rounded to the nearest integer, halves to even; out of range throws.
  int16_t Intero();
  int32_t Lungo();
  // A count of items or groups that follow: a 16-bit integer of 0 or more.
  long Conteggio();
  // A number when the item reads as one, else 0 (an untyped item used as a switch).
  double ValoreOZero();
  long NumeroElemento() const { return numero_; }
  // True when only blanks and line ends are left.
  bool Fine() const;
  // Bytes not read yet.
  std::size_t Restanti() const { return testo_.size() - std::min(pos_, testo_.size()); }
  // The 1-based line where the last item began.
  long RigaElemento() const { return riga_; }

 private:
  std::string testo_;
  std::size_t pos_ = 0;
  long numero_ = 0;
  bool dopoVirgola_ = false;  // the last item ended with a comma
  // Lines counted up to posRiga_, so that the line of an item costs only the text since the
  // item before.
  std::size_t posRiga_ = 0;
  long riga_ = 1;
};

// Whole lines, numbered from 1, the line end (LF, CR LF or CR) removed.
class LettoreRighe {
 public:
  explicit LettoreRighe(std::string_view testo);
  // The next line; throws at the end of the file.
  const std::string& Riga();
  void Salta(int quante = 1);
  // Field k (from 0) of the next line.
  std::string CampoRiga(int k) { return Campo(Riga(), k); }
  // A label-value line: its second sequential item.
  ElementoScambio ValoreEtichetta();
  // A line that holds one integer of 0 or more and nothing else.
  long RigaConteggio();
  long NumeroRiga() const { return static_cast<long>(indice_); }

  // The piece k of the line split at every ",", "" when the line has fewer.
  static std::string Campo(const std::string& riga, int k);

 private:
  std::vector<std::string> righe_;
  std::size_t indice_ = 0;
};

// The leading number of a text ("12abc" 12, "abc" 0), as a switch or colour field reads it.
double NumeroIniziale(std::string_view testo);

// Rounded to the nearest integer with halves to the even one, then to the type's range.
int16_t InteroPari16(double v);
int32_t InteroPari32(double v);

// Plain decimal text of a stored value ("1.83546", "15"), as the cell texts hold it.
std::string TestoDecimale(float v);

// The outcome of an import: success, or the file, the place and what was expected there.
struct EsitoImportazione {
  bool riuscito = false;
  std::string file;
  std::string posizione;  // "item 12", "line 7" in the user's language
  std::string atteso;
  // The message the user gets: the file, the place and the expectation.
  std::string Messaggio() const;
};

// Runs the reading with the file's text; an ErroreScambio becomes the failure outcome, an
// unreadable file the failure "the file cannot be read".
template <class F>
EsitoImportazione EseguiLettura(const std::string& percorso, F&& leggi);
EsitoImportazione EsitoDaErrore(const std::string& percorso, const ErroreScambio& e);
EsitoImportazione EsitoFileIlleggibile(const std::string& percorso);

template <class F>
EsitoImportazione EseguiLettura(const std::string& percorso, F&& leggi) {
  std::string testo;
  if (!LeggiTestoScambio(percorso, testo)) return EsitoFileIlleggibile(percorso);
  try {
    leggi(testo);
  } catch (const ErroreScambio& e) {
    return EsitoDaErrore(percorso, e);
  }
  EsitoImportazione ok;
  ok.riuscito = true;
  ok.file = percorso;
  return ok;
}

// Method names of the HZT and RPX files, compared without regard to letter case; 0 when none
// matches.
int16_t MetodoDaNome(const std::string& nome);

}  // namespace vardo
