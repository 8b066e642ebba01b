/*
 * Turns the stored results of a calculated typology into display texts, table rows and chart
 * points, without changing any record. Combination lists, block lists and layer lists are 1-based,
 * and an index outside them gives an empty result instead of a read past the end. A stored -100
 * marks a factor that was not calculated and gets its own treatment in the global ratios and in
 * the charts. GraficiRisultatiTR ties each chart tab to a column number, which PuntiGraficoTR then
 * uses to choose the layer field. The analysis-option readers and the palette lookup stand apart
 * from this flow.
 */
#include "reinforced/risultati_tr.h"

#include <cmath>
#include <limits>

#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {

namespace {

// Compared by exact equality in Rapporto, which works because -100 is stored as a literal and a
// float holds it exactly.
constexpr float kNonCalcolato = -100.0f;

const CombinationTR* Combinazione(const ReinforcedEarthTypology& t, int k) {
  // The test for k < 1 comes before the cast, since a negative k would turn into a huge unsigned
  // index. It also shuts out the unused element 0.
  if (k < 1 || static_cast<std::size_t>(k) >= t.Combinazioni.size()) return nullptr;
  return &t.Combinazioni[static_cast<std::size_t>(k)];
}

// Changes only the letters a to z; accented letters and other bytes pass through as they are.
std::string Maiuscolo(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A ratio below its minimum falls short; an equal one passes.
RapportoVerificaTR Rapporto(float valore, float minimo, bool conNonCalcolato, char sep) {
  // Must come before the comparison: -100 lies below any positive minimum and would otherwise be
  // flagged as insufficient.
  if (conNonCalcolato && valore == kNonCalcolato) return {">1", false};
  // The verdict uses the unrounded value. With a minimum of 1.5, a ratio of 1.496 is shown rounded
  // to 1.5 and still falls short.
  return {TestoArrotondatoPari(valore, 2, sep), valore < minimo};
}

// The block lists can differ in length; an element missing from a shorter one reads as 0.
float Elemento(const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; }

}  // namespace

int16_t AngoloImpostoDaTesto(const std::string& testo, int16_t attuale) {
  const double v = ArrotondaPari(ValoreNumerico(testo), 0);
  // The range is tested after rounding, so 32767.4 is accepted as 32767 while 32767.5 rounds to
  // 32768 and keeps the current angle. NaN would pass both range comparisons, hence the isfinite
  // test.
  if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() ||
      v > std::numeric_limits<int16_t>::max())
    return attuale;
  return static_cast<int16_t>(v);
}

std::string CondizioneDaOpzione(int indice) { return indice == 0 ? "CD" : "CU"; }

std::optional<VerificheGlobaliTR> VerificheGlobali(const ReinforcedEarthTypology& t, int k,
                                                   const std::string& forze, char sep) {
  const CombinationTR* c = Combinazione(t, k);
  if (!c) return std::nullopt;
  VerificheGlobaliTR v;
  v.Ribaltamento = Rapporto(c->CoeffRibaltamento, t.FsRibaltamento, true, sep);
  v.Scorrimento = Rapporto(c->CoeffScorrimento, t.FsScorrimento, true, sep);
  // The marker is not recognised for bearing capacity: its value is always printed as a number and
  // compared with the minimum.
  v.CaricoLimite = Rapporto(c->CoeffCaricoLimite, t.FsCaricoLimite, false, sep);
  auto n = [sep](double x) { return TestoArrotondatoPari(x, 2, sep); };
  const std::string a = "\r\n";
  // The sums come from index 10 of the forces table, with 1, 2 and 3 selecting Fx, Fy and the
  // moment. Values are printed as stored, and moment units are the force label with "m" added.
  v.TestoInfo = Maiuscolo(c->Nome) + a + TestoLingua(30195, "Stabilizzante") + "=" +
                n(c->MomentoStabilizzante) + " " + forze + "m" + a +
                TestoLingua(30194, "Ribaltante") + "=" + n(c->MomentoRibaltante) + " " + forze +
                "m" + a + TestoLingua(30679, "Somma forze in direzione") +
                " Fx= " + n(c->TabellaForze.Valore(1, 10)) + " " + forze + a +
                TestoLingua(30679, "Somma forze in direzione") +
                " Fy=" + n(c->TabellaForze.Valore(2, 10)) + " " + forze + a +
                TestoLingua(30680, "Somma momenti") + " " + n(c->TabellaForze.Valore(3, 10)) + " " +
                forze + "m" + a;
  return v;
}

