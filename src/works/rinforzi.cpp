/*
 * Moves the reinforcement list between the project and grid rows, and extends it up the slope.
 * Load_Elementi writes the project's elements as text; Save_Elementi reads the rows that
 * FineElementi counts and swaps in a new list, snapping to the profile if asked. Distribuisci
 * changes the project's list directly, so a grid filled earlier does not hold its additions until
 * Load_Elementi runs again. Both get their points by scanning the profile that ProfiloRinforzi
 * copies. Elements and vertices count from 1, and entry 0 is only a filler.
 */
#include "works/rinforzi.h"

#include <algorithm>
#include <cmath>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/numeri.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

// kN to tonnes-force.
constexpr double kKnInTonnellate = 0.10197;
constexpr int kColoriScala = 22;

std::string Rifilato(const std::string& s) {
  const auto inizio = s.find_first_not_of(" \t");
  if (inizio == std::string::npos) return {};
  const auto fine = s.find_last_not_of(" \t");
  return s.substr(inizio, fine - inizio + 1);
}

std::string Numero(double v, char separatore) {
  return TestoSingoloRegionale(static_cast<float>(v), separatore);
}

std::string Arrotondato2(double v, char separatore) {
  return Numero(std::round(v * 100.0) / 100.0, separatore);
}

// A whole number read with a decimal point only, kept within the 16-bit range.
int16_t Intero16(const std::string& testo) {
  // ValoreIniziale takes the number a text starts with, so a state cell beginning "1-" gives 1.
  // NaN and infinity become 0, and the clamp precedes the cast because converting an out-of-range
  // value is undefined.
  const double v = std::nearbyint(ValoreIniziale(testo));
  if (!std::isfinite(v)) return 0;
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

float Misura(const std::string& testo) { return static_cast<float>(ValoreNumerico(testo)); }

}  // namespace

std::vector<RecordVertice> ProfiloRinforzi(const Progetto& p) {
  if (p.ModelloSezione.LineeSezione.empty()) return {};
  const RecordLineaSezione& linea = p.ModelloSezione.LineeSezione[0];
  // The stored count is capped at the last vertex present. The copy below includes entry 0, so
  // vertex numbers stay the same as in the project.
  const long m = std::min<long>(linea.NumeroVertici, UBound(linea.Vertici));
  if (m < 1) return {};
  return std::vector<RecordVertice>(linea.Vertici.begin(), linea.Vertici.begin() + m + 1);
}

std::optional<PuntoProfilo> IntersezioneProfilo(const std::vector<RecordVertice>& profilo,
                                                float x) {
  for (std::size_t i = 1; i + 1 < profilo.size(); ++i) {
    const RecordVertice& a = profilo[i];
    const RecordVertice& b = profilo[i + 1];
    // Skipping vertical segments also keeps the division below from being by zero.
    if (a.X == b.X) continue;
    if (x < std::min(a.X, b.X) || x > std::max(a.X, b.X)) continue;
    // On a segment from (0, 0) to (10, 5), x = 4 gives t = 0.4 and y = 2.
    const double t = (static_cast<double>(x) - a.X) / (static_cast<double>(b.X) - a.X);
    PuntoProfilo r;
    r.x = x;
    r.y = static_cast<float>(a.Y + t * (static_cast<double>(b.Y) - a.Y));
    r.segmento = static_cast<int16_t>(std::min<std::size_t>(i, INT16_MAX));
    r.direzione = static_cast<float>(AngoloGradi(a.X, a.Y, b.X, b.Y));
    return r;
  }
  return std::nullopt;
}

std::optional<PuntoProfilo> IntersezioneProfiloOrizzontale(
    const std::vector<RecordVertice>& profilo, float h) {
  for (std::size_t i = 1; i + 1 < profilo.size(); ++i) {
    const RecordVertice& a = profilo[i];
    const RecordVertice& b = profilo[i + 1];
    if (a.Y == b.Y) continue;
    if (h < std::min(a.Y, b.Y) || h > std::max(a.Y, b.Y)) continue;
    // From (10, 0) to (20, 10), h = 3 gives t = 0.3 and x = 13. If the profile crosses h more than
    // once, the earliest segment decides.
    const double t = (static_cast<double>(h) - a.Y) / (static_cast<double>(b.Y) - a.Y);
    PuntoProfilo r;
    r.x = static_cast<float>(a.X + t * (static_cast<double>(b.X) - a.X));
    r.y = h;
    r.segmento = static_cast<int16_t>(std::min<std::size_t>(i, INT16_MAX));
    r.direzione = static_cast<float>(AngoloGradi(a.X, a.Y, b.X, b.Y));
    return r;
  }
  return std::nullopt;
}

