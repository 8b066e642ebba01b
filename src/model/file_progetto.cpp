/*
 * Stores a project as 60 numbered binary items in a fixed order and reads it back. Saving copies
 * the drawing objects into their records, builds the whole file in memory and hands it to the
 * atomic writer. Loading reads the items into a copy of the open project, repairs and completes
 * that copy, and moves it over the open one only after a successful reading. The order of calls in
 * ScriviProgetto and in LeggiVoci with LeggiVociFinali is the file format itself, so an item
 * changed on one side has to change on the other.
 */
#include "model/file_progetto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "model/array_util.h"
#include "model/codifica.h"
#include "model/file_atomico.h"
#include "model/file_binario.h"
#include "model/generatori.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "versione.h"

namespace vardo {
namespace {

// Starts the header text that IntestazioneProgramma writes and LayoutVersionePrecedente looks for.
// Both take it from here, so that a cut file of this program is recognised as its own.
constexpr const char* kTitoloProgramma = "Vardo";

constexpr int kNumeroVoci = 60;
// A counted section holds its upper bound in 16 bits.
constexpr long kMassimoSezione = 32767;
// Sections whose count the reader takes only within a range.
constexpr long kMassimoOpereTR = 100;
// For this limit and the three below, a count out of range ends the reading in LeggiVociFinali and
// later items are skipped; the writer therefore refuses a larger array instead of storing it.
constexpr long kMassimoFalde = 100;
constexpr long kMassimoPiezometri = 100;
constexpr long kMassimoElementiRinforzo = 100;
constexpr long kMassimoCapitoliTeoria = 20;
// No project comes near this; a bigger file is not read into memory.
constexpr std::uintmax_t kMassimoByteFile = std::uintmax_t{512} << 20;

// ---------------------------------------------------------------------------------------------
// Writing

class Scrittura {
 public:
  // A null vector means that no offsets are wanted. Otherwise it is emptied first, so that entry k
  // - 1 ends up as the byte offset of item k.
  explicit Scrittura(std::vector<std::size_t>* inizi) : inizi_(inizi) {
    if (inizi_) inizi_->clear();
  }

  ScrittoreBinario s;
  // The first problem met. It does not stop the writing; ScriviProgetto tests it once at the end
  // and then gives out no bytes.
  std::string errore;

  // Has to be called once at the start of each item, before its first byte: a call too many or too
  // few shifts the numbers of all later items, and ByteProgettoIniziali would cut at the wrong
  // place.
  void Voce() {
    if (inizi_) inizi_->push_back(s.Posizione());
  }

  // Writes an item that is a single value or record, in the form ScriviCampo chooses for its type.
  template <class T>
  void Record(const T& x) {
    Voce();
    ScriviCampo(s, x);
  }

  // Count U, then elements 0..U. An array that lost its element 0 is written as 0..0, so that
  // the count always matches what follows.
  template <class T>
  void Sezione(const std::vector<T>& v, long limite, const char* nome) {
    // A section takes two item numbers, one for the bound and one for the elements. The bound is
    // the last index, not the size: four elements are stored as 3.
    const long u = v.empty() ? 0 : UBound(v);
    if (u > limite && errore.empty()) {
      errore = std::string(nome) + " holds " + std::to_string(u) +
               " elements; a project file holds at most " + std::to_string(limite);
    }
    Voce();
    // Kept within 16 bits so that the cast cannot wrap to a negative bound; a bound cut here has
    // already set the error, as no limit in use exceeds kMassimoSezione.
    s.I16(static_cast<int16_t>(std::min(u, kMassimoSezione)));
    Voce();
    if (v.empty()) {
      ScriviCampo(s, T{});
      return;
    }
    for (const T& e : v) ScriviCampo(s, e);
  }

  // Elements 0..u of an array whose bounds another item gives; missing elements are written
  // empty and extra ones are not written.
  template <class T>
  void Elementi(const std::vector<T>& v, long u) {
    const T vuoto{};
    for (long i = 0; i <= u; ++i) {
      const T* e = Elemento(v, i);
      ScriviCampo(s, e ? *e : vuoto);
    }
  }

  // Writes the nodes with i running fastest: for nx = 1 the order is (0,0), (1,0), (0,1), (1,1).
  // The reader fills the matrix straight through Dati(), so this nesting has to match its storage
  // order.
  void Maglia(const Matrice2D<RecordNodoMaglia>& m, long nx, long ny) {
    Voce();
    const RecordNodoMaglia vuoto{};
    for (long j = 0; j <= ny; ++j) {
      for (long i = 0; i <= nx; ++i) {
        const RecordNodoMaglia* e = m.Elemento(i, j);
        ScriviCampo(s, e ? *e : vuoto);
      }
    }
  }

 private:
  std::vector<std::size_t>* inizi_;
};

// ---------------------------------------------------------------------------------------------
// Reading

enum class RegolaConteggio {
  Nessuna,           // a negative count is damage
  FuoriComeZero,     // outside 0..limit counts as 0
  NegativoComeZero,  // below 0 counts as 0
  FuoriFerma,        // outside 0..limit: the array becomes 0..0 and the reading ends
};

// Reads the items one by one and keeps apart two ways a file can run out: between two items, which
// may be an older layout, and inside an item, which is damage. Each item begins with Inizia, which
// notes an end between items, and finishes with Sana, which tells whether to go on. Values go
// straight into the given project, so a failed reading leaves it partly overwritten.
class Lettura {
 public:
  Lettura(std::string_view byte, Progetto& p) : l_(byte), p_(p) {}

  LettoreBinario& l() { return l_; }
  Progetto& p() { return p_; }
  LetturaProgetto esito;
  // Set when a count under FuoriFerma was out of range. Sezione still returns true then, so the
  // caller has to test this flag after each such section and leave the later items unread.
  bool fermata = false;

  // The reader has ended at an item boundary: what follows reads as zero.
  bool Terminato() const { return esito.PrimaVoceMancante != 0; }

  // Has to run before the item's first read. A file that holds items 1 to 16 records 17 here, and
  // the zeros read from then on are no damage. Later calls keep that first number and only move
  // voce_, which the error message names.
  void Inizia(int voce) {
    voce_ = voce;
    if (!Terminato() && l_.AllaFine()) esito.PrimaVoceMancante = voce;
  }

