/*
 * Edits section lines, water tables and origin surfaces directly in the project. Typed coordinates
 * gather in a pair of shared buffers with a vertex count; finishing a line or the ground profile
 * moves them into the section model. Rotated surface copies pass through the same buffers,
 * overwriting what they held. Vertex lists are used from index 1, so a list of n vertices has n +
 * 1 elements. Moving the whole section is left to a visitor that shifts each kind of position in
 * its own way.
 */
#include "editor/comandi_linee.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/dati_posizionati.h"
#include "model/geometria.h"
#include "model/gestione_modello.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/record_sottosistemi.h"

namespace vardo {
namespace {

// Both buffers get the same length, with slot 0 as a spare. Vertices that still fit are kept and
// new ones start at 0; the vertex count is left to the caller.
void DimensionaBuffer(Progetto& p, int n) {
  p.VerticiLineaX.resize(static_cast<std::size_t>(n) + 1, 0.0f);
  p.VerticiLineaY.resize(static_cast<std::size_t>(n) + 1, 0.0f);
}

void SvuotaBuffer(Progetto& p) {
  DimensionaBuffer(p, 0);
  p.NumeroVerticiLinea = 0;
}

std::string Maiuscolo(std::string s) {
  const auto primo = s.find_first_not_of(" \t");
  const auto ultimo = s.find_last_not_of(" \t");
  s = primo == std::string::npos ? std::string() : s.substr(primo, ultimo - primo + 1);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Every position moves by (dx, dy); side-signed values keep their sign.
class Traslazione : public OperazionePosizione {
 public:
  Traslazione(float dx, float dy) : dx_(dx), dy_(dy) {}
  void Punto(float& x, float& y) override {
    x += dx_;
    y += dy_;
  }
  void Punto(double& x, double& y) override {
    x += dx_;
    y += dy_;
  }
  void Linea(std::vector<RecordVertice>& v) override {
    // Element 0 is the unused slot and does not move.
    for (std::size_t i = 1; i < v.size(); ++i) Punto(v[i].X, v[i].Y);
  }
  void IntervalloX(float& a, float& b) override {
    a += dx_;
    b += dx_;
  }
  void Quota(float& y) override { y += dy_; }
  // The third argument is ignored: a shift changes a box's position and nothing else.
  void Riquadro(double& x, double& y, double) override { Punto(x, y); }
  void Riquadro(float& x, float& y, float) override { Punto(x, y); }
  void Verso(float&) override {}
  void Immagine(PuntoDoppio& a) override { Punto(a.X, a.Y); }

 private:
  float dx_, dy_;
};

}  // namespace

bool ModificaCellaCoordinate(Progetto& p, int r, int c,
                             const std::function<std::string(int riga)>& numeroRiga, int righe,
                             const std::string& testoX, const std::string& testoY,
                             const std::string& tipo) {
  const std::string k = Maiuscolo(tipo);
  const float x = static_cast<float>(ValoreNumerico(testoX));
  const float y = static_cast<float>(ValoreNumerico(testoY));
  if (c == 1) {
    // Numbers reading 1, 2, 0 stop at row 3 and leave two vertices. If no row reads 0, the line
    // keeps its length.
    for (int riga = 1; riga < righe; ++riga) {
      if (NumeroConPunto(numeroRiga(riga)) == 0.0) {
        // The limit keeps the count within its 16-bit field.
        const int n = std::min(riga - 1, 32767);
        DimensionaBuffer(p, n);
        p.NumeroVerticiLinea = static_cast<int16_t>(n);
        return false;
      }
    }
    return false;
  }
  if (k == "VERTICE" && r >= 1 && r <= UBound(p.VerticiLineaX) && r <= UBound(p.VerticiLineaY)) {
    p.VerticiLineaX[static_cast<std::size_t>(r)] = x;
    p.VerticiLineaY[static_cast<std::size_t>(r)] = y;
  }
  // The count is taken again from the buffer even when no vertex was written, so the two agree
  // after such an edit.
  p.NumeroVerticiLinea = static_cast<int16_t>(std::max<long>(0, UBound(p.VerticiLineaX)));
  return true;
}

void ScriviProfiloDaBuffer(Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  // The smallest of the count and the two buffer bounds is used, so the copy below cannot read
  // past either buffer.
  const int n = std::max<int>(
      0, static_cast<int>(std::min<long>(
             p.NumeroVerticiLinea, std::min(UBound(p.VerticiLineaX), UBound(p.VerticiLineaY)))));
  if (m.LineeSezione.empty()) m.LineeSezione.resize(1);
  m.ProfiloTerreno.assign(static_cast<std::size_t>(n) + 1, RecordVertice{});
  RecordLineaSezione& linea = m.LineeSezione[0];
  linea.Vertici.resize(static_cast<std::size_t>(n) + 1);
  linea.NumeroVertici = static_cast<int16_t>(n);
  for (int i = 1; i <= n; ++i) {
    const float x = p.VerticiLineaX[static_cast<std::size_t>(i)];
    const float y = p.VerticiLineaY[static_cast<std::size_t>(i)];
    m.ProfiloTerreno[static_cast<std::size_t>(i)].X = x;
    m.ProfiloTerreno[static_cast<std::size_t>(i)].Y = y;
    linea.Vertici[static_cast<std::size_t>(i)].X = x;
    linea.Vertici[static_cast<std::size_t>(i)].Y = y;
  }
  SvuotaBuffer(p);
}

// A refused single vertex stays in the buffers so that input can go on; a missing ground profile
// empties them, as there is nothing to complete the line against.
bool FineLineaStrato(Progetto& p, int16_t k, bool inserimento) {
  auto& linee = p.ModelloSezione.LineeSezione;
  if (inserimento) {
    if (linee.empty() || UBound(linee[0].Vertici) < 1) {
      MostraMessaggio(TestoLingua(807, ""));
      SvuotaBuffer(p);
      return false;
    }
    if (p.NumeroVerticiLinea == 1) {
      MostraMessaggio(TestoLingua(808, ""));
      return false;
    }
    // Noted before the insertion, which can shorten the line: afterwards a count of 0 could mean
    // either an intentionally empty line or one cut away.
    const bool conVertici = p.NumeroVerticiLinea > 0;
    InserisciLineaStrato(p, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea, k, 0);
    // The cut past the end of the line above can leave a single vertex: no line to store.
    if (conVertici && p.NumeroVerticiLinea < 2) {
      MostraMessaggio(TestoLingua(808, ""));
      return false;
    }
  }
  // Index 0 is the ground profile, so it is refused here along with indexes past the list.
  if (k <= 0 || k > UBound(linee)) return false;
  MemorizzaLinea(p, k);
  return true;
}

// Scans the longest decimal number at the start of the text and converts just that part, so forms
// strtod would also accept, such as hexadecimal or "inf", are not read as such. "-2.5e3m" gives
// -2500.
double NumeroConPunto(const std::string& testo) {
  std::size_t i = 0;
  while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
  std::size_t j = i;
  if (j < testo.size() && (testo[j] == '+' || testo[j] == '-')) ++j;
  bool cifre = false;
  while (j < testo.size() && std::isdigit(static_cast<unsigned char>(testo[j]))) ++j, cifre = true;
  if (j < testo.size() && testo[j] == '.') {
    ++j;
    while (j < testo.size() && std::isdigit(static_cast<unsigned char>(testo[j])))
      ++j, cifre = true;
  }
  // A lone sign or point has no digit and counts as 0.
  if (!cifre) return 0.0;
  std::size_t e = j;
  if (e < testo.size() && (testo[e] == 'e' || testo[e] == 'E')) {
    std::size_t f = e + 1;
    if (f < testo.size() && (testo[f] == '+' || testo[f] == '-')) ++f;
    // The exponent is taken only when a digit follows it: "4e" reads as 4.
    if (f < testo.size() && std::isdigit(static_cast<unsigned char>(testo[f]))) {
      while (f < testo.size() && std::isdigit(static_cast<unsigned char>(testo[f]))) ++f;
      j = f;
    }
  }
  const std::string numero = testo.substr(i, j - i);
  const double v = std::strtod(numero.c_str(), nullptr);
  // A number too large for a double, such as 1e999, becomes infinite in strtod and is returned as
  // 0.
  return std::isfinite(v) ? v : 0.0;
}

void TraslaSezione(Progetto& p, float dx, float dy) {
  Traslazione t(dx, dy);
  PercorriDatiPosizionati(p, t);
}

void RifiutaConteggio(long massimo) {
  std::string t = TestoLingua(94600, "Il numero deve essere compreso tra 0 e <>.");
  // The marker "<>" in the translated text gives way to the limit; a text without it is shown
  // unchanged.
  if (const auto pos = t.find("<>"); pos != std::string::npos)
    t.replace(pos, 2, std::to_string(massimo));
  MostraMessaggio(t, kNomeApplicazione, TipoMessaggio::Informazione);
}

std::optional<long> ConteggioImmesso(double valore) {
  // The bound of 1e9 keeps the cast valid where long has 32 bits. Negative counts pass, so the
  // caller still has to check its own range.
  if (!std::isfinite(valore) || std::fabs(valore) > 1e9) return std::nullopt;
  return static_cast<long>(std::nearbyint(valore));
}

bool FaldaAlPianoCampagna(Progetto& p) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (linee.empty()) return false;
  const RecordLineaSezione& profilo = linee[0];
  const long n = VerticiUsati(profilo);
  RecordFalda* f = p.FaldaAttiva >= 1 ? Elemento(p.Falde, p.FaldaAttiva) : nullptr;
  // Both conditions are checked before the table is touched, so a refusal leaves it whole.
  if (n < 1 || !f) return false;
  f->NumeroVertici = static_cast<int16_t>(n);
  Redim(f->Vertici, n);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    f->Vertici[i].X = profilo.Vertici[i].X;
    f->Vertici[i].Y = static_cast<float>(static_cast<double>(profilo.Vertici[i].Y) - 0.01);
  }
  return true;
}

