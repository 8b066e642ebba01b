/*
 * Converts the project's two load lists to tables of text and back, and removes rows from such a
 * table. Lists and tables share one numbering: element 0 and row 0 hold no load, and load i sits
 * in row i. A fill writes that number in column 1, and RigheCarichi later uses it to decide how
 * far ApplicaPaginaCarichi reads. Apply builds both lists on the side and stores them together, so
 * an unchanged page leaves the project untouched.
 */
#include "editor/pagina_carichi.h"

#include <algorithm>
#include <cmath>

#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

std::string Intestazione(const std::string& lettere, std::string unita) {
  return lettere + "\r\n" + RacchiudiInParentesi(unita, "(");
}

// Two decimals, halves to even, as Apply will read them back.
std::string DueDecimali(float v, char separatore) {
  if (!std::isfinite(v)) return "0";
  // Widened to double before scaling: 0.125 gives 12.5, then 12, and shows as 0.12, while 0.375
  // gives 37.5, then 38, and shows as 0.38.
  const double r = std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;
  return TestoValore(r, separatore, 2);
}

// A value beyond a Single's range counts as 0, since it cannot be stored as a finite float.
float Singolo(const std::string& testo) {
  const double v = ValoreNumerico(testo);
  return std::isfinite(v) && std::fabs(v) <= 3.4e38 ? static_cast<float>(v) : 0.0f;
}

// A position outside the table reads as an empty text, so callers may step past the last row or
// the end of a short one. The static string keeps the returned reference valid.
const std::string& Cella(const TestiGriglia& g, std::size_t r, std::size_t c) {
  static const std::string vuota;
  return r < g.size() && c < g[r].size() ? g[r][c] : vuota;
}

bool Vuota(const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; }

// Steps 1 to 4 of a fill: blank, grow, headings.
void Prepara(TestiGriglia& g, long n, int colonne, const std::vector<std::string>& titoli) {
  if (g.empty()) g = GrigliaVuota(kRigheCarichi, colonne);
  for (std::size_t r = 1; r < g.size(); ++r)
    for (std::size_t c = 1; c < g[r].size(); ++c) g[r][c].clear();
  // Row 0 is the heading, so 100 rows hold 99 loads and a count of 100 grows the table to 115.
  // Rows already present keep their width, so they must come in with at least colonne cells.
  if (n >= static_cast<long>(g.size()))
    g.resize(static_cast<std::size_t>(n + kRigheInPiu),
             std::vector<std::string>(static_cast<std::size_t>(colonne)));
  g[0].assign(static_cast<std::size_t>(colonne), std::string());
  for (std::size_t c = 0; c < titoli.size() && c + 1 < g[0].size(); ++c) g[0][c + 1] = titoli[c];
}

}  // namespace

TestiGriglia GrigliaVuota(int righe, int colonne) {
  return TestiGriglia(static_cast<std::size_t>(std::max(righe, 1)),
                      std::vector<std::string>(static_cast<std::size_t>(std::max(colonne, 1))));
}

void RiempiGrigliaConcentrati(TestiGriglia& g, const Progetto& p, const EtichetteCarichi& u,
                              char separatore) {
  const long n = UBound(p.CarichiConcentrati);
  // The moment is converted by the analysis as force times length.
  std::string forza = u.Forze, lunghezza = u.Lunghezze;
  auto rifila = [](std::string t) {
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
  };
  Prepara(g, n, kColonneConcentrati,
          {"Nr", Intestazione("X", u.Lunghezze), Intestazione("Y", u.Lunghezze),
           Intestazione("Fx", u.Forze), Intestazione("Fy", u.Forze),
           Intestazione("M", rifila(forza) + "\u00b7" + rifila(lunghezza))});
  for (long i = 1; i <= n; ++i) {
    const RecordCaricoConcentrato& c = p.CarichiConcentrati[static_cast<std::size_t>(i)];
    std::vector<std::string>& r = g[static_cast<std::size_t>(i)];
    r[1] = std::to_string(i);
    r[2] = DueDecimali(c.Punto.X, separatore);
    r[3] = DueDecimali(c.Punto.Y, separatore);
    r[4] = TestoSingoloRegionale(c.Fx, separatore);
    r[5] = TestoSingoloRegionale(c.Fy, separatore);
    r[6] = TestoSingoloRegionale(c.M, separatore);
  }
}

void RiempiGrigliaDistribuiti(TestiGriglia& g, const Progetto& p, const EtichetteCarichi& u,
                              char separatore) {
  const long n = UBound(p.CarichiDistribuiti);
  Prepara(g, n, kColonneDistribuiti,
          {"Nr", Intestazione("X", u.Lunghezze), Intestazione("Y", u.Lunghezze),
           Intestazione("L.", u.Lunghezze), Intestazione("Q.", u.Pressioni)});
  for (long i = 1; i <= n; ++i) {
    const RecordCaricoDistribuito& d = p.CarichiDistribuiti[static_cast<std::size_t>(i)];
    std::vector<std::string>& r = g[static_cast<std::size_t>(i)];
    r[1] = std::to_string(i);
    r[2] = DueDecimali(d.Inizio.X, separatore);
    r[3] = DueDecimali(d.Inizio.Y, separatore);
    r[4] = TestoSingoloRegionale(d.L, separatore);
    r[5] = TestoSingoloRegionale(d.Q, separatore);
  }
}