  // False once the file is found damaged: truncated inside an item or holding a form no sound
  // file holds.
  bool Sana() {
    // Once the end fell between two items, reading the missing ones sets Finito as well, so Finito
    // counts as damage only while no missing item is recorded. A bad tag or descriptor counts in
    // either case.
    if (!danneggiata_ && (l_.Danneggiato() || (!Terminato() && l_.Finito()))) Danno();
    return !danneggiata_;
  }

  void Danno() {
    // The first damage wins, so the message names the item where the trouble began and not one
    // reached later.
    if (danneggiata_) return;
    danneggiata_ = true;
    esito.Motivo = TestoLingua(106056, "the file is damaged or is not a project file") + " (" +
                   TestoLingua(106057, "item") + " " + std::to_string(voce_) + ")";
  }

  // Reads an item that is a single value or record. Past the end of an older file the value is
  // overwritten with zeros and empty texts, not left as it was.
  template <class T>
  bool Record(int voce, T& x) {
    Inizia(voce);
    LeggiCampo(l_, x);
    return Sana();
  }

  // Counted section: reads U, applies the item's rule, allocates 0..U and reads U + 1 elements.
  template <class T>
  bool Sezione(int voce, std::vector<T>& v, RegolaConteggio regola, long limite = kMassimoSezione) {
    Inizia(voce);
    long u = l_.I16();
    // Tested before the rule is applied: a failed read gives 0, which every rule would accept as a
    // valid bound.
    if (!Sana()) return false;
    switch (regola) {
      case RegolaConteggio::Nessuna:
        if (u < 0) {
          Danno();
          return false;
        }
        break;
      case RegolaConteggio::FuoriComeZero:
        // Only the bound is replaced. The reading goes on right behind the stored count and still
        // takes element 0, as it does for NegativoComeZero.
        if (u < 0 || u > limite) u = 0;
        break;
      case RegolaConteggio::NegativoComeZero:
        if (u < 0) u = 0;
        break;
      case RegolaConteggio::FuoriFerma:
        if (u < 0 || u > limite) {
          // The elements behind an unusable count cannot be skipped, because their number is
          // unknown, so no later item could be located.
          Redim(v, 0);
          esito.VoceFermata = voce;
          fermata = true;
          return true;
        }
        break;
    }
    // A bound of 3 needs room for four elements, hence u + 1. The test follows the rule, which may
    // have changed u, and is left out past the end, where no bytes remain even for the one empty
    // element.
    if (!Terminato() && !ConteggioPlausibile<T>(l_, u + 1)) {
      Danno();
      return false;
    }
    // Grown as the elements are read, as LeggiVettore does.
    v.clear();
    v.reserve(static_cast<std::size_t>(std::min<long>(u + 1, 1024)));
    // The elements are an item of their own, so that damage inside them is reported under the
    // second number.
    Inizia(voce + 1);
    for (long i = 0; i <= u; ++i) {
      LeggiCampo(l_, v.emplace_back());
      if (l_.Fermo()) break;
    }
    if (v.size() < static_cast<std::size_t>(u + 1) && Terminato()) Redim(v, u);
    return Sana();
  }

  // An upper bound read on its own (items 2 and 56): the elements of its arrays follow later.
  bool Superiore(int voce, long& u, std::size_t minimoElemento) {
    // The caller sizes its arrays from this bound, so it is tested against the remaining bytes
    // first: a bound of 9 with elements of 4 bytes needs 40 bytes. minimoElemento is a divisor and
    // must not be 0. Past the end the bound is 0, which passes and gives arrays of one element.
    Inizia(voce);
    u = l_.I16();
    if (!Sana()) return false;
    const bool plausibile =
        u >= 0 && (Terminato() || static_cast<uint64_t>(u + 1) <= l_.Restanti() / minimoElemento);
    if (!plausibile) Danno();
    return plausibile;
  }

  // Fills an array that already has its final size, set by the caller from a bound read earlier;
  // the number of elements read is simply the size found here.
  template <class T>
  bool Elementi(int voce, std::vector<T>& v) {
    Inizia(voce);
    for (T& e : v) {
      LeggiCampo(l_, e);
      if (l_.Fermo()) break;
    }
    return Sana();
  }

  bool Maglia(int voce, Matrice2D<RecordNodoMaglia>& m, int32_t nx, int32_t ny) {
    Inizia(voce);
    // Widened before adding 1, so that even the largest 32-bit bounds cannot overflow: each factor
    // is at most 2^31 and the product 2^62. Bounds of 10 and 20 give 11 * 21 = 231 nodes.
    const int64_t nodi = (static_cast<int64_t>(nx) + 1) * (static_cast<int64_t>(ny) + 1);
    const int64_t posto =
        Terminato() ? kMassimoNodiMaglia
                    : static_cast<int64_t>(l_.Restanti() / MinimoByte<RecordNodoMaglia>());
    // Tested before Redim, so that a damaged bound cannot ask for a huge matrix. The signs need
    // their own test, because two negative bounds can multiply to a positive number of nodes.
    if (nx < 0 || ny < 0 || nodi > kMassimoNodiMaglia || nodi > posto) {
      Danno();
      return false;
    }
    m.Redim(nx, ny);
    for (RecordNodoMaglia& e : m.Dati()) {
      LeggiCampo(l_, e);
      if (l_.Fermo()) break;
    }
    return Sana();
  }