bool FaldeAbbassate(Progetto& p, long m, float d) {
  // Written as a negation so that a NaN distance is refused too.
  if (UBound(p.Falde) < 1 || m <= 1 || !(d > 0.0f)) return false;
  // A copy, not a reference: resizing the list may move its elements. The list also shrinks here
  // when it held more than m tables.
  const RecordFalda prima = p.Falde[1];
  const long v = std::max(0L, UBound(prima.Vertici));
  RedimPreserve(p.Falde, m);
  for (long k = 2; k <= m; ++k) {
    RecordFalda& f = p.Falde[static_cast<std::size_t>(k)];
    f = RecordFalda{};
    f.NumeroVertici = static_cast<int16_t>(v);
    Redim(f.Vertici, v);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(v); ++j) {
      f.Vertici[j].X = prima.Vertici[j].X;
      // The drop is measured from table 1 and not from the table before, so rounding does not
      // build up. With d = 0.5, table 3 lies 1.0 lower.
      f.Vertici[j].Y = prima.Vertici[j].Y - static_cast<float>(k - 1) * d;
    }
  }
  p.FaldaAttiva = 1;
  return true;
}

long CopieRuotateSuperficie(Progetto& p, long o, long m, int16_t s, long v) {
  auto& superfici = p.ModelloSezione.SuperficiQualsiasi;
  const long n = std::max(0L, UBound(superfici));
  // The total must stay within 16 bits because new surfaces are stored under an int16_t index. The
  // checks on o, m and v all precede the first change to the list.
  if (o < 1 || o > n || m < 1 || n + m > kMassimoLinee) return 0;
  // The source is copied because enlarging the list below may move it.
  const RecordSuperficieQualsiasi origine = superfici[static_cast<std::size_t>(o)];
  const long vertici = std::max(0L, UBound(origine.Vertici));
  if (v < 1 || v > vertici) return 0;
  std::vector<RecordVerticeOggetto> punti(static_cast<std::size_t>(vertici) + 1);
  for (std::size_t i = 1; i < punti.size(); ++i) {
    punti[i].x = origine.Vertici[i].X;
    punti[i].y = origine.Vertici[i].Y;
  }
  RedimPreserve(superfici, n + m);
  const ScalaColoriFs& scala = ScalaColori();
  for (long k = 1; k <= m; ++k) {
    // The turns add up: each copy starts from the one before it.
    RuotaPoligono(punti, static_cast<int16_t>(v), static_cast<int16_t>(-s));
    p.VerticiLineaX.assign(punti.size(), 0.0f);
    p.VerticiLineaY.assign(punti.size(), 0.0f);
    for (std::size_t i = 1; i < punti.size(); ++i) {
      p.VerticiLineaX[i] = static_cast<float>(punti[i].x);
      p.VerticiLineaY[i] = static_cast<float>(punti[i].y);
    }
    p.NumeroVerticiLinea = static_cast<int16_t>(vertici);
    const auto indice = static_cast<int16_t>(n + k);
    MemorizzaSuperficieAdattata(p, indice, p.ModelloSezione.ProfiloTerreno, p.VerticiLineaX,
                                p.VerticiLineaY, p.NumeroVerticiLinea);
    // Copy 1 takes entry 0 of the scale; copies beyond its end share the last colour.
    const auto c =
        static_cast<std::size_t>(std::clamp<long>(k - 1, 0, static_cast<long>(scala.size()) - 1));
    superfici[static_cast<std::size_t>(indice)].Colore = scala[c];
  }
  return m;
}

}  // namespace vardo