int RigheCarichi(const TestiGriglia& g) {
  // Reading stops at the first gap: the numbers 1, 2, blank, 4 give 2, and the fourth row is not
  // taken as a load.
  for (std::size_t r = 1; r < g.size(); ++r)
    if (ValoreNumerico(Cella(g, r, 1)) == 0.0) return static_cast<int>(r) - 1;
  return g.empty() ? 0 : static_cast<int>(g.size()) - 1;
}

bool ApplicaPaginaCarichi(const TestiGriglia& concentrati, const TestiGriglia& distribuiti,
                          Progetto& p) {
  std::vector<RecordCaricoConcentrato> c(1);
  const int nc = RigheCarichi(concentrati);
  for (int i = 1; i <= nc; ++i) {
    const auto r = static_cast<std::size_t>(i);
    RecordCaricoConcentrato k;
    k.Punto = {Singolo(Cella(concentrati, r, 2)), Singolo(Cella(concentrati, r, 3))};
    k.Fx = Singolo(Cella(concentrati, r, 4));
    k.Fy = Singolo(Cella(concentrati, r, 5));
    k.M = Singolo(Cella(concentrati, r, 6));
    c.push_back(k);
  }
  std::vector<RecordCaricoDistribuito> d(1);
  const int nd = RigheCarichi(distribuiti);
  for (int i = 1; i <= nd; ++i) {
    const auto r = static_cast<std::size_t>(i);
    RecordCaricoDistribuito k;
    k.Inizio = {Singolo(Cella(distribuiti, r, 2)), Singolo(Cella(distribuiti, r, 3))};
    k.L = Singolo(Cella(distribuiti, r, 4));
    k.Q = Singolo(Cella(distribuiti, r, 5));
    // The table has no column for the end point, so it is derived from the start and the length
    // before the record joins the list.
    PuntoLungoProfilo(p, k.Inizio.X, k.Inizio.Y, k.Fine.X, k.Fine.Y, k.L);
    d.push_back(k);
  }
  // Both lists have to match for the page to count as unchanged; otherwise both are replaced.
  if (c == p.CarichiConcentrati && d == p.CarichiDistribuiti) return false;
  p.CarichiConcentrati = std::move(c);
  p.CarichiDistribuiti = std::move(d);
  p.ProgettoModificato = kVero;
  return true;
}

void CancellaRigheCarichi(TestiGriglia& g, int r1, int c1, int r2, int c2, int riga, int colonna) {
  if (g.empty()) return;
  const int righe = static_cast<int>(g.size());
  // With c1 equal to c2 no row is removed: the current cell is cleared, unless it lies in the
  // heading row, in the fixed column or outside the table.
  if (std::max(c1, c2) <= std::min(c1, c2)) {
    if (riga >= 1 && riga < righe && colonna >= 1 &&
        colonna < static_cast<int>(g[static_cast<std::size_t>(riga)].size()))
      g[static_cast<std::size_t>(riga)][static_cast<std::size_t>(colonna)].clear();
    return;
  }
  const int primo = std::max(1, std::min(r1, r2));
  const int ultimoScelto = std::min(righe - 1, std::max(r1, r2));
  if (primo > ultimoScelto) return;
  int ultimo = righe - 1;
  // The rows that move end above the first blank number; those below it stay where they are.
  for (int r = 1; r < righe; ++r)
    if (Vuota(Cella(g, static_cast<std::size_t>(r), 1))) {
      ultimo = r - 1;
      break;
    }
  const int quante = ultimoScelto - primo + 1;
  // Going downwards, the source row has not been overwritten yet. With rows 1 to 5 numbered and
  // rows 2 to 3 selected, row 2 takes row 4, row 3 takes row 5, and rows 4 and 5 take rows 6 and
  // 7.
  for (int j = primo; j <= ultimo; ++j) {
    std::vector<std::string>& riga_j = g[static_cast<std::size_t>(j)];
    for (std::size_t c = 1; c < riga_j.size(); ++c)
      riga_j[c] = Cella(g, static_cast<std::size_t>(j) + quante, c);
  }
  for (int r = 1; r <= ultimo; ++r) {
    std::string& nr = g[static_cast<std::size_t>(r)][1];
    // A blank number that moved in stays blank, so RigheCarichi will stop there; in the example
    // above, rows 1 to 3 end up numbered.
    if (!Vuota(nr)) nr = std::to_string(r);
  }
}

std::string SuggerimentoDistribuiti(int colonna, const EtichetteCarichi& u) {
  std::string unita;
  switch (colonna) {
    case 4:
      unita = u.Lunghezze;
      return TestoLingua(779, "Lunghezza") + " " + RacchiudiInParentesi(unita, "(");
    case 5:
      unita = u.Pressioni;
      return TestoLingua(886, "") + " " + RacchiudiInParentesi(unita, "(");
    default:
      return {};
  }
}

}  // namespace vardo