RisultatiBlocchiTR RisultatiBlocchi(const ReinforcedEarthTypology& t, int k,
                                    const std::string& forze, float fattoreForze, char sep) {
  RisultatiBlocchiTR r;
  const CombinationTR* c = Combinazione(t, k);
  // A size of 1 means only the unused element 0 is there, so the table stays hidden.
  if (!c || c->BlocchiX.size() < 2) return r;
  const std::size_t nb = c->BlocchiX.size() - 1;
  r.Visibile = true;
  std::string etichetta = forze;
  while (!etichetta.empty() && etichetta.front() == ' ') etichetta.erase(0, 1);
  while (!etichetta.empty() && etichetta.back() == ' ') etichetta.pop_back();
  const std::string tra = RacchiudiInParentesi(etichetta, "(");
  r.Intestazioni[4] = TestoLingua(30657, "Spinta") + "\r\n" + tra;
  r.Intestazioni[5] = TestoLingua(31113, "Resistenza geogriglia") + "\r\n" + tra;
  r.Intestazioni[6] = "SF\r\n" + TestoLingua(2092, "Ribaltamento");
  r.Intestazioni[7] = "SF\r\n" + TestoLingua(107001, "Scorrimento");
  auto tre = [sep](double x) { return TestoArrotondatoPari(x, 3, sep); };
  // A zero force factor gives an empty cell instead of a division by zero.
  auto forza = [&](float x) {
    return fattoreForze != 0.0f ? tre(x / fattoreForze) : std::string();
  };
  r.Righe.resize(nb + 1);
  for (std::size_t i = 1; i <= nb; ++i) {
    auto& riga = r.Righe[i];
    riga[1] = std::to_string(i);
    riga[2] = TestoSingoloRegionale(Elemento(c->BlocchiX, i), sep);
    riga[3] = TestoSingoloRegionale(Elemento(c->BlocchiY, i), sep);
    riga[4] = forza(Elemento(c->BlocchiSpinta, i));
    riga[5] = forza(Elemento(c->BlocchiResistenzaGeogriglia, i));
    riga[6] = tre(Elemento(c->BlocchiFsRibaltamento, i));
    const float fs = Elemento(c->BlocchiFsScorrimento, i);
    // A sliding factor of exactly 2 is shown as "OK"; any other value is printed with three
    // decimals.
    riga[7] = fs == 2.0f ? "OK" : tre(fs);
  }
  // The wall results are those of the last block, nb, rather than the smallest factor found over
  // the blocks.
  r.Ribaltamento = TestoArrotondatoPari(Elemento(c->BlocchiFsRibaltamento, nb), 2, sep);
  const float fs = Elemento(c->BlocchiFsScorrimento, nb);
  r.Scorrimento = fs == 2.0f ? "Ok" : tre(fs);
  r.CaricoLimite = tre(Elemento(c->BlocchiFondazione, 4));
  return r;
}

// The table is static, so the pointers handed out by GraficoDellaScheda stay valid while the
// program runs. Each Colonna must have a case in PuntiGraficoTR, or its chart stays empty.
const std::array<GraficoRisultatoTR, 5>& GraficiRisultatiTR() {
  static const std::array<GraficoRisultatoTR, 5> g = {{
      {1, 30977, "Spinta sul rinforzo", 12},
      {2, 2041, "Fattore sicurezza sfilamento", 9},
      {3, 30924, "Fattore sicurezza rottura", 11},
      {4, 2110, "Resistenza allo sfilamento", 13},
      {5, 31010, "Resistenza ultima materiale", 14},
  }};
  return g;
}

const GraficoRisultatoTR* GraficoDellaScheda(int scheda) {
  for (const GraficoRisultatoTR& g : GraficiRisultatiTR())
    if (g.Scheda == scheda) return &g;
  return nullptr;
}

std::vector<std::pair<double, double>> PuntiGraficoTR(const std::vector<LayerTR>& strati,
                                                      int colonna, float fattoreForze) {
  std::vector<std::pair<double, double>> punti;
  auto valore = [&](const LayerTR& s) -> std::optional<float> {
    switch (colonna) {
      case 9:
        return s.FsSfilamento;
      case 11:
        return s.FsRottura;
      case 12:
        // Not divided, unlike the resistances below: SalvaRisultatiSpinta already stores the pull
        // in display units but leaves the resistances unconverted.
        return s.Spinta;
      case 13:
        return fattoreForze != 0.0f ? std::optional<float>(s.ResistenzaSfilamento / fattoreForze)
                                    : std::nullopt;
      case 14:
        return fattoreForze != 0.0f ? std::optional<float>(s.ResistenzaUltima / fattoreForze)
                                    : std::nullopt;
      default:
        return std::nullopt;
    }
  };
  for (std::size_t i = 1; i < strati.size(); ++i) {
    const std::optional<float> v = valore(strati[i]);
    if (!v) continue;
    // Rounding before the test also catches values near the marker: -99.7 rounds to -100 and plots
    // as 1.
    punti.emplace_back(strati[i].Y,
                       std::round(*v) == kNonCalcolato ? 1.0 : static_cast<double>(*v));
  }
  return punti;
}

uint32_t ColorePaletteGrafico(int indice) {
  // One colour per palette name, in the order of NomiPaletteGrafici.
  static constexpr std::array<uint32_t, 31> colori = {
      0x8B2252, 0xF4A460, 0xE6194B, 0x00A86B, 0xFFB347, 0x77DD77, 0xFF0000, 0x800080,
      0x0000FF, 0x5F9EA0, 0x4682B4, 0xAEC6CF, 0x4472C4, 0xFF8C00, 0x6B8E23, 0xA0522D,
      0x9370DB, 0xDC143C, 0xDAA520, 0x556B2F, 0x2E8B57, 0x228B22, 0x808080, 0x1F77B4,
      0xB22222, 0x8B4513, 0x483D8B, 0x20B2AA, 0x6F4E37, 0x6699CC, 0x1E3A8A};
  // The list holds 31 colours, so 0 to 30 are valid, and both -1 and 31 give the grey.
  if (indice < 0 || indice >= static_cast<int>(colori.size())) return 0x808080;
  return colori[static_cast<std::size_t>(indice)];
}

}  // namespace vardo
