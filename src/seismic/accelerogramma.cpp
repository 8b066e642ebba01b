#include "seismic/accelerogramma.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "model/codifica.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/numeri.h"
#include "model/record_sottosistemi.h"

// The measures follow a fixed order of float and double steps, compared as floats: the
// build uses no fast-math option, which would let the compiler reorder them.

namespace vardo {
namespace {

// The samples the arrays really hold, whatever the count says.
int Campioni(const RecordDatiAccelerogramma& r) {
  const int disponibili =
      static_cast<int>(std::min(r.TempiCampioni.size(), r.AccelerazioniCampioni.size())) - 1;
  return std::max(0, std::min<int>(r.NumeroCampioni, disponibili));
}

// The trapezoid of a^2 over interval i, in double, as a float.
float TrattoArias(const std::vector<float>& t, const std::vector<float>& q, int i) {
  const double dt = static_cast<double>(t[i + 1]) - t[i];
  return static_cast<float>(dt * (static_cast<double>(q[i]) + q[i + 1]) / 2.0);
}

std::vector<float> Quadrati(const RecordDatiAccelerogramma& r, int n) {
  std::vector<float> q(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int i = 1; i <= n; ++i) q[i] = r.AccelerazioniCampioni[i] * r.AccelerazioniCampioni[i];
  return q;
}

constexpr double kFattoreArias = kPi / (2.0 * kGAccelerogramma);

std::string Rifilato(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void CalcolaIntensitaArias(const RecordDatiAccelerogramma& r, float& ia, int16_t& errore) {
  errore = 1;
  const int n = Campioni(r);
  const std::vector<float> q = Quadrati(r, n);
  float s = 0.0f;
  for (int i = 1; i < n; ++i)
    if (r.TempiCampioni[i + 1] - r.TempiCampioni[i] != 0.0f)
      s += TrattoArias(r.TempiCampioni, q, i);
  ia = static_cast<float>(s * kFattoreArias);
  errore = 0;
}

void CalcolaIntensitaIncroci(const RecordDatiAccelerogramma& r, float& nu0, int16_t& errore) {
  errore = 1;
  const int n = Campioni(r);
  if (n < 1) return;
  const std::vector<float>& t = r.TempiCampioni;
  const std::vector<float>& a = r.AccelerazioniCampioni;
  const float d = t[n] - t[1];
  if (!(d > 0.0f)) return;
  // A crossing is a change of sign. A sample that is exactly 0 sits on the axis: it takes the
  // side of the next sample off the axis, so a record sampled through its zeros counts each
  // crossing once, as the same record shifted by half a step does.
  int16_t conteggio = 0;
  int segnoPrecedente = 0;
  for (int i = 1; i <= n; ++i) {
    const int segno = a[i] > 0.0f ? 1 : (a[i] < 0.0f ? -1 : 0);
    if (segno == 0) continue;
    if (segnoPrecedente != 0 && segno != segnoPrecedente && conteggio < INT16_MAX) ++conteggio;
    segnoPrecedente = segno;
  }
  nu0 = static_cast<float>(conteggio) / d;
  errore = 0;
}

void CalcolaDurataTrifunac(const RecordDatiAccelerogramma& r, float ia, float& td, float& t5,
                           float& t95, int16_t& errore) {
  errore = 1;
  const int n = Campioni(r);
  const std::vector<float> q = Quadrati(r, n);
  const float soglia5 = 0.05f * ia, soglia95 = 0.95f * ia;
  t5 = -1.0f;
  t95 = -1.0f;
  float somma = 0.0f;
  for (int i = 1; i < n; ++i) {
    if (r.TempiCampioni[i + 1] - r.TempiCampioni[i] == 0.0f) continue;
    somma +=
        static_cast<float>(static_cast<double>(TrattoArias(r.TempiCampioni, q, i)) * kFattoreArias);
    if (t5 == -1.0f && somma >= soglia5) t5 = r.TempiCampioni[i];
    if (t95 == -1.0f && somma >= soglia95) t95 = r.TempiCampioni[i];
  }
  if (n < 2) {
    // No interval: no intensity and no duration.
    t5 = t95 = 0.0f;
  } else if (t5 == -1.0f || t95 == -1.0f) {
    return;  // the record never reaches the intensity asked for: no duration
  }
  td = t95 - t5;
  errore = 0;
}

std::vector<float> IntegraleCumulato(const std::vector<float>& y, const std::vector<float>& x,
                                     float inizio) {
  const std::size_t u = y.empty() ? 0 : y.size() - 1;
  std::vector<float> v(u + 1, 0.0f);
  if (u >= 1) v[1] = inizio;
  for (std::size_t i = 1; i < u && i + 1 < x.size(); ++i) {
    const float m = static_cast<float>((static_cast<double>(y[i]) + y[i + 1]) / 2.0);
    const float d = static_cast<float>(static_cast<double>(x[i + 1]) - x[i]);
    v[i + 1] = v[i] + m * d;
  }
  return v;
}

float MassimoAssolutoArrotondato(const std::vector<float>& v) {
  float m = v.size() > 1 ? std::fabs(v[1]) : 0.0f;
  for (std::size_t i = 2; i < v.size(); ++i) m = std::max(m, std::fabs(v[i]));
  return static_cast<float>(ArrotondaPari(m, 3));
}

std::string SeparatoreDaTesto(const std::string& testo) {
  std::string m = testo;
  for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (m == "SPAZIO" || m == "SPACE") return " ";
  if (m == "TAB") return "\t";
  return testo;
}

const std::vector<std::string>& VociSeparatori() {
  static const std::vector<std::string> v = {"Space", ";", "|", "Tab", ","};
  return v;
}

LetturaAccelerogramma LeggiAccelerogramma(const std::string& percorso,
                                          const std::string& separatore, float& ft, float& fa) {
  if (!(ft > 0.0f)) ft = 1.0f;
  if (!(fa > 0.0f)) fa = 1.0f;
  LetturaAccelerogramma l;
  std::ifstream file(percorso, std::ios::binary);
  if (!file) {
    l.fine = FineLettura::ErroreFile;
    return l;
  }
  const std::string byte{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) l.fine = FineLettura::ErroreFile;
  if (separatore.empty()) return l;
  std::size_t inizio = 0;
  while (inizio < byte.size()) {
    // Lines end in CR LF, LF or CR.
    std::size_t fine = byte.find_first_of("\r\n", inizio);
    if (fine == std::string::npos) fine = byte.size();
    const std::string riga =
        Rifilato(DaCp1252(std::string_view(byte).substr(inizio, fine - inizio)));
    inizio =
        fine + (fine + 1 < byte.size() && byte[fine] == '\r' && byte[fine + 1] == '\n' ? 2 : 1);
    const auto s = riga.find(separatore);
    if (s == std::string::npos) continue;
    if (l.Campioni() >= kMassimoCampioni) {
      l.fine = FineLettura::Limite;
      break;
    }
    std::string coda = riga.substr(s + separatore.size());
    coda.erase(0, coda.find_first_not_of(' ') == std::string::npos ? coda.size()
                                                                   : coda.find_first_not_of(' '));
    const double t = static_cast<double>(ft) * ValoreNumerico(riga.substr(0, s));
    const double a = static_cast<double>(fa) * ValoreNumerico(coda);
    if (!(std::fabs(t) <= FLT_MAX) || !(std::fabs(a) <= FLT_MAX)) {
      l.fine = FineLettura::NumeroFuoriScala;
      break;
    }
    l.tempi.push_back(static_cast<float>(t));
    l.accelerazioni.push_back(static_cast<float>(a));
    l.errore = 0;
  }
  return l;
}

}  // namespace vardo
