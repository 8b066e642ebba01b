/*
 * Computes the pseudo-static seismic coefficients of a site from its soil and topographic
 * categories, the type of work and the limit-state inputs. CalcolaCoefficientiSismici warns of
 * categories without factors, finds amax and beta for elements 1 to 4, then branches: types 1 and
 * 2 use them directly, any other type takes the sheet-pile rule, which replaces beta. Results go
 * back into the same record, so its inputs must be filled in first. AzzeraParametriSismici returns
 * that record and the zone block to starting values.
 */
#include "seismic/coefficienti_sismici.h"

#include <algorithm>
#include <array>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {
namespace {

constexpr int kTestoCategoriaSuolo = 98800;
constexpr int kTestoCategoriaTopografica = 98801;

bool CategoriaAmplificata(const std::string& c) {
  return c == "A" || c == "B" || c == "C" || c == "D" || c == "E";
}

bool CategoriaTopograficaNota(const std::string& c) {
  return c == "T1" || c == "T2" || c == "T3" || c == "T4";
}

}  // namespace

double CoefficienteSs(const std::string& categoria, double ag, double f0) {
  // ag is in m/s², so that dividing by g leaves a pure number. With f0 = 2.5 and ag = 2.4515, x is
  // 0.625: B gives 1.40 - 0.25 = 1.15 and C gives 1.70 - 0.375 = 1.325.
  const double x = f0 * ag / kGCoefficienti;
  if (categoria == "A") return 1.0;
  if (categoria == "B") return std::clamp(1.40 - 0.40 * x, 1.00, 1.20);
  if (categoria == "C") return std::clamp(1.70 - 0.60 * x, 1.00, 1.50);
  if (categoria == "D") return std::clamp(2.40 - 1.50 * x, 0.90, 1.80);
  if (categoria == "E") return std::clamp(2.00 - 1.10 * x, 1.00, 1.60);
  return 0.0;
}

double CoefficienteSt(const std::string& categoria) {
  if (categoria == "T1") return 1.0;
  if (categoria == "T2" || categoria == "T3") return 1.2;
  if (categoria == "T4") return 1.4;
  return 0.0;
}

double CalcolaAmax(double ss, double st, double ag) { return ss * st * ag; }

double CoefficienteBeta(const std::string& categoria, int tipoOpera, double ag) {
  // The bands have their own g: ag = 1.9615 gives 0.19995 here and stays in banda 1, where 9.806
  // would give 0.20003 and move it to banda 2.
  const double a = ag / kGBande;
  const bool rocciaA = categoria == "A";
  int banda = 3;
  if (a <= 0.1)
    banda = 0;
  else if (a <= 0.2)
    banda = 1;
  else if (a <= 0.4)
    banda = 2;
  // Above 0.4 the tables have no row, so this return also keeps banda within their bounds.
  if (banda == 3) return 1.0;
  // Rows: the bands of a; columns: soil "A", any other category.
  static constexpr double pendii[3][2] = {{0.20, 0.20}, {0.27, 0.24}, {0.30, 0.28}};
  static constexpr double muri[3][2] = {{0.20, 0.18}, {0.29, 0.24}, {0.31, 0.31}};
  if (tipoOpera == 2) return pendii[banda][rocciaA ? 0 : 1];
  if (tipoOpera == 1) return muri[banda][rocciaA ? 0 : 1];
  return 1.0;
}

double AlfaParatia(const std::string& categoria, double h) {
  if (categoria == "B") return h <= 16.25 ? 1.0 : 1.0 - 0.6 / (50.0 - 16.25) * (h - 16.25);
  if (categoria == "C") {
    if (h <= 8.125) return 1.0;
    if (h >= 40.0) return 0.3;
    return 1.0 - 0.7 / (40.0 - 8.125) * (h - 8.125);
  }
  if (categoria == "D") {
    if (h <= 4.375) return 1.0;
    if (h >= 20.0) return 0.3;
    return 1.0 - 0.7 / (20.0 - 4.375) * (h - 4.375);
  }
  return 1.0;
}

double BetaParatia(double us) {
  static constexpr std::array<double, 7> x = {0, 0.01, 0.02, 0.04, 0.06, 0.16, 0.30};
  static constexpr std::array<double, 7> y = {1, 0.7, 0.6, 0.5, 0.425, 0.325, 0.2};
  // us = 0.05 lies between 0.04 and 0.06 and gives 0.5 - 0.075 / 0.02 * 0.01 = 0.4625. A value on
  // a node matches the earlier segment, with the same result as the next one.
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    if (x[i] <= us && us <= x[i + 1])
      return y[i] + (y[i + 1] - y[i]) / (x[i + 1] - x[i]) * (us - x[i]);
  // Outside 0 to 0.30 beta is 0, and the caller's minimum of 0.2 amax/g then decides kh.
  return 0.0;
}