void Load_Elementi(const Progetto& p, GrigliaRinforzi& g, const TestiAttivazione& testi,
                   char separatore) {
  const long n = std::min<long>(UBound(p.ElementiRinforzo), static_cast<long>(g.size()) - 1);
  for (long i = 1; i <= n; ++i) {
    const RecordElementoRinforzo& e = p.ElementiRinforzo[static_cast<std::size_t>(i)];
    RigaRinforzo& riga = g[static_cast<std::size_t>(i)];
    auto& c = riga.Testi;
    // The row number comes from the position in the list, not from e.Numero.
    c[kRinNumero] = std::to_string(i);
    c[kRinProdotto] = e.Descrizione;
    c[kRinDescrizione] = e.Descrizione;
    c[kRinX] = Numero(e.X, separatore);
    c[kRinY] = Numero(e.Y, separatore);
    c[kRinLunghezza] = Numero(e.Lunghezza, separatore);
    c[kRinFacciata] = Numero(e.LunghezzaFacciata, separatore);
    c[kRinRipiegatura] = Numero(e.LunghezzaRipiegatura, separatore);
    c[kRinInclinazione] = Numero(e.Inclinazione, separatore);
    c[kRinTallow] = Numero(e.Tallow, separatore);
    c[kRinAttrito] = Numero(e.AttritoTerrenoRinforzo, separatore);
    c[kRinPullout] = Numero(e.CoefficientePullout, separatore);
    // Any other state value leaves the cell's old text in place.
    if (e.Attivato == 0)
      c[kRinAttivato] = "0-" + testi.disattivato;
    else if (e.Attivato == 1)
      c[kRinAttivato] = "1-" + testi.attivato;
    riga.Colore = e.Colore;
  }
}

int FineElementi(const GrigliaRinforzi& g) {
  int n = 0;
  // The count stops at the first gap: numbers 1, 2, blank, 4 give 2, and Save_Elementi then drops
  // row 4.
  while (n + 1 < static_cast<int>(g.size()) && n < kRigheRinforzi &&
         ValoreIniziale(g[static_cast<std::size_t>(n) + 1].Testi[kRinNumero]) != 0.0)
    ++n;
  return n;
}

std::vector<int> Save_Elementi(const GrigliaRinforzi& g, Progetto& p, int16_t aggancia,
                               const ScalaColoriFs& scala) {
  const int n = FineElementi(g);
  const std::vector<RecordVertice> profilo = ProfiloRinforzi(p);
  // The list is built apart and replaces the project's only at the end. Fields the grid has no
  // cell for, such as SegmentoProfilo, start from their default and are set only by a snap.
  std::vector<RecordElementoRinforzo> elementi(static_cast<std::size_t>(n) + 1);
  std::vector<int> nonAgganciati;
  for (int j = 1; j <= n; ++j) {
    const auto& c = g[static_cast<std::size_t>(j)].Testi;
    RecordElementoRinforzo& e = elementi[static_cast<std::size_t>(j)];
    e.Numero = Intero16(c[kRinNumero]);
    e.Descrizione = Rifilato(c[kRinDescrizione]);
    e.X = Misura(c[kRinX]);
    e.Y = Misura(c[kRinY]);
    e.Inclinazione = Misura(c[kRinInclinazione]);
    if (aggancia == 1) {
      if (const auto punto = IntersezioneProfilo(profilo, e.X)) {
        e.X = punto->x;
        e.Y = punto->y;
        e.Inclinazione = punto->direzione;
        e.AngoloProfilo = punto->direzione;
        e.SegmentoProfilo = punto->segmento;
      } else {
        nonAgganciati.push_back(j);
      }
    }
    e.Lunghezza = Misura(c[kRinLunghezza]);
    e.LunghezzaFacciata = Misura(c[kRinFacciata]);
    e.LunghezzaRipiegatura = Misura(c[kRinRipiegatura]);
    e.Tallow = Misura(c[kRinTallow]);
    e.AttritoTerrenoRinforzo = Misura(c[kRinAttrito]);
    e.CoefficientePullout = Misura(c[kRinPullout]);
    e.Attivato = Intero16(c[kRinAttivato]);
    const int32_t colore = g[static_cast<std::size_t>(j)].Colore;
    // Row 22 takes entry 22 and row 23 starts again at entry 1.
    e.Colore = colore != 0 ? colore : scala[static_cast<std::size_t>((j - 1) % kColoriScala + 1)];
  }
  p.ElementiRinforzo = std::move(elementi);
  return nonAgganciati;
}

