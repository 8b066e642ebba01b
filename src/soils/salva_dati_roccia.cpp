/*
 * Fills the rock grid from the project's layers, moves and clears its rows, and writes them back;
 * it also hands out the Hoek-Brown constants as cell texts and takes a chosen cell apart again. A
 * row carries the number of its saved layer through every move, and the save passes these numbers
 * to RiordinaListeStrati so that each record follows its row. That rebuild must come before the
 * values are written, because the save indexes the rebuilt list. The "Nr." column decides how many
 * rows count, so inserting and deleting number the rows again.
 */
#include "soils/salva_dati_roccia.h"

#include <algorithm>

#include "model/array_util.h"
#include "model/numeri.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

// Cuts blanks and tabs only. A text made of nothing else becomes empty, which the save takes as
// "no texture".
std::string Rifila(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Row 0, the heading, counts as outside, so neither a paste nor a row count can touch it.
bool Dentro(const GrigliaRoccia& g, int r) { return r >= 1 && r < static_cast<int>(g.size()); }

RigaGrigliaRoccia& Riga(GrigliaRoccia& g, int r) { return g[static_cast<std::size_t>(r)]; }

// Everything of a row but its fixed cell moves when rows are inserted or deleted.
void SpostaRiga(GrigliaRoccia& g, int da, int a) {
  // The fixed cell belongs to the position, not to the layer, so it is put aside before the whole
  // row is overwritten.
  const std::string fissa = Riga(g, a).Testi[0];
  // A source below the last row gives a blank row; this is how a deletion near the end of the grid
  // clears the rows it vacates.
  Riga(g, a) = Dentro(g, da) ? Riga(g, da) : RigaGrigliaRoccia{};
  Riga(g, a).Testi[0] = fissa;
}

// Narrowed to float here so that the check and the save see the same value: a number too small for
// a float is 0 in both.
float Valore(const RigaGrigliaRoccia& r, int c) {
  return static_cast<float>(ValoreNumerico(r.Testi[static_cast<std::size_t>(c)]));
}

// Texts instead of numbers, so that a value such as "-0.140" keeps its last zero.
struct CellaTabella {
  const char* A;
  const char* B;
  const char* T;
};

// The published table of the constants by rock-mass class (rows) and rock group (columns),
// the numbers written as the table writes them.
constexpr const char* kClassi[kClassiHoekBrown] = {"RMR=100\r\nQ=500", "RMR=85\r\nQ=100",
                                                   "RMR=65\r\nQ=10",   "RMR=44\r\nQ=1",
                                                   "RMR=23\r\nQ=0.1",  "RMR=3\r\nQ=0.01"};
// Indexed from 0 while callers count from 1: class 3, group 2 is kTabella[2][1], with A 0.427, B
// 0.683 and T -0.004.
constexpr CellaTabella kTabella[kClassiHoekBrown][kGruppiHoekBrown] = {
    {{"0.816", "0.658", "-0.140"},
     {"0.918", "0.677", "-0.099"},
     {"1.044", "0.692", "-0.067"},
     {"1.086", "0.696", "-0.059"},
     {"1.220", "0.705", "-0.040"}},
    {{"0.651", "0.679", "-0.028"},
     {"0.739", "0.692", "-0.020"},
     {"0.848", "0.702", "-0.013"},
     {"0.883", "0.705", "-0.012"},
     {"0.998", "0.712", "-0.008"}},
    {{"0.369", "0.669", "-0.006"},
     {"0.427", "0.683", "-0.004"},
     {"0.501", "0.695", "-0.003"},
     {"0.525", "0.698", "-0.002"},
     {"0.603", "0.707", "-0.002"}},
    {{"0.198", "0.662", "-0.0007"},
     {"0.234", "0.675", "-0.0005"},
     {"0.280", "0.688", "-0.0003"},
     {"0.295", "0.691", "-0.0003"},
     {"0.346", "0.700", "-0.0002"}},
    {{"0.115", "0.646", "-0.0002"},
     {"0.129", "0.655", "-0.0002"},
     {"0.162", "0.672", "-0.0001"},
     {"0.172", "0.676", "-0.0001"},
     {"0.203", "0.686", "-0.0001"}},
    {{"0.042", "0.534", "0"},
     {"0.050", "0.539", "0"},
     {"0.061", "0.546", "0"},
     {"0.065", "0.548", "0"},
     {"0.078", "0.556", "0"}},
};

}  // namespace

void AggiornaCampioneRoccia(RigaGrigliaRoccia& r) {
  // Call it after each change of the path. An empty path and an existing file both clear the cell,
  // so an old message does not linger.
  const std::string file = Rifila(r.Testi[kRocTexture]);
  r.Testi[kRocCampione] = !file.empty() && EsisteFile(file) != kVero ? TestoTextureMancante() : "";
}