 private:
  LettoreBinario l_;
  Progetto& p_;
  int voce_ = 0;
  bool danneggiata_ = false;
};

// Arrays the model always holds from element 0; a file may store them as holding nothing.
template <class T>
void AlmenoElementoZero(std::vector<T>& v) {
  if (v.empty()) v.resize(1);
}

// These arrays are written by ScriviVettore, which stores an empty one as a bare zero, and so they
// come back empty. Counted sections need no such step: Sezione reads at least element 0.
void RipristinaElementiZero(Progetto& p) {
  AlmenoElementoZero(p.ModelloSezione.LineeSezione);
  AlmenoElementoZero(p.CarichiConcentrati);
  AlmenoElementoZero(p.CarichiDistribuiti);
  RecordOpere& o = p.Opere;
  AlmenoElementoZero(o.Riservato0);
  AlmenoElementoZero(o.TipiMuro);
  AlmenoElementoZero(o.TipiPalo);
  AlmenoElementoZero(o.TipiTirante);
  AlmenoElementoZero(o.Riservato4);
  AlmenoElementoZero(o.MuriSezione);
  AlmenoElementoZero(o.TirantiSezione);
  AlmenoElementoZero(o.PaliSezione);
  AlmenoElementoZero(p.StatoSuperfici.ElencoSuperfici);
  AlmenoElementoZero(p.RiferimentiRighelli.RiferimentiX);
  AlmenoElementoZero(p.RiferimentiRighelli.RiferimentiY);
}

// Where the files of earlier versions end: after the two centre grids (17, what the conversion of
// an old project writes), before the drawing aids (29), before the water tables (44), and before
// each item a later version appended. A file that ends anywhere else was cut short. This program
// always writes all 60 items, so a file whose version item names it is never taken as an older one.
bool LayoutVersionePrecedente(int primaVoceMancante, const std::string& intestazione) {
  // Zero means that no item was found missing, also when a count stopped the reading early.
  if (primaVoceMancante == 0) return true;
  static constexpr int kFiniPrecedenti[] = {17, 29, 44, 47, 49, 51, 53, 54, 55, 56, 59, 60};
  if (std::find(std::begin(kFiniPrecedenti), std::end(kFiniPrecedenti), primaVoceMancante) ==
      std::end(kFiniPrecedenti))
    return false;
  // The header text lies in item 30, so only a file that ends after it can name its writer. One
  // that begins with "Vardo-" and lacks item 44 is refused, while the same end under another
  // header passes.
  const std::string nostra = std::string(kTitoloProgramma) + "-";
  return !(primaVoceMancante > 30 && intestazione.compare(0, nostra.size(), nostra) == 0);
}

// Items 44 to 60; false when the file is damaged. A count that ends the reading leaves the rest
// as it was.
bool LeggiVociFinali(Lettura& r) {
  Progetto& p = r.p();
  LettoreBinario& l = r.l();

  // Sezione can return true with fermata set, so each of these sections needs both tests. The
  // items after a stop keep the values the project held before the reading.
  if (!r.Sezione(44, p.Falde, RegolaConteggio::FuoriFerma, kMassimoFalde)) return false;
  if (r.fermata) return true;
  r.Inizia(46);
  p.FaldaAttiva = l.I16();
  if (!r.Sana()) return false;
  if (!r.Sezione(47, p.Piezometri, RegolaConteggio::FuoriFerma, kMassimoPiezometri)) return false;
  if (r.fermata) return true;
  if (!r.Sezione(49, p.ElementiRinforzo, RegolaConteggio::FuoriFerma, kMassimoElementiRinforzo))
    return false;
  if (r.fermata) return true;
  if (!r.Sezione(51, p.CapitoliTeoria, RegolaConteggio::FuoriFerma, kMassimoCapitoliTeoria))
    return false;
  if (r.fermata) return true;

  if (!r.Record(53, p.EscludiForzaMuro)) return false;
  if (!r.Record(54, p.DatiTrincea)) return false;
  if (!r.Record(55, p.ModoProgetto)) return false;
  if (p.ModoProgetto < kModoProfessionale) p.ModoProgetto = kModoProfessionale;

  long u14 = 0;
  if (!r.Superiore(56, u14, sizeof(float))) return false;
  // Both arrays take their size from item 56 before items 57 and 58 are read, because Elementi
  // reads exactly as many values as the array has.
  Redim(p.OperaImportataX, u14);
  Redim(p.OperaImportataY, u14);
  if (!r.Elementi(57, p.OperaImportataX)) return false;
  if (!r.Elementi(58, p.OperaImportataY)) return false;
  if (!r.Record(59, p.AnalisiAnisotropa)) return false;
  if (!r.Record(60, p.FattoriAzioni)) return false;
  RecordFattoriAzioni& f = p.FattoriAzioni;
  for (float* x : {&f.FattorePermanentiSfavorevoli, &f.FattoreVariabiliSfavorevoli,
                   &f.FattorePermanentiFavorevoli, &f.FattoreVariabiliFavorevoli}) {
    // Written as a negated comparison so that NaN is caught along with zero and negative numbers.
    // A file that ends before item 60 reads zeros here, and they become the neutral factor 1.
    if (!(*x > 0.0f)) *x = 1.0f;
  }
  return true;
}

// Reads items 1 to 43 and hands on to LeggiVociFinali. Several items depend on earlier ones: item
// 1 gives the grid bounds for 15 and 16, and item 2 the number of layers for 3 and 19.
bool LeggiVoci(Lettura& r) {
  Progetto& p = r.p();
  LettoreBinario& l = r.l();
  RecordModelloSezione& m = p.ModelloSezione;

  if (!r.Record(1, m)) return false;
  // Only 0 (soil) and 1 (rock) exist; the editors took any other value as rock, the engine as
  // soil: a foreign value becomes rock, so both agree.
  if (m.TipoTerreno > 1) m.TipoTerreno = 1;

  long u1 = 0;
  if (!r.Superiore(2, u1, MinimoByte<RecordStrato>())) return false;
  Redim(p.StratiTerreno, u1);
  // The cell texts are read much later, as item 19, but have no count of their own; they get their
  // size here from the layers.
  Redim(p.TestiStrati, u1);
  if (!r.Elementi(3, p.StratiTerreno)) return false;

  // Two arrays share this one item, so Inizia runs once: an end between them is damage, not an
  // older layout.
  r.Inizia(4);
  LeggiCampo(l, p.CarichiConcentrati);
  LeggiCampo(l, p.CarichiDistribuiti);
  if (!r.Sana()) return false;
  if (!r.Record(5, p.Opere)) return false;
  if (!r.Sezione(6, p.ImmaginiRaster, RegolaConteggio::Nessuna)) return false;
  if (!r.Record(8, p.StatoSuperfici)) return false;
  if (!r.Sezione(9, p.OggettiDisegno, RegolaConteggio::Nessuna)) return false;

  // Items 11 to 14 in file order, each with the code that replaces a stored 0.
  // RefreshDopoCaricamento repeats the same four defaults, so the two places have to agree.
  const std::pair<int32_t*, int32_t> unita[] = {
      {&p.UnitaLunghezze, 11}, {&p.UnitaPesi, 1}, {&p.UnitaPressioni, 8}, {&p.UnitaForze, 16}};
  int voce = 11;
  for (const auto& [codice, predefinito] : unita) {
    if (!r.Record(voce++, *codice)) return false;
    if (*codice == 0) *codice = predefinito;
  }

  // Taken from item 1, read above. Neither grid stores its shape, so a wrong bound would shift
  // every item after them.
  const int32_t nx = m.DatiMaglia.MagliaNumX;
  const int32_t ny = m.DatiMaglia.MagliaNumY;
  if (!r.Maglia(15, p.MagliaCentri, nx, ny)) return false;
  if (!r.Maglia(16, p.MagliaCentriSfalsata, nx, ny)) return false;

  // Four numbers that form one item; ScriviProgetto writes them in this same order.
  r.Inizia(17);
  for (float* x :
       {&p.GradonaturaXInizio, &p.GradonaturaXFine, &p.GradonaturaDislivello, &p.GradonaturaPasso})
    *x = l.F32();
  if (!r.Sana()) return false;
  if (!r.Record(18, p.FattoriParziali)) return false;
  if (!r.Elementi(19, p.TestiStrati)) return false;
  if (!r.Sezione(20, p.OpereTerraRinforzata, RegolaConteggio::FuoriComeZero, kMassimoOpereTR))
    return false;
  if (!r.Sezione(22, p.TerreRinforzate, RegolaConteggio::FuoriComeZero, kMassimoOpereTR))
    return false;
  if (!r.Sezione(24, p.ArchivioRinforzi, RegolaConteggio::Nessuna)) return false;
  if (!r.Sezione(26, p.SerieVincoli, RegolaConteggio::Nessuna)) return false;
  if (!r.Record(28, p.ParametriSismiciSito)) return false;
  if (!r.Record(29, p.AiutiDisegno)) return false;
  if (!r.Record(30, p.DatiProgetto)) return false;
  if (!r.Record(31, p.DatiSismiciZona)) return false;
  if (!r.Record(32, p.DatiMomentoPlastico)) return false;
  if (!r.Record(33, p.ImpostazioniMappa)) return false;
  if (!r.Record(34, p.StiliTesto)) return false;
  if (!r.Record(35, p.DatiAccelerogramma)) return false;
  if (!r.Record(36, p.TerraArmataSoloContorno)) return false;
  // Values outside 0 to 2 fall back to 0 instead of counting as damage.
  if (p.TerraArmataSoloContorno < 0 || p.TerraArmataSoloContorno > 2) p.TerraArmataSoloContorno = 0;
  if (!r.Sezione(37, p.ParametriDEMStrati, RegolaConteggio::Nessuna)) return false;
  if (!r.Sezione(39, p.RisultatiRicerca, RegolaConteggio::NegativoComeZero)) return false;
  if (!r.Record(41, p.DatiScavo)) return false;
  if (!r.Record(42, p.RiferimentiRighelli)) return false;
  if (!r.Record(43, p.DatiCalcoloResistenza)) return false;
  return LeggiVociFinali(r);
}

// ---------------------------------------------------------------------------------------------
// Numbers of the summary line and of the soil-grid texts

// Shortest text that reads back as the same float, in plain notation.
std::string TestoSemplice(float x) {
  // The shortest text of a float is far shorter than 64 characters, so the conversion cannot run
  // out of room and its error code is not tested.
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, x);
  return std::string(b, r.ptr);
}

// The value with exactly `decimali` decimals, rounded half away from zero on its shortest
// decimal text (so 2.345 gives 2.35, as typed); without zeroIntero a value below 1 has no digit
// before the point (".50"), as the "#" patterns give.
std::string FormatoFisso(float x, int decimali, bool zeroIntero) {
  // Infinity and NaN have no digits to round, and the steps below work on digits.
  if (!std::isfinite(x)) return TestoSemplice(x);
  char b[128];
  // Rounding starts from the shortest text and not from the binary value: the float nearest 2.345
  // gives the digits 2345, whose last one, a 5, lifts 234 to 235.
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed);
  std::string t(b, r.ptr);
  const bool negativo = !t.empty() && t[0] == '-';
  if (negativo) t.erase(0, 1);
  std::size_t punto = t.find('.');
  if (punto == std::string::npos) {
    punto = t.size();
    // A whole number such as 5 comes without a point. Adding one keeps substr(punto + 1) within
    // the text, where it gives an empty fraction.
    t += '.';
  }
  std::string cifre = t.substr(0, punto) + t.substr(punto + 1);
  const std::size_t intere = punto;
  const std::size_t tenute = intere + static_cast<std::size_t>(decimali);
  // Makes sure that the digit deciding the rounding exists: with two decimals, 5 becomes the
  // digits 5000 and gives 5.00.
  if (cifre.size() < tenute + 1) cifre.append(tenute + 1 - cifre.size(), '0');
  const bool arrotondaSu = cifre[tenute] >= '5';
  cifre.resize(tenute);
  std::size_t nIntere = intere;
  if (arrotondaSu) {
    // The carry runs leftwards through the nines. For 9.996 the kept digits 999 become 000 with no
    // digit left to raise, so a 1 goes in front and the whole part grows to two digits: 10.00.
    std::size_t i = cifre.size();
    while (i > 0 && cifre[i - 1] == '9') cifre[--i] = '0';
    if (i == 0) {
      cifre.insert(cifre.begin(), '1');
      ++nIntere;
    } else {
      ++cifre[i - 1];
    }
  }
  std::string parteIntera = cifre.substr(0, nIntere);
  // Removes leading zeros. When all digits are zeros the search gives npos, which min turns into
  // the full length, leaving an empty whole part that zeroIntero may fill again.
  parteIntera.erase(0, std::min(parteIntera.find_first_not_of('0'), parteIntera.size()));
  if (parteIntera.empty() && zeroIntero) parteIntera = "0";
  std::string risultato = parteIntera;
  if (decimali > 0) risultato += "." + cifre.substr(nIntere);
  // A negative value that rounds to nothing loses its sign: -0.001 with two decimals gives 0.00.
  if (negativo && risultato.find_first_not_of("0.") != std::string::npos) risultato.insert(0, "-");
  return risultato;
}

