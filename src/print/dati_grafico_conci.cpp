/*
 * Turns the stored slice table of one surface into chart grids, panel texts and read-outs. Both
 * charts take the same path: find the surface, derive one reduction factor, then fill pairs of
 * grid columns with the mid-point abscissa and the value divided by that factor. LeggiPunto
 * multiplies by the same factor to give the true value back, so the grid and its factor belong
 * together. Surfaces and slices are both counted from 1.
 */
#include "print/dati_grafico_conci.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "render/mappa_colori.h"

namespace vardo {

namespace {

std::string Rifilato(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool AcquaPresente(const Progetto& p) {
  const RecordModelloSezione& m = p.ModelloSezione;
  return UBound(m.LineePiezometriche) >= 1 || m.FaldaCorrente.NumeroVertici >= 1;
}

// The factor that plots the largest |value| at a height equal to the horizontal extent of
// the mid-points. The extent starts from the first slice, so a section at negative abscissas
// (or beyond any fixed bound) has its true extent.
float FattoreRiduzione(const RecordSuperficie& s, float RecordConcio::*campo) {
  const int n = NumeroConciSuperficie(s);
  if (n < 1) return 1.0f;
  float xMax = s.Conci[1].XMezzeria, xMin = s.Conci[1].XMezzeria, vMax = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const RecordConcio& c = s.Conci[static_cast<std::size_t>(i)];
    xMax = std::max(xMax, c.XMezzeria);
    xMin = std::min(xMin, c.XMezzeria);
    vMax = std::max(vMax, std::fabs(c.*campo));
  }
  // With mid-points from 2 to 12 and a largest value of 50 the factor is 50 / 10 = 5, so the 50 is
  // plotted at height 10. A single slice has no extent and takes factor 1; values that are all
  // zero over a real extent give 0, which the charts take as nothing to show.
  const float estensione = std::fabs(xMax - xMin);
  return estensione > 0.0f ? vMax / estensione : 1.0f;
}

}  // namespace

const RecordSuperficie* SuperficieGraficata(const Progetto& p, int16_t indice) {
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  // With five elements the valid indexes are 1 to 4; element 0 is refused like a negative index.
  if (indice < 1 || static_cast<std::size_t>(indice) >= elenco.size()) return nullptr;
  return &elenco[static_cast<std::size_t>(indice)];
}

int NumeroConciSuperficie(const RecordSuperficie& s) {
  // Without the test for empty, a table with no elements would count -1 slices.
  return s.Conci.empty() ? 0 : static_cast<int>(s.Conci.size()) - 1;
}

DatiGraficoConci GraficoTensioni(const Progetto& p, int16_t superficie) {
  DatiGraficoConci g;
  g.Unita = Rifilato(EtichettaPressioni());
  // Index 0 means no surface: the unit is already set, but Disegna stays false.
  if (superficie == 0) return g;
  g.Disegna = true;
  const RecordSuperficie* s = SuperficieGraficata(p, superficie);
  if (s == nullptr) {
    // An index that names no stored surface gives an empty chart.
    g.Mostra = true;
    return g;
  }
  // The normal stress alone sets the scale of all the series, so another series can rise above the
  // horizontal extent.
  g.Fattore = FattoreRiduzione(*s, &RecordConcio::TensioneNormale);
  // Leaves Mostra false and also keeps the divisions below from dividing by zero.
  if (g.Fattore == 0.0f) return g;
  g.Mostra = true;
  const bool acqua = AcquaPresente(p);
  const int n = NumeroConciSuperficie(*s);
  // Two columns for each series: three series without water, five with it.
  g.Griglia.Dimensiona(n, acqua ? 10 : 6);
  // Divides in double, as LeggiPunto multiplies in double, so the read-out comes back to the
  // stored value.
  const double f = g.Fattore;
  for (int i = 1; i <= n; ++i) {
    const RecordConcio& c = s->Conci[static_cast<std::size_t>(i)];
    const float valori[] = {c.TensioneNormale, c.TensioneTangenziale, c.ResistenzaTaglio,
                            c.PressioneNeutra, c.Sovrapressione};
    // Series k takes columns 2k + 1 and 2k + 2. The neutral pressure, k = 3, is in columns 7 and
    // 8, and its legend below is keyed by the 7. The grid must not have more series than the five
    // entries of valori.
    for (int k = 0; k < g.Griglia.Serie(); ++k) {
      g.Griglia.Imposta(i, 2 * k + 1, c.XMezzeria);
      g.Griglia.Imposta(i, 2 * k + 2, valori[k] / f);
    }
  }
  g.Titolo = "   " + TestoLingua(1017, "Tensioni alla base") + "  " + EtichettaPressioni();
  g.Legende = {{1, TestoLingua(409, "σ'")},
               {3, TestoLingua(410, "τ")},
               {5, TestoLingua(781, "Resistenza a taglio")}};
  if (acqua) {
    g.Legende.emplace_back(7, TestoLingua(411, "Pressioni neutre"));
    g.Legende.emplace_back(9, TestoLingua(30890, "Incremento pressioni neutre sisma"));
  }
  return g;
}

DatiGraficoConci GraficoZengLiang(const Progetto& p, int16_t superficie) {
  DatiGraficoConci g;
  g.Unita = Rifilato(EtichettaForze());
  if (superficie == 0) return g;
  g.Disegna = true;
  const RecordSuperficie* s = SuperficieGraficata(p, superficie);
  if (s == nullptr) {
    g.Mostra = true;
    return g;
  }
  // The right-hand force of each slice is the only series, so here the scale fits exactly what is
  // plotted.
  g.Fattore = FattoreRiduzione(*s, &RecordConcio::EDestro);
  if (g.Fattore == 0.0f) return g;
  g.Mostra = true;
  const int n = NumeroConciSuperficie(*s);
  g.Griglia.Dimensiona(n, 2);
  for (int i = 1; i <= n; ++i) {
    const RecordConcio& c = s->Conci[static_cast<std::size_t>(i)];
    g.Griglia.Imposta(i, 1, c.XMezzeria);
    g.Griglia.Imposta(i, 2, c.EDestro / static_cast<double>(g.Fattore));
  }
  std::string forze = EtichettaForze();
  g.Titolo = "Ri  " + RacchiudiInParentesi(forze, "(");
  g.Legende = {{1, "Ri"}};
  return g;
}

DatiGraficoConci GraficoConci(const Progetto& p, int16_t superficie) {
  return p.ModelloSezione.MetodoCalcolo == kMetodoZengLiang ? GraficoZengLiang(p, superficie)
                                                            : GraficoTensioni(p, superficie);
}

std::optional<PannelloConcio> ValoriConcio(const RecordSuperficie& s, int n, int16_t metodo,
                                           char sep) {
  if (n < 1 || n > NumeroConciSuperficie(s)) return std::nullopt;
  const RecordConcio& c = s.Conci[static_cast<std::size_t>(n)];
  auto f = [sep](double v) { return FormatoNumero(v, "##0.0#", sep); };
  PannelloConcio r;
  r.Etichetta = " " + TestoLingua(863, "Concio") + " (" + std::to_string(n) + ") ";
  // Boxes are filled by index, not in order; one that is not assigned here stays without a value.
  auto& b = r.Caselle;
  b[11] = std::to_string(n);
  b[0] = FormatoNumero(c.Phi, "##0.0", sep) + " / " + FormatoNumero(c.C, "##0.0#", sep);
  b[1] = f(c.Peso);
  b[2] = f(c.XDestro);
  b[3] = f(c.EDestro);
  // The resultants in the decimals of the forces beside them.
  b[17] = f(std::hypot(static_cast<double>(c.EDestro), static_cast<double>(c.XDestro)));
  b[4] = f(c.XSinistro);
  b[5] = f(c.ESinistro);
  // The length of the vector of the two left-hand forces: 3 and 4 give 5.
  b[16] = f(std::hypot(static_cast<double>(c.ESinistro), static_cast<double>(c.XSinistro)));
  b[6] = f(c.ForzaNormale);
  b[7] = f(c.ForzaTangenziale);
  b[13] = f(c.TensioneNormale);
  b[14] = f(c.TensioneTangenziale);
  b[18] = f(c.ResistenzaTaglio);
  b[8] = f(c.PressioneNeutra);
  b[15] = f(c.Sovrapressione);
  b[12] = FormatoNumero(s.Fs, "#0.##0", sep);
  // Under the other methods boxes 9 and 10 stay without a value.
  if (metodo == kMetodoDEM) {
    b[9] = FormatoNumero(c.UDem, "#0.0###", sep);
    b[10] = FormatoNumero(c.VDem, "#0.0###", sep);
  }
  if (metodo == kMetodoZengLiang) {
    // Must follow the general fill above, which would otherwise write the stored forces over these
    // zeros.
    b[3] = "0";
    b[5] = "0";
  }
  return r;
}

LetturaPunto LeggiPunto(const DatiGraficoConci& g, const RecordSuperficie* s, int colonna,
                        int riga) {
  LetturaPunto l;
  // The column given has to be the abscissa column of a series; its value is read from the next
  // one.
  const std::optional<double> x = g.Griglia.Cella(riga, colonna);
  const std::optional<double> v = g.Griglia.Cella(riga, colonna + 1);
  if (!x || !v) return l;
  const float xs = static_cast<float>(*x);
  l.Didascalia = "x=" + TestoValore(xs, '.') +
                 " V = " + TestoValore(*v * static_cast<double>(g.Fattore), '.') + " " + g.Unita;
  if (s == nullptr) return l;
  for (int i = 1; i <= NumeroConciSuperficie(*s); ++i) {
    // The loop does not stop at the first match but keeps the last. With mid-points 1, 3 and 5 an
    // abscissa of 3 gives slice 2; the margin of 0.001 lets a point picked on the mid-point itself
    // count.
    if (s->Conci[static_cast<std::size_t>(i)].XMezzeria < xs + 0.001f) l.Concio = i;
  }
  return l;
}

int ConcioSuccessivo(int& corrente, int numeroConci) {
  ++corrente;
  // Past the last slice it wraps: 5 of 5 steps to 6 and becomes 1. With no slices the result is
  // still 1, which ValoriConcio answers with nothing.
  if (corrente > numeroConci || corrente <= 0) corrente = 1;
  return corrente;
}

int ConcioPrecedente(int& corrente, int numeroConci) {
  // From a typed position beyond the table previous goes back to slice 1.
  --corrente;
  // Previous does not wrap to the last slice: 1 steps to 0 and returns to 1, while 5 of 5 goes to
  // 4.
  if (corrente <= 0 || corrente >= numeroConci) corrente = 1;
  return corrente;
}

std::optional<int> ConcioDigitato(const std::string& testo) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double v = std::nearbyint(ValoreNumerico(testo));
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
    return std::nullopt;
  return static_cast<int>(v);
}

std::string VoceSuperficie(int i, float fs) {
  return TestoLingua(531, "Superficie") + "..." + std::to_string(i) + "  " +
         FormatoNumero(fs, "#0.##0", '.');
}

}  // namespace vardo
