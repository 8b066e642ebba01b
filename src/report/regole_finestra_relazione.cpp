/*
 * Turns stored or typed values into ones the report window can use, without touching a window.
 * Some functions only refuse a bad value, others put a default or a limit in its place. They share
 * no state, and the opening margins reuse the check made for a single side.
 */
#include "report/regole_finestra_relazione.h"

#include <cmath>

#include "model/numeri.h"

namespace vardo {

int16_t LanguageToTextControl(const std::string& Language) {
  if (Language == "FR") return 33;
  if (Language == "ES") return 34;
  if (Language == "IT") return 39;
  if (Language == "DE") return 49;
  return 0;
}

std::string TextControlToLanguage(int numero) {
  switch (numero) {
    case 33:
      return "FR";
    case 34:
      return "ES";
    case 39:
      return "IT";
    case 49:
      return "DE";
    default:
      return "EN";
  }
}

int LinguaSuccessiva(int numero) {
  // The list rises, so the first larger number is the next one: 34 gives 39, and 49 falls through
  // to 0.
  for (int n : {33, 34, 39, 49}) {
    if (n > numero) return n;
  }
  return 0;
}

bool MargineAccettabile(double valore, double opposto, bool verticale) {
  if (!std::isfinite(valore) || valore < kMargineMinimoCm) return false;
  const double pagina = verticale ? kAltezzaPaginaCm : kLarghezzaPaginaCm;
  // The height is about 29.69 cm, so top and bottom may take 27.69 together: 15 with 12 passes, 15
  // with 13 does not.
  return valore + opposto <= pagina - kCorpoMinimoCm;
}

MarginiRelazione MarginiAllaApertura(const RecordOpzioniRelazione& o) {
  const MarginiRelazione d;
  MarginiRelazione m{o.MargineSuperioreRelazione, o.MargineInferioreRelazione,
                     o.MargineSinistroRelazione, o.MargineDestroRelazione};
  auto singolo = [](double& v, double predefinito) {
    if (!std::isfinite(v) || v < kMargineMinimoCm) v = predefinito;
  };
  singolo(m.superiore, d.superiore);
  singolo(m.inferiore, d.inferiore);
  singolo(m.sinistro, d.sinistro);
  singolo(m.destro, d.destro);
  // Single margins are repaired first, so no NaN reaches these sums; a pair of 15 and 15 then goes
  // back to 2.5 and 3.0.
  if (!MargineAccettabile(m.superiore, m.inferiore, true)) {
    m.superiore = d.superiore;
    m.inferiore = d.inferiore;
  }
  if (!MargineAccettabile(m.sinistro, m.destro, false)) {
    m.sinistro = d.sinistro;
    m.destro = d.destro;
  }
  return m;
}

int ZoomAllaApertura(int zoom) { return zoom <= 0 || zoom > 400 ? 100 : zoom; }

std::optional<int> ZoomDaRisposta(const std::string& risposta) {
  const double v = ValoreNumerico(risposta);
  // Written as a negation, the test also turns away NaN. The limits apply before rounding, so 10.4
  // is taken and becomes 10.
  if (!(v > 10 && v < 400)) return std::nullopt;
  return static_cast<int>(std::lround(v));
}

bool ZoomSliderRibbonValido(int posizione) { return posizione > 10 && posizione < 300; }

int ZoomDaSlider(int comando, int z, int posizione) {
  int n = z;
  switch (comando) {
    case kSliderRigaSinistra:
      // Integer division drops the units: 57 steps to 40 here and to 60 the other way. A result of
      // 0 is raised to 10 at the end.
      n = Maggiore((z / 10 - 1) * 10, 0);
      break;
    case kSliderRigaDestra:
      n = Minore((z / 10 + 1) * 10, kZoomMassimoSlider);
      break;
    case kSliderPaginaSinistra:
      n = Maggiore(z - 20, 0);
      break;
    case kSliderPaginaDestra:
      n = Minore(z + 20, kZoomMassimoSlider);
      break;
    case kSliderTrascina:
      n = posizione;
      break;
    case kSliderInizio:
      n = 0;
      break;
    case kSliderFine:
      n = kZoomMassimoSlider;
      break;
    default:
      break;
  }
  return Minore(Maggiore(n, kZoomMinimoSlider), kZoomMassimoSlider);
}

}  // namespace vardo