GrigliaRoccia CaricaGrigliaRoccia(const Progetto& p, int righeScorta, char separatoreDecimale) {
  const long n = std::max<long>(0, UBound(p.StratiTerreno));
  // One element for the heading, n layers and at least one spare row: 3 layers with 20 spare rows
  // give 24 elements, rows 1 to 23.
  GrigliaRoccia g(static_cast<std::size_t>(n + std::max(1, righeScorta) + 1));
  auto numero = [&](float v) { return TestoSingoloRegionale(v, separatoreDecimale); };
  for (long k = 1; k <= n; ++k) {
    const RecordStrato& st = p.StratiTerreno[static_cast<std::size_t>(k)];
    RigaGrigliaRoccia& r = g[static_cast<std::size_t>(k)];
    // Capped because the field has 16 bits and a larger number would not fit.
    r.StratoOrigine = static_cast<int16_t>(std::min<long>(k, 32767));
    r.Testi[kRocNumero] = std::to_string(k);
    r.Testi[kRocPeso] = numero(st.PesoUnita);
    r.Testi[kRocA] = numero(st.RocciaA);
    r.Testi[kRocB] = numero(st.RocciaB);
    r.Testi[kRocT] = numero(st.RocciaT);
    r.Testi[kRocSigmaC] = numero(st.RocciaSigmaC);
    r.Testi[kRocDescrizione] = st.Descrizione;
    r.ColoreSfondo = st.Colore;
    // A texture whose file is gone keeps its path: the swatch says so, and the save keeps it.
    r.Testi[kRocTexture] = st.FileTessitura;
    AggiornaCampioneRoccia(r);
  }
  return g;
}

// Stops at the first row whose number reads as 0, so rows below a gap are not layers. The limit
// keeps the result at 32766 or less.
int ContaStratiRoccia(const GrigliaRoccia& g) {
  int r = 1;
  while (Dentro(g, r) && ValoreIniziale(g[static_cast<std::size_t>(r)].Testi[kRocNumero]) != 0.0 &&
         r < 32767)
    ++r;
  return r - 1;
}

// Looks at the text, not its value: with "1", "x", "3" in the column this gives 3, while
// ContaStratiRoccia gives 1.
int ContaRigheRoccia(const GrigliaRoccia& g) {
  int r = 1;
  while (Dentro(g, r) && !g[static_cast<std::size_t>(r)].Testi[kRocNumero].empty() && r < 32767)
    ++r;
  return r - 1;
}

int RigaRocciaNonValida(const GrigliaRoccia& g) {
  const int n = ContaStratiRoccia(g);
  for (int k = 1; k <= n; ++k) {
    const RigaGrigliaRoccia& r = g[static_cast<std::size_t>(k)];
    // Written as "not above 0" so that a value that is not a number is refused too.
    if (Valore(r, kRocA) == 0.0f || Valore(r, kRocB) == 0.0f || !(Valore(r, kRocPeso) > 0.0f) ||
        !(Valore(r, kRocSigmaC) > 0.0f))
      return k;
  }
  return 0;
}

int SalvaDatiRoccia(Progetto& p, const GrigliaRoccia& g) {
  // Must stay ahead of the snapshot and the rebuild, so that a refused grid leaves project and
  // history untouched.
  if (const int errata = RigaRocciaNonValida(g); errata > 0) return errata;
  const int n = ContaStratiRoccia(g);
  // Indexed by the new layer number, element 0 unused: deleting the second of three layers gives
  // {0, 1, 3}.
  std::vector<int16_t> origini(static_cast<std::size_t>(n) + 1, 0);
  for (int k = 1; k <= n; ++k)
    origini[static_cast<std::size_t>(k)] = g[static_cast<std::size_t>(k)].StratoOrigine;
  // The state before OK goes into the history first, so that Undo brings the layers back.
  RegistraModificaStrati(p);
  // From here on the list has elements 1 to n, and each holds its old record or a blank one; the
  // loop overwrites only what the grid shows.
  RiordinaListeStrati(p, origini);
  for (int k = 1; k <= n; ++k) {
    const RigaGrigliaRoccia& r = g[static_cast<std::size_t>(k)];
    RecordStrato& st = p.StratiTerreno[static_cast<std::size_t>(k)];
    st.PesoUnita = Valore(r, kRocPeso);
    st.RocciaA = Valore(r, kRocA);
    st.RocciaB = Valore(r, kRocB);
    st.RocciaT = Valore(r, kRocT);
    st.RocciaSigmaC = Valore(r, kRocSigmaC);
    const std::string file = Rifila(r.Testi[kRocTexture]);
    // With a texture the record keeps its former colour; the swatch colour is stored only when the
    // path is empty.
    if (!file.empty()) {
      st.FileTessitura = file;
    } else {
      st.Colore = r.ColoreSfondo;
      st.FileTessitura.clear();
    }
    st.Descrizione = Rifila(r.Testi[kRocDescrizione]);
    st.Attivo = kVero;
  }
  p.ProgettoModificato = kVero;
  return 0;
}