void CalcolaCoefficientiSismici(RecordParametriSismiciSito& s) {
  const std::string& suolo = s.CategoriaSottosuolo;
  // The rules give such categories no amplification, so kh and kv come out zero: say so
  // rather than hand the analysis a silent zero.
  if (!CategoriaAmplificata(suolo))
    MostraMessaggio(TestoLingua(kTestoCategoriaSuolo,
                                "Categoria di sottosuolo non prevista dal calcolo semplificato "
                                "(S1 e S2 richiedono analisi specifiche): coefficienti nulli.") +
                        " \"" + suolo + "\"",
                    {}, TipoMessaggio::Avviso);
  if (!CategoriaTopograficaNota(s.CategoriaTopografica))
    MostraMessaggio(
        TestoLingua(
            kTestoCategoriaTopografica,
            "Categoria topografica non prevista dal calcolo semplificato: coefficienti nulli.") +
            " \"" + s.CategoriaTopografica + "\"",
        {}, TipoMessaggio::Avviso);

  const double st = CoefficienteSt(s.CategoriaTopografica);
  std::array<double, 5> amax{}, beta{};
  for (int i = 1; i <= 4; ++i) {
    const RecordStatoLimite& sl = s.StatiLimite[i];
    amax[i] = CalcolaAmax(CoefficienteSs(suolo, sl.StatiLimiteAg, sl.StatiLimiteF0), st,
                          sl.StatiLimiteAg);
    beta[i] = CoefficienteBeta(suolo, s.TipoOperaSismica, sl.StatiLimiteAg);
    // A wall that cannot move gets no reduction; slopes keep the table value even with the flag
    // set.
    if (s.MuroRigido == 1.0 && s.TipoOperaSismica == 1) beta[i] = 1.0;
  }

  double alfa = 0.0;
  std::array<double, 5> kh{};
  if (s.TipoOperaSismica == 1 || s.TipoOperaSismica == 2) {
    for (int i = 1; i <= 4; ++i) kh[i] = beta[i] * amax[i] / kGCoefficienti;
  } else {
    alfa = AlfaParatia(suolo, s.AltezzaParatia);
    const double b = BetaParatia(s.SpostamentoAmmissibile);
    // This only warns: the coefficients are still computed with the displacement as entered. For H
    // = 10 the limit is 0.05, so us = 0.06 warns.
    if (!(0.005 * s.AltezzaParatia >= s.SpostamentoAmmissibile))
      MostraMessaggio(kAvvisoSpostamento, {}, TipoMessaggio::Avviso);
    for (int i = 1; i <= 4; ++i) {
      beta[i] = b;
      // The product alfa * beta counts for at least 0.2. With amax/g = 0.25, a product of 0.3
      // gives kh = 0.075, while one of 0.13 is raised to 0.2 and gives 0.05.
      kh[i] = alfa * beta[i] > 0.2 ? alfa * beta[i] * amax[i] / kGCoefficienti
                                   : 0.2 * amax[i] / kGCoefficienti;
    }
  }

  // alfa is still 0 for walls and slopes, which overwrites the value of an earlier sheet-pile run.
  // Element 0 receives alfa alone.
  s.StatiLimite[0].StatiLimiteAlfa = alfa;
  for (int i = 1; i <= 4; ++i) {
    RecordStatoLimite& sl = s.StatiLimite[i];
    sl.StatiLimiteAlfa = alfa;
    sl.StatiLimiteBeta = beta[i];
    sl.StatiLimiteAmax = amax[i];
    sl.StatiLimiteKh = kh[i];
    sl.StatiLimiteKv = 0.5 * kh[i];
  }
}

void AzzeraParametriSismici(Progetto& p) {
  RecordParametriSismiciSito& s = p.ParametriSismiciSito;
  s.DatiStruttura.assign(5, "0");
  RecordDatiSismiciZona& z = p.DatiSismiciZona;
  z.ZonaSismicaOpcm = 0;
  z.CategoriaSuoloOpcm = 1;
  z.FattoreTopograficoOpcm = 1.0f;
  z.AmaxOpcm = z.KhOpcm = z.KvOpcm = 0.0f;
  s.DescrizioneSito.clear();
  s.LatitudineSito = s.LongitudineSito = 0.0;
  s.VitaNominale = s.VitaRiferimento = s.AmaxRiferimento = 0.0;
  // Both applied coefficients and the computed fields go too: otherwise a new project opened
  // the window, or took Ok without Calcola, with the previous site's kh and kv.
  s.KhKvApplicati = {0.0, 0.0};
  s.MuroRigido = 0.0;
  s.StatoLimiteRiferimento = 0;
  for (int i = 0; i <= 4; ++i) {
    RecordStatoLimite& sl = s.StatiLimite[i];
    // Element 0 keeps its TR, ag, F0 and Tc; just its computed fields are cleared below.
    if (i > 0) sl.StatiLimiteTR = sl.StatiLimiteAg = sl.StatiLimiteF0 = sl.StatiLimiteTc = 0.0;
    sl.StatiLimiteKh = sl.StatiLimiteKv = sl.StatiLimiteBeta = sl.StatiLimiteAmax = 0.0;
    sl.StatiLimiteKhi = sl.StatiLimiteAlfa = 0.0;
  }
  s.CategoriaSottosuolo.clear();
  s.CategoriaTopografica.clear();
  s.ClasseUso = s.TipoCostruzione = s.TipoOperaSismica = 0;
  s.AltezzaParatia = s.SpostamentoAmmissibile = 0.0;
}

}  // namespace vardo
