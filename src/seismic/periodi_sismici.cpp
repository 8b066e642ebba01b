/*
 * Works out the reference period of a structure and the return periods of the earthquakes to
 * check, sorts a ground acceleration into a zone and builds a web address for the site. The
 * functions share no state; the vr from CalcolaVitaRiferimento is the input of
 * CalcolaPeriodoRitorno.
 */
#include "seismic/periodi_sismici.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/numeri.h"
#include "model/record_sottosistemi.h"

namespace vardo {

double VitaNominaleTipo(int tipo) {
  switch (tipo) {
    case 1:
      return 10.0;
    case 2:
      return 50.0;
    case 3:
      return 100.0;
    default:
      return 0.0;
  }
}

VitaRiferimento CalcolaVitaRiferimento(int classe, double vn, int tipoCostruzione) {
  VitaRiferimento r;
  r.vn = vn;
  // NaN counts as negative here; a VN of exactly 0 is kept and leaves vr at 0.
  if (!(vn >= 0.0)) {
    r.vn = VitaNominaleTipo(tipoCostruzione);
    r.vnDelTipo = true;
  }
  static constexpr double cu[] = {0.7, 1.0, 1.5, 2.0};
  if (classe < 1 || classe > 4 || !(r.vn > 0.0)) return r;
  // Class 3 with 50 years gives 75; class 1 with 10 years gives 7, raised to 35.
  r.vr = std::max(r.vn * cu[classe - 1], 35.0);
  return r;
}

double CalcolaPeriodoRitorno(int statoLimite, double vr) {
  static constexpr double pvr[] = {0.81, 0.63, 0.10, 0.05};
  double tr = 30.0;
  if (statoLimite >= 1 && statoLimite <= 4) {
    // State 3 with 50 years: -50 / ln(0.9) = 474.6, rounded to 475 at the end.
    const double t = -vr / std::log(1.0 - pvr[statoLimite - 1]);
    if (std::isfinite(t)) tr = std::clamp(t, 30.0, 2475.0);
  }
  return std::nearbyint(tr);
}

int IndividuaZona(float x) {
  // Rounding first makes 0.246 count as 0.25, zone 1. The cast back to float matters, as the
  // double 0.15 is less than 0.15f.
  const float a = static_cast<float>(ArrotondaPari(static_cast<double>(x), 2));
  if (a >= 0.25f) return 1;
  if (a >= 0.15f && a < 0.25f) return 2;
  if (a >= 0.05f && a < 0.15f) return 3;
  if (a < 0.05f) return 4;
  return 0;
}

namespace {

// UTF-8 continuation bytes (10xxxxxx) are skipped, so an accented letter stored as two bytes
// counts once.
std::size_t Caratteri(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string CodificaValoreIndirizzo(const std::string& testo) {
  static constexpr char esa[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : testo) {
    // The 0x80 test keeps the bytes of accented letters encoded in any locale: à becomes %C3%A0.
    if ((std::isalnum(c) && c < 0x80) || c == '-' || c == '.' || c == '_' || c == '~')
      r += static_cast<char>(c);
    else {
      r += '%';
      r += esa[c >> 4];
      r += esa[c & 15];
    }
  }
  return r;
}

std::string IndirizzoPaginaParametriSismici(const std::string& host,
                                            const RecordParametriSismiciSito& s) {
  std::string domanda;
  // A description of five characters or more wins over the coordinates, which need both values
  // non-zero.
  if (Caratteri(s.DescrizioneSito) >= 5)
    domanda = "dest=" + CodificaValoreIndirizzo(s.DescrizioneSito);
  else if (s.LatitudineSito != 0.0 && s.LongitudineSito != 0.0)
    domanda = "latlng=" + CodificaValoreIndirizzo(TestoDoppio(s.LatitudineSito) + "|" +
                                                  TestoDoppio(s.LongitudineSito));
  std::string indirizzo = host + "/qulden/parametri_sismici.aspx";
  if (domanda.size() >= 5) indirizzo += "?" + domanda + "&zoom=12";
  return indirizzo;
}

}  // namespace vardo
