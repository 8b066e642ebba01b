/*
 * Works out the drainage-trench design from plain numbers and texts. DerivaAltezzeTrincea turns
 * typed texts into heights, CalcolaTrincea fills a result record from soil and slope values, and
 * TestoRisultatiTrincea prints such a record. ImpostaDatiTrincea seeds a data record that is still
 * unfilled, and the two ratio lists give the choices to offer.
 */
#include "trench/calcolo_trincea.h"

#include <cctype>
#include <cmath>

#include "model/numeri.h"
#include "trench/grafici_trincea.h"

namespace vardo {

namespace {
constexpr float kPiGrafici = 3.141596f;
constexpr float kPesoAcqua = 10.0f;  // kN/m3
constexpr double kGravita = 9.80665;
}  // namespace

float Radianti(float gradi) { return gradi * kPiGrafici / 180.0f; }

float Valr(std::string_view testo) { return static_cast<float>(ValoreNumerico(testo)); }

EsitoCalcoloTrincea CalcolaTrincea(float beta, float gamma, float Z, float Zw, float coesione,
                                   float attrito, float fsRichiesto, float hsHt, float hHt,
                                   float Ht, RisultatiTrincea& r) {
  const float b = Radianti(beta);
  const float phi = Radianti(attrito);
  const double cosb = std::cos(b);
  const double tau = static_cast<double>(gamma) * Z * cosb * std::sin(b);
  // The negated comparison also refuses a NaN tau, before tau divides both factors.
  if (!(tau > 0.0)) return EsitoCalcoloTrincea::TaglioNonPositivo;
  const double sigma = static_cast<double>(gamma) * Z * cosb * cosb;
  const auto u = static_cast<float>(kPesoAcqua * Zw * cosb * cosb);
  const double tanPhi = std::tan(phi);
  // With beta 14, gamma 20, Z and Zw 5, friction 30 and no cohesion, tau is 23.5, sigma 94.1 and u
  // 47.1, so FS is 1.16 and FSmax 2.32; a required 1.5 then needs E of about 0.30.
  r.FS = static_cast<float>((coesione + tanPhi * (sigma - u)) / tau);
  r.FSmax = static_cast<float>((coesione + tanPhi * sigma) / tau);
  // Without water or friction the two factors coincide, and E becomes 0 instead of dividing by
  // zero.
  r.E = r.FSmax != r.FS ? (fsRichiesto - r.FS) / (r.FSmax - r.FS) : 0.0f;
  if (const GraficoTrincea* g = ScegliGraficoTrincea(hsHt, hHt)) {
    r.SH = LeggiGrafico(g->Punti, r.E);
    r.S = Ht * r.SH;
  }
  return r.E > 1.0f ? EsitoCalcoloTrincea::DrenaggioInsufficiente : EsitoCalcoloTrincea::Ok;
}

float DislivelloTrincea(bool terrenoTrovato, float quotaTerreno, bool faldaTrovata,
                        float quotaFalda, float h) {
  // Ground at 100, water at 98 and h 5 give 98 - 100 + 5 = 3 m.
  if (!terrenoTrovato || !faldaTrovata || h == 0.0f) return 0.0f;
  return quotaFalda - quotaTerreno + h;
}

bool ContieneNumero(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // One separator may precede the first digit, so ",5" and "-.5" count while "-" alone does not.
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) ++i;
  return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
}

bool DerivaAltezzeTrincea(std::string_view hs, std::string_view hsHt, std::string_view hHt,
                          AltezzeTrincea& a) {
  // Valr returns 0 for a text without a number as well as for a typed 0, so the texts are tested
  // first. Hs 5 with ratios 2.5 and 0.5 gives Ht 2 and D 1.
  if (!ContieneNumero(hs) || !ContieneNumero(hsHt) || !ContieneNumero(hHt)) return false;
  const float n = Valr(hsHt);
  if (n == 0.0f) return false;
  a.Ht = Valr(hs) / n;
  a.D = Valr(hHt) * a.Ht;
  return true;
}

std::vector<float> RapportiHsHt() { return {1.0f, 1.5f, 2.5f, 4.0f}; }

std::vector<float> RapportiHHt(int indiceHsHt) {
  // An index of -1 (nothing selected) reads as the first ratio. No list goes beyond its own Hs/Ht,
  // which keeps D within Hs.
  if (indiceHsHt <= 0) return {0.5f, 1.0f};
  if (indiceHsHt == 1) return {0.5f, 1.0f, 1.5f};
  return {0.5f, 1.0f, 1.5f, 2.0f};
}

void ImpostaDatiTrincea(RecordDatiTrincea& d, const std::vector<RecordStrato>& strati,
                        float fattorePesi, float fattorePressioni) {
  if (d.Gamma != 0.0f || d.Attrito != 0.0f) return;
  // Element 0 is not a soil layer. With no layer Gamma and Attrito stay 0, so a later call can
  // still fill them.
  if (strati.size() > 1) {
    const RecordStrato& s = strati[1];
    d.Gamma = static_cast<float>(
        ArrotondaPari(static_cast<double>(s.PesoUnita * fattorePesi) * kGravita, 2));
    d.Attrito = s.AngoloPicco;
    d.Coesione = static_cast<float>(
        ArrotondaPari(static_cast<double>(s.Coesione * fattorePressioni) * kGravita, 2));
  }
  d.Permeabilita = 6e-7f;
  d.Young = 2500.0f;
  d.Poisson = 0.25f;
  d.FsRegime = 1.5f;
  d.Beta = 14.0f;
  d.Z = 5.0f;
  d.Zw = 5.0f;
  d.Hs = 5.0f;
  d.TestoRisultati = "  ";
}

std::string TestoRisultatiTrincea(const RisultatiTrincea& r, float h, float DH, char separatore,
                                  const std::string& testoFS, const std::string& testoInterasse) {
  auto f = [separatore](float v) { return FormatoNumero(v, "0.00", separatore); };
  return testoFS + " =" + f(r.FS) + "\r\n" + testoFS + " max=" + f(r.FSmax) + "\r\n" +
         "S/h=" + f(r.SH) + "\r\n" + "h=" + f(h) + " m\r\n" + "DH=" + f(DH) + " m\r\n" +
         testoInterasse + " S=" + f(r.S) + " m";
}

}  // namespace vardo