void RiempiProdotto(RigaRinforzo& riga, int r, const ReinforcementProduct& prodotto,
                    float fattoreLunghezze, float fattoreForze, const TestiAttivazione& testi,
                    char separatore) {
  auto& c = riga.Testi;
  // A factor not above 0 is replaced by 1, so the divisions below never divide by zero.
  const double fl = fattoreLunghezze > 0.0f ? fattoreLunghezze : 1.0;
  const double ff = fattoreForze > 0.0f ? fattoreForze : 1.0;
  c[kRinNumero] = std::to_string(r);
  c[kRinDescrizione] = prodotto.Descrizione;
  c[kRinLunghezza] = Numero(prodotto.Lunghezza / fl, separatore);
  c[kRinFacciata] = Numero(prodotto.Altezza / fl, separatore);
  c[kRinRipiegatura] = "1";
  // A strength of 100 kN/m with force factor 1 becomes 10.197 and is rounded to 10.2.
  c[kRinTallow] = Arrotondato2(prodotto.Resistenza[2] * kKnInTonnellate / ff, separatore);
  c[kRinAttrito] = "32";
  c[kRinPullout] = "1";
  c[kRinAttivato] = "1-" + testi.attivato;
  riga.Colore = prodotto.Colore[2];
}

void AssegnaCoordinateRiga(RigaRinforzo& riga, int r, float x, float y, char separatore) {
  riga.Testi[kRinNumero] = std::to_string(r);
  riga.Testi[kRinX] = Arrotondato2(x, separatore);
  riga.Testi[kRinY] = Arrotondato2(y, separatore);
}

EsitoDistribuzione Distribuisci(Progetto& p, int k) {
  EsitoDistribuzione esito;
  esito.chiesti = k;
  if (k <= 0) return esito;
  auto& elementi = p.ElementiRinforzo;
  if (elementi.empty()) elementi.resize(1);
  const int n = static_cast<int>(UBound(elementi));
  // With 97 elements and k = 5 there is room for 2, so at most 2 are added and limiteRighe is set.
  const int posto = std::max(kRigheRinforzi - n, 0);
  const int daAggiungere = std::min(k, posto);
  esito.limiteRighe = daAggiungere < k;
  const std::vector<RecordVertice> profilo = ProfiloRinforzi(p);
  for (int i = 0; i < daAggiungere; ++i) {
    // This has to be a copy, because push_back may move the list's storage. After the first pass
    // back() is the element just added, so the heights climb: Y = 2 with a facing of 0.5 gives
    // 2.5, then 3.
    RecordElementoRinforzo nuovo = elementi.back();
    const float h = nuovo.Y + nuovo.LunghezzaFacciata;
    const auto punto = IntersezioneProfiloOrizzontale(profilo, h);
    if (!punto) {
      esito.fuoriProfilo = true;
      break;
    }
    nuovo.X = punto->x;
    nuovo.Y = punto->y;
    elementi.push_back(nuovo);
    ++esito.aggiunti;
  }
  return esito;
}

std::string ElencoProdottiRinforzo(const std::vector<ReinforcementProduct>& archivio) {
  std::string elenco;
  // Entry 0 is skipped, so an archive holding nothing else gives an empty list.
  for (std::size_t i = 1; i < archivio.size(); ++i)
    elenco += "#" + std::to_string(archivio[i].Id) + ";" + archivio[i].Descrizione + "|";
  return elenco;
}

}  // namespace vardo