std::string Trim(const std::string& s) {
  // Only spaces are removed, not tabs or line ends; a text made up of spaces gives an empty one.
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Step 10 of the refresh: the soil grid's cell texts rebuilt from the layers' numbers.
bool TestiStratiDaRicostruire(const Progetto& p, const LetturaProgetto& lettura) {
  // A file that ended before the cell texts holds none of them.
  if (lettura.PrimaVoceMancante != 0 && lettura.PrimaVoceMancante <= 19) return true;
  for (long k = 1; k <= UBound(p.TestiStrati); ++k) {
    const auto& t = p.TestiStrati[static_cast<std::size_t>(k)].Testi;
    // One layer with this pattern is enough to have the texts of all layers rebuilt. Element 0 is
    // not looked at, as layers count from 1.
    if (t[0].empty() && t[2].empty() && t[6].empty() && t[1].size() > 100) return true;
  }
  return false;
}

void RicostruisciTestiStrati(Progetto& p) {
  // Stops at the shorter array, so a layer without a text entry is left to CompletaTestiStrati,
  // which runs afterwards and adds the entry. Cells 5 and 7 are not rebuilt here either and are
  // filled there when blank.
  const long n = std::min(UBound(p.TestiStrati), UBound(p.StratiTerreno));
  for (long k = 1; k <= n; ++k) {
    const RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    auto& t = p.TestiStrati[static_cast<std::size_t>(k)].Testi;
    t[0] = FormatoFisso(s.PesoUnita, 2, true);
    t[1] = FormatoFisso(s.PesoSaturo, 2, true);
    t[2] = FormatoFisso(s.Coesione, 2, true);
    t[3] = FormatoFisso(s.CoesioneNonDrenata, 2, true);
    t[6] = TestoSemplice(s.AngoloAttrito);
    t[4] = TestoSemplice(s.AngoloPicco);
  }
}

// The soil editor shows the cell texts it reads back on OK (weights, cohesions, angles,
// permeability): a blank cell beside a stored number would turn that number into zero, so every
// such cell gets the number's text.
void CompletaTestiStrati(Progetto& p) {
  const long n = UBound(p.StratiTerreno);
  if (n < 1) return;
  // Lengthened with its contents kept, because texts already present take precedence over the
  // numbers.
  if (UBound(p.TestiStrati) < n) RedimPreserve(p.TestiStrati, n);
  for (long k = 1; k <= n; ++k) {
    const RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    auto& t = p.TestiStrati[static_cast<std::size_t>(k)].Testi;
    auto completa = [&t](std::size_t i, float v, bool fisso) {
      // A cell with any text stays as it is. One beside a 0 may stay blank, since blank is read
      // back as zero anyway.
      if (!Trim(t[i]).empty() || v == 0.0f || !std::isfinite(v)) return;
      t[i] = fisso ? FormatoFisso(v, 2, true) : TestoSemplice(v);
    };
    completa(0, s.PesoUnita, true);
    completa(1, s.PesoSaturo, true);
    completa(2, s.Coesione, true);
    completa(3, s.CoesioneNonDrenata, true);
    completa(4, s.AngoloPicco, false);
    completa(5, s.AngoloResiduo, false);
    completa(7, s.Permeabilita, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Files

std::string DescrizioneErrore(int codice) { return std::strerror(codice); }

bool LeggiFile(const std::string& percorso, std::string& byte, std::string& motivo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Follows symbolic links, so a link to a regular file is accepted.
  const fs::file_status stato = fs::status(percorso, ec);
  if (ec || !fs::exists(stato)) {
    motivo = ec ? ec.message() : "the file does not exist";
    return false;
  }
  // Folders, pipes and devices are turned away before the opening: they have no meaningful size
  // for the test below, and opening a pipe could block.
  if (!fs::is_regular_file(stato)) {
    motivo = "it is not a file";
    return false;
  }
  const std::uintmax_t dimensione = fs::file_size(percorso, ec);
  if (ec) {
    motivo = ec.message();
    return false;
  }
  if (dimensione > kMassimoByteFile) {
    motivo = "the file is too large to be a project file";
    return false;
  }
  // The stream library need not set errno on failure. Clearing it first keeps a value left by an
  // earlier call from being reported as the reason.
  errno = 0;
  std::ifstream f(percorso, std::ios::binary);
  if (!f) {
    motivo = errno ? DescrizioneErrore(errno) : "the file cannot be opened";
    return false;
  }
  // These iterators take the raw bytes; formatted input would skip those that look like white
  // space.
  byte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) {
    motivo = errno ? DescrizioneErrore(errno) : "the file cannot be read";
    return false;
  }
  if (byte.empty()) {
    motivo = "the file is empty";
    return false;
  }
  return true;
}

}  // namespace

// Versions 1, 2 and 3 would give "Vardo-1.2.3". SalvaProgetto stores this text in the project, and
// it reaches the file as part of item 30.
std::string IntestazioneProgramma() {
  return std::string(kTitoloProgramma) + "-" + std::to_string(kVersioneMaggiore) + "." +
         std::to_string(kVersioneMinore) + "." + std::to_string(kRevisione);
}

namespace {

// Writes items 1 to 60. With elenco set, item 8 holds an empty list of surfaces and elenco gets
// where its descriptor lies.
bool ScriviProgetto(const Progetto& p, std::string& byte, std::string* errore,
                    std::vector<std::size_t>* iniziVoci,
                    std::pair<std::size_t, std::size_t>* elenco) {
  Scrittura w(iniziVoci);
  ScrittoreBinario& s = w.s;

  // The grids' shape comes from item 1, so item 1 carries the bounds actually written.
  const DatiMaglia& maglia = p.ModelloSezione.DatiMaglia;
  // A negative bound is written as 0, which gives a grid of one node.
  const long nx = std::max<int32_t>(maglia.MagliaNumX, 0);
  const long ny = std::max<int32_t>(maglia.MagliaNumY, 0);
  if ((static_cast<int64_t>(nx) + 1) * (static_cast<int64_t>(ny) + 1) > kMassimoNodiMaglia)
    w.errore = "the centre grid has more nodes than a project file holds";
  // The record is copied only when a bound had to change. Writing the project's own bounds would
  // make the reader expect another number of nodes than follows.
  if (nx != maglia.MagliaNumX || ny != maglia.MagliaNumY) {
    RecordModelloSezione m = p.ModelloSezione;
    m.DatiMaglia.MagliaNumX = static_cast<int32_t>(nx);
    m.DatiMaglia.MagliaNumY = static_cast<int32_t>(ny);
    w.Record(m);
  } else {
    w.Record(p.ModelloSezione);
  }

  // Items 2 and 3: the layers give the bounds of the cell texts of item 19 too.
  const long u1 = p.StratiTerreno.empty() ? 0 : UBound(p.StratiTerreno);
  // The bound is written by hand and not through Sezione, because u1 also fixes how many texts
  // item 19 holds.
  if (u1 > kMassimoSezione && w.errore.empty()) w.errore = "StratiTerreno holds too many layers";
  w.Voce();
  s.I16(static_cast<int16_t>(std::min(u1, kMassimoSezione)));
  w.Voce();
  w.Elementi(p.StratiTerreno, u1);

  w.Voce();
  ScriviCampo(s, p.CarichiConcentrati);
  ScriviCampo(s, p.CarichiDistribuiti);
  w.Record(p.Opere);
  w.Sezione(p.ImmaginiRaster, kMassimoSezione, "ImmaginiRaster");
  // Item 8 is written field by field here, in the same order and widths as the record's own form,
  // or the reader would misplace the list. The empty list takes 2 bytes, its zero dimension count;
  // elenco gets their offset and length, so that a caller can put the bytes of ByteElencoSuperfici
  // in their place.
  if (elenco != nullptr) {
    const RecordStatoSuperfici& st = p.StatoSuperfici;
    w.Voce();
    s.I16(st.SuperficieCorrente);
    s.I16(st.SuperficieCritica);
    s.I16(st.Riservato16a);
    elenco->first = s.Posizione();
    ScriviCampo(s, std::vector<RecordSuperficie>{});
    elenco->second = s.Posizione() - elenco->first;
  } else {
    w.Record(p.StatoSuperfici);
  }
  w.Sezione(p.OggettiDisegno, kMassimoSezione, "OggettiDisegno");
  w.Record(p.UnitaLunghezze);
  w.Record(p.UnitaPesi);
  w.Record(p.UnitaPressioni);
  w.Record(p.UnitaForze);
  w.Maglia(p.MagliaCentri, nx, ny);
  w.Maglia(p.MagliaCentriSfalsata, nx, ny);
  w.Voce();
  for (float x :
       {p.GradonaturaXInizio, p.GradonaturaXFine, p.GradonaturaDislivello, p.GradonaturaPasso})
    s.F32(x);
  w.Record(p.FattoriParziali);
  w.Voce();
  // Bounded by the layers, not by the texts, since the reader has sized this array from item 2.
  w.Elementi(p.TestiStrati, u1);
  w.Sezione(p.OpereTerraRinforzata, kMassimoOpereTR, "OpereTerraRinforzata");
  w.Sezione(p.TerreRinforzate, kMassimoOpereTR, "TerreRinforzate");
  w.Sezione(p.ArchivioRinforzi, kMassimoSezione, "ArchivioRinforzi");
  w.Sezione(p.SerieVincoli, kMassimoSezione, "SerieVincoli");
  w.Record(p.ParametriSismiciSito);
  w.Record(p.AiutiDisegno);
  w.Record(p.DatiProgetto);
  w.Record(p.DatiSismiciZona);
  w.Record(p.DatiMomentoPlastico);
  w.Record(p.ImpostazioniMappa);
  w.Record(p.StiliTesto);
  w.Record(p.DatiAccelerogramma);
  w.Record(p.TerraArmataSoloContorno);
  w.Sezione(p.ParametriDEMStrati, kMassimoSezione, "ParametriDEMStrati");
  w.Sezione(p.RisultatiRicerca, kMassimoSezione, "RisultatiRicerca");
  w.Record(p.DatiScavo);
  w.Record(p.RiferimentiRighelli);
  w.Record(p.DatiCalcoloResistenza);
  w.Sezione(p.Falde, kMassimoFalde, "Falde");
  w.Record(p.FaldaAttiva);
  w.Sezione(p.Piezometri, kMassimoPiezometri, "Piezometri");
  w.Sezione(p.ElementiRinforzo, kMassimoElementiRinforzo, "ElementiRinforzo");
  w.Sezione(p.CapitoliTeoria, kMassimoCapitoliTeoria, "CapitoliTeoria");
  w.Record(p.EscludiForzaMuro);
  w.Record(p.DatiTrincea);
  w.Record(p.ModoProgetto);

  // The X array gives the bound for both. A shorter Y array is filled up with zeros and a longer
  // one is cut, so items 57 and 58 have equal lengths.
  const long u14 = p.OperaImportataX.empty() ? 0 : UBound(p.OperaImportataX);
  if (u14 > kMassimoSezione && w.errore.empty()) w.errore = "OperaImportataX holds too many points";
  w.Voce();
  s.I16(static_cast<int16_t>(std::min(u14, kMassimoSezione)));
  w.Voce();
  w.Elementi(p.OperaImportataX, u14);
  w.Voce();
  w.Elementi(p.OperaImportataY, u14);
  w.Record(p.AnalisiAnisotropa);
  w.Record(p.FattoriAzioni);

  // The output is assigned only when no error was noted, so on failure the caller's bytes stay as
  // they were.
  if (!w.errore.empty()) {
    if (errore) *errore = w.errore;
    return false;
  }
  byte = s.Dati();
  return true;
}

}  // namespace

bool ByteProgetto(const Progetto& p, std::string& byte, std::string* errore,
                  std::vector<std::size_t>* iniziVoci) {
  return ScriviProgetto(p, byte, errore, iniziVoci, nullptr);
}

bool ByteProgettoIniziali(const Progetto& p, std::string& byte, std::string* errore) {
  // Item 17 (the benching data) is the first after the two centre grids.
  constexpr std::size_t kPrimaVoceEsclusa = 17;
  std::vector<std::size_t> inizi;
  if (!ScriviProgetto(p, byte, errore, &inizi, nullptr)) return false;
  // Entry 16 is the offset of item 17, so items 1 to 16 remain. LayoutVersionePrecedente lists 17
  // among the accepted ends, which lets LeggiByteProgetto read the result.
  byte.resize(inizi[kPrimaVoceEsclusa - 1]);
  return true;
}

bool ByteProgettoSenzaElenco(const Progetto& p, std::string& byte, std::size_t& posizioneElenco,
                             std::size_t& lunghezzaElenco, std::string* errore) {
  std::pair<std::size_t, std::size_t> elenco{0, 0};
  if (!ScriviProgetto(p, byte, errore, nullptr, &elenco)) return false;
  posizioneElenco = elenco.first;
  lunghezzaElenco = elenco.second;
  return true;
}

// Gives the surface list in the same form it has inside item 8, descriptor first, so it can stand
// in for the empty list that ByteProgettoSenzaElenco writes.
std::string ByteElencoSuperfici(const Progetto& p) {
  ScrittoreBinario s;
  ScriviCampo(s, p.StatoSuperfici.ElencoSuperfici);
  return s.Dati();
}

// Reads into p directly and restores nothing on failure, so a caller with something to lose passes
// a copy, as CaricaByteProgetto does. Riuscita is set only at the very end; each earlier return
// carries a reason.
LetturaProgetto LeggiByteProgetto(std::string_view byte, Progetto& p) {
  Lettura r(byte, p);
  if (byte.empty()) {
    r.esito.Motivo = "the file is empty";
    return r.esito;
  }
  // This array is not among the items read below, so the profile of the project held before would
  // otherwise stay.
  Redim(p.ProfiloGradonato, 0);
  bool letto = false;
  try {
    letto = LeggiVoci(r);
  } catch (const std::bad_alloc&) {
    r.esito.Motivo = TestoLingua(103004, "there is not enough memory to read it");
    return r.esito;
  }
  if (letto &&
      !LayoutVersionePrecedente(r.esito.PrimaVoceMancante, p.DatiProgetto.IntestazioneFile)) {
    // Sets the item number back to the first missing one, so that the message names where the file
    // ended and not the last item tried.
    r.Inizia(r.esito.PrimaVoceMancante);
    r.Danno();
    letto = false;
  }
  if (letto) {
    RipristinaElementiZero(p);
    // A water table index the arrays do not hold (also one kept from before when the reading
    // ended early) selects none.
    if (p.FaldaAttiva < 0 || p.FaldaAttiva > UBound(p.Falde)) p.FaldaAttiva = 0;
    r.esito.Riuscita = true;
  }
  return r.esito;
}

AmbienteCaricamento& ambienteCaricamento() {
  // Made at the first call and shared by all callers, so hooks set once hold for every later
  // loading.
  static AmbienteCaricamento ambiente;
  return ambiente;
}

void ImpostaAggancioDopoCaricamento(std::function<void(Progetto&, const std::string&)> aggancio) {
  ambienteCaricamento().DopoCaricamento = std::move(aggancio);
}

// Brings a freshly read project into the state the program works with. The order counts in places:
// the tolerance's range test runs before its zero test, and the layer texts are rebuilt before
// blank cells are filled.
void RefreshDopoCaricamento(Progetto& p, const LetturaProgetto& lettura,
                            const AmbienteCaricamento& ambiente) {
  RecordModelloSezione& m = p.ModelloSezione;
  RecordAiutiDisegno& aiuti = p.AiutiDisegno;

  // Without chapters in the file, only element 0 is there; the hook, when set, supplies them.
  if (UBound(p.CapitoliTeoria) == 0 && ambiente.CaricaCapitoliTeoria)
    ambiente.CaricaCapitoliTeoria(p);

  if (m.VistaRisultati == kVistaIsolinee) m.VistaRisultati = kVistaSuperfici;

  // A NaN tolerance is out of range too.
  if (!(aiuti.TolleranzaCursore >= 0.0f && aiuti.TolleranzaCursore <= 50.0f))
    aiuti.TolleranzaCursore = 1.0f;

  // LeggiVoci has already replaced zeros in files it read, so these lines matter for a project
  // that comes here another way.
  if (p.UnitaLunghezze == 0) p.UnitaLunghezze = 11;
  if (p.UnitaPesi == 0) p.UnitaPesi = 1;
  if (p.UnitaPressioni == 0) p.UnitaPressioni = 8;
  if (p.UnitaForze == 0) p.UnitaForze = 16;

  // A file of the time before several water tables holds its one table as the current one.
  if (UBound(p.Falde) == 0 && m.FaldaCorrente.NumeroVertici >= 1) {
    // The table goes to index 1, as entry 0 is not counted as a table; FaldaAttiva = 0 selects
    // none.
    Redim(p.Falde, 1);
    p.Falde[1] = m.FaldaCorrente;
    p.FaldaAttiva = 1;
  }

  ImpostaStiliTestoDefault(p, ambiente.FontPredefinito);

  // A file without the drawing-aids record.
  if (aiuti.TolleranzaCursore == 0.0f) {
    // The range test above lets 0 through on purpose of this check: a missing record reads as
    // zeros, so a tolerance of 0 marks it. An out-of-range value has become 1 by now and does not
    // get here.
    aiuti.RetinaturaStrati = 1;
    aiuti.TolleranzaCursore = 2.0f;
    aiuti.MostraConci = kVero;
    aiuti.MostraRaggi = kVero;
    aiuti.GrigliaVisibile = 0.0f;
  }

  // Rebuilding overwrites whole cells while completing touches only blank ones, so the second has
  // to come last to fill what the first leaves out.
  if (TestiStratiDaRicostruire(p, lettura)) RicostruisciTestiStrati(p);
  CompletaTestiStrati(p);

  // The collection is rebuilt from records 1 to n, the reverse of what SalvaProgetto does.
  // Clearing it first keeps objects of the previous project from staying beside the new ones.
  p.CollezioneOggetti.Clear();
  for (long i = 1; i <= UBound(p.OggettiDisegno); ++i) {
    cObj o;
    RecordInOggetto(p, i, o);
    p.CollezioneOggetti.Add(std::move(o));
  }

  ScavoPresenteDaProfilo(p);
}

// Builds the line for one surface, or gives an empty text when the surface type, the display mode
// or the index selects none. Circular surfaces follow the display mode; the other kind uses the
// critical surface.
std::string TestoRiepilogo(const Progetto& p, const std::string& testo531) {
  const RecordModelloSezione& m = p.ModelloSezione;
  const RecordStatoSuperfici& stato = p.StatoSuperfici;
  const std::vector<RecordSuperficie>& superfici = stato.ElencoSuperfici;
  const long ultima = UBound(superfici);
  std::string riga;
  if (m.TipoSuperficie == kSuperficiCircolari && ultima >= 1 && stato.SuperficieCritica <= ultima) {
    const RecordSuperficie* s = nullptr;
    if (m.ModoVisualizzazioneSuperfici == kVisualizzaCritica)
      s = Elemento(superfici, stato.SuperficieCritica);
    else if (m.ModoVisualizzazioneSuperfici == kVisualizzaCorrente)
      s = Elemento(superfici, stato.SuperficieCorrente);
    if (s) {
      // The coordinates and radius drop a zero before the point while Fs keeps it: 0.5 appears as
      // ".50" for xc but as "0.50" for Fs. The leading spaces are removed by Trim at the end.
      riga = "     xc = " + FormatoFisso(s->Xc, 2, false) +
             " yc = " + FormatoFisso(s->Yc, 2, false) + " Rc = " + FormatoFisso(s->R, 2, false) +
             " Fs=" + FormatoFisso(s->Fs, 2, true);
    }
  } else if (m.TipoSuperficie == kSuperficiQualsiasi && ultima >= 1) {
    if (const RecordSuperficie* s = Elemento(superfici, stato.SuperficieCritica)) {
      riga = " sF=" + FormatoFisso(s->Fs, 2, true) + " " + testo531 + "..." +
             std::to_string(s->Numero);
    }
  }
  return Trim(riga);
}

bool SalvaProgetto(Progetto& p, const std::string& percorso) {
  if (percorso.empty()) return false;

  // The collection is what counts while the project is open, so the records are sized and filled
  // from it before any byte is made. Objects go to 1 to n, which leaves record 0 unused.
  const long n = p.CollezioneOggetti.Count();
  Redim(p.OggettiDisegno, n);
  for (long i = 1; i <= n; ++i) OggettoInRecord(p, i, *p.CollezioneOggetti.Item(i));
  p.DatiProgetto.IntestazioneFile = IntestazioneProgramma();

  std::string byte;
  std::string errore;
  // The second call runs only when the first succeeded, so a project that exceeds a limit never
  // reaches the disk. Either one fills the error text shown below; the records and header set
  // above stay changed even then.
  if (!ByteProgetto(p, byte, &errore) || !ScriviFileAtomico(percorso, byte, errore)) {
    MostraMessaggio(TestoLingua(90010, "Impossibile salvare il progetto in") + " " + percorso +
                        ": " + errore + ".",
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  return true;
}

bool SalvaProgetto(const std::string& percorso) { return SalvaProgetto(progetto(), percorso); }

void MostraErroreCaricamento(const std::string& percorso, const std::string& motivo) {
  MostraMessaggio(TestoLingua(90011, "Impossibile aprire il progetto") + " " + percorso + ": " +
                      motivo + ". " +
                      TestoLingua(90012, "Il progetto aperto non è stato modificato."),
                  {}, TipoMessaggio::Avviso);
}

bool CaricaByteProgetto(Progetto& p, std::string_view byte, const std::string& percorso,
                        std::vector<RecordSuperficie>* elencoSuperfici) {
  // Starts as a copy of the open project and not as an empty one, so items skipped after a stopped
  // count keep the open project's values. A failed reading spoils only the copy.
  auto copia = std::make_unique<Progetto>(p);
  const LetturaProgetto lettura = LeggiByteProgetto(byte, *copia);
  if (!lettura.Riuscita) {
    MostraErroreCaricamento(percorso, lettura.Motivo);
    return false;
  }
  // Replaces the list read from the bytes. It is moved only after a successful reading, so on
  // failure the caller keeps it. RipristinaElementiZero has already run, so the given list must
  // bring its own element 0.
  if (elencoSuperfici != nullptr)
    copia->StatoSuperfici.ElencoSuperfici = std::move(*elencoSuperfici);
  const AmbienteCaricamento& ambiente = ambienteCaricamento();
  // Works on the copy as well, so an exception thrown here leaves the open project as it was.
  RefreshDopoCaricamento(*copia, lettura, ambiente);
  p = std::move(*copia);
  const std::string riepilogo =
      TestoRiepilogo(p, ambiente.Testo531 ? ambiente.Testo531() : std::string());
  // Called after the replacement, so the hook sees the new project in its final place together
  // with its summary line.
  if (ambiente.DopoCaricamento) ambiente.DopoCaricamento(p, riepilogo);
  return true;
}

bool CaricaProgetto(Progetto& p, const std::string& percorso) {
  try {
    std::string byte;
    std::string motivo;
    if (!LeggiFile(percorso, byte, motivo)) {
      MostraErroreCaricamento(percorso, motivo);
      return false;
    }
    return CaricaByteProgetto(p, byte, percorso);
  } catch (const std::bad_alloc&) {
    // The open project is only replaced once the copy is whole, so it is still intact.
    MostraErroreCaricamento(percorso, TestoLingua(103004, "there is not enough memory to read it"));
    return false;
  }
}

bool CaricaProgetto(const std::string& percorso) { return CaricaProgetto(progetto(), percorso); }

// Does nothing when record i does not exist, so the caller sizes the array first. Selection is not
// kept: the record gets 0 whatever the object holds.
void OggettoInRecord(Progetto& p, long i, const cObj& o) {
  RecordOggettoDisegno* r = Elemento(p.OggettiDisegno, i);
  if (!r) return;
  r->Selected = 0;
  r->ArrowPos = o.ArrowPos;
  r->bitmap = o.bitmap;
  r->ClassType = o.ClassType;
  r->Color = o.Color;
  r->DrawStyle = o.DrawStyle;
  r->DrawWidth = o.DrawWidth;
  r->FillColor = o.FillColor;
  r->Fontname = o.Fontname;
  r->FontSize = o.FontSize;
  r->Height = o.Height;
  r->LineMode = o.LineMode;
  r->Text = o.Text;
  r->vCount = o.vCount();
  r->Width = o.Width;
  r->Xpos = o.Xpos;
  r->Ypos = o.Ypos;
  // Vertices are stored from 1 to vCount, with element 0 left empty. Sizing anew also drops the
  // vertices the record held from an earlier save.
  Redim(r->Vertici, r->vCount);
  for (int32_t k = 1; k <= r->vCount; ++k) {
    if (const RecordVerticeOggetto* v = o.VertRecord(k))
      r->Vertici[static_cast<std::size_t>(k)] = *v;
  }
}

// Vertices are appended, not replaced, so o should be a new object, as in RefreshDopoCaricamento;
// one that already has vertices would keep them in front. A missing record leaves o unchanged.
void RecordInOggetto(const Progetto& p, long i, cObj& o) {
  const RecordOggettoDisegno* r = Elemento(p.OggettiDisegno, i);
  if (!r) return;
  o.Selected = 0;
  o.ArrowPos = r->ArrowPos;
  o.bitmap = r->bitmap;
  o.ClassType = r->ClassType;
  o.Color = r->Color;
  o.DrawStyle = r->DrawStyle;
  o.DrawWidth = r->DrawWidth;
  o.FillColor = r->FillColor;
  o.Fontname = r->Fontname;
  o.FontSize = r->FontSize;
  o.Height = r->Height;
  o.LineMode = r->LineMode;
  o.Text = r->Text;
  o.Width = r->Width;
  o.Xpos = r->Xpos;
  o.Ypos = r->Ypos;
  // A record whose count runs past its stored vertices gives the vertices it holds.
  for (int32_t k = 1; k <= r->vCount; ++k) {
    const RecordVerticeOggetto* v = Elemento(r->Vertici, k);
    if (!v) break;
    o.AddVertRecord(*v);
  }
}

}  // namespace vardo