void IncollaStratoRoccia(GrigliaRoccia& g, int sorgente, int destinazione) {
  if (!Dentro(g, sorgente) || !Dentro(g, destinazione)) return;
  const RigaGrigliaRoccia da = Riga(g, sorgente);
  RigaGrigliaRoccia& a = Riga(g, destinazione);
  for (int c = kRocNumero; c < kColonneGrigliaRoccia; ++c)
    a.Testi[static_cast<std::size_t>(c)] = da.Testi[static_cast<std::size_t>(c)];
  // The loop has copied the source's number as well. Writing the row's own number also turns an
  // empty row just below the layers into a layer.
  a.Testi[kRocNumero] = std::to_string(destinazione);
  a.ColoreSfondo = da.ColoreSfondo;
  AggiornaCampioneRoccia(a);
}

void CancellaStratiRoccia(GrigliaRoccia& g, int riga, int k) {
  if (riga < 1 || k < 1) return;
  const int n = ContaRigheRoccia(g);
  // Goes upwards through the rows so that each source is read before it is overwritten. With 5
  // rows, deleting 2 at row 2 moves 4 to 2 and 5 to 3, then empties 4 and 5.
  for (int j = riga; j <= n; ++j) SpostaRiga(g, j + k, j);
  for (int j = 1; j <= n && Dentro(g, j); ++j) {
    std::string& numero = Riga(g, j).Testi[kRocNumero];
    if (!numero.empty()) numero = std::to_string(j);
  }
}

void InserisciStratiRoccia(GrigliaRoccia& g, int riga, int k) {
  if (riga < 1 || k < 1) return;
  const int a = ContaRigheRoccia(g);
  // Prevents a gap in the numbering, at which the counts would stop.
  riga = std::min(riga, a + 1);
  // Heading, filled rows and one spare: 3 rows plus 2 new ones need 7 elements.
  const std::size_t serve = static_cast<std::size_t>(a) + k + 2;
  if (g.size() < serve) g.resize(serve);
  // Starts from the last row, otherwise a row would be overwritten before it had moved: inserting
  // 2 at row 2 of 3 moves 3 to 5, then 2 to 4.
  for (int j = a; j >= riga; --j) SpostaRiga(g, j, j + k);
  for (int j = riga; j < riga + k; ++j) {
    // Moving only copies, so these rows still hold the old texts.
    RigaGrigliaRoccia& r = Riga(g, j);
    for (int c = kRocNumero; c < kColonneGrigliaRoccia; ++c)
      r.Testi[static_cast<std::size_t>(c)].clear();
    r.StratoOrigine = 0;  // a new layer: no record of a saved one
  }
  for (int j = 1; j <= a + k; ++j) Riga(g, j).Testi[kRocNumero] = std::to_string(j);
}

std::string TestoStratigrafiaRoccia(const GrigliaRoccia& g) {
  std::string s;
  for (std::size_t r = 1; r < g.size(); ++r) {
    s += '\r';
    for (const std::string& t : g[r].Testi) {
      s += t;
      s += '\t';
    }
  }
  return s;
}

std::string EtichettaClasseHoekBrown(int classe) {
  if (classe < 1 || classe > kClassiHoekBrown) return {};
  return kClassi[classe - 1];
}

std::string CellaHoekBrown(int classe, int gruppo) {
  if (classe < 1 || classe > kClassiHoekBrown || gruppo < 1 || gruppo > kGruppiHoekBrown) return {};
  const CellaTabella& c = kTabella[classe - 1][gruppo - 1];
  return std::string("A=") + c.A + "\r\nB=" + c.B + "\r\nT=" + c.T;
}

// Splits at each line break, then expects exactly three lines beginning with "A=", "B=" and "T="
// in that order. "A=0.816\r\nB=0.658\r\nT=-0.140" gives "", "0.816", "0.658", "-0.140".
std::vector<std::string> SceltaDaCellaHoekBrown(const std::string& cella) {
  std::vector<std::string> righe;
  std::size_t inizio = 0;
  // The equal sign lets a text ending in a line break yield a last empty line; such a text has
  // four lines and is refused.
  while (inizio <= cella.size()) {
    const std::size_t fine = cella.find("\r\n", inizio);
    righe.push_back(
        cella.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio));
    if (fine == std::string::npos) break;
    inizio = fine + 2;
  }
  const char* prefissi[] = {"A=", "B=", "T="};
  if (righe.size() != 3) return {std::string()};
  std::vector<std::string> scelta{std::string()};
  for (int i = 0; i < 3; ++i) {
    const std::string& r = righe[static_cast<std::size_t>(i)];
    if (r.rfind(prefissi[i], 0) != 0) return {std::string()};
    scelta.push_back(r.substr(2));
  }
  return scelta;
}

}  // namespace vardo
