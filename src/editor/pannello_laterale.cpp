/*
 * Works out side panel state as plain values: enabled tabs follow the project, visible tabs follow
 * the program mode, and pane width and wheel zoom are simple conversions. Nothing is kept between
 * calls, so the caller passes the current tabs in and gets the new ones back.
 */
#include "editor/pannello_laterale.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "model/array_util.h"
#include "model/linee_sezione.h"

namespace vardo {

SchedeAbilitate CalcolaSchedeAbilitate(const Progetto& p, SchedeAbilitate schede, int16_t scheda,
                                       bool blocca, bool& selezionaPrima) {
  selezionaPrima = false;
  const RecordModelloSezione& m = p.ModelloSezione;
  if (blocca) {
    schede.fill(false);
    if (scheda >= 0 && scheda < kNumeroSchede) schede[static_cast<std::size_t>(scheda)] = true;
  } else {
    schede.fill(true);
    if (m.TipoSuperficie == kSuperficiCircolari) {
      schede[2] = true;
      schede[3] = true;
      // Element 0 of these arrays is unused, so an upper bound above 0 means at least one stored
      // entry.
      schede[7] = UBound(p.StatoSuperfici.ElencoSuperfici) > 0;
    } else if (m.TipoSuperficie == kSuperficiQualsiasi) {
      schede[2] = false;
      schede[7] = UBound(p.RisultatiRicerca) > 0;
    }
    const bool conProfilo = !m.LineeSezione.empty() && VerticiUsati(m.LineeSezione[0]) > 0;
    if (!conProfilo) schede.fill(false);
    schede[0] = true;
    schede[1] = true;
    selezionaPrima = true;
  }
  // Runs after both branches and overrides them, so the works tab stays enabled while a line is
  // entered and also without a ground profile.
  schede[3] = p.ModoProgetto != kModoCalvom;
  return schede;
}

ConfigurazioneModo ConfigurazionePerModo(int32_t modo) {
  ConfigurazioneModo c;
  c.SchedeVisibili.fill(true);
  if (modo == kModoStandard) {
    c.GruppiPiezometrici = false;
  } else if (modo == kModoSezioni) {
    for (int i : {2, 3, 5, 6, 7}) c.SchedeVisibili[static_cast<std::size_t>(i)] = false;
    c.TabAnalisi = false;
    c.TabSuperfici = false;
    c.NascondiPannelliStato = true;
  } else if (modo == kModoTerreRinforzate) {
    c.ApreTerreRinforzate = true;
  }
  return c;
}

int LarghezzaPannelloDaSalvare(int pixel) { return std::max(pixel, kLarghezzaMinimaPannello); }

int LarghezzaPannelloDaImpostazione(const std::string& testo) {
  const char* inizio = testo.c_str();
  char* fine = nullptr;
  errno = 0;
  const long v = std::strtol(inizio, &fine, 10);
  while (fine && (*fine == ' ' || *fine == '\t')) ++fine;
  // Text of blanks only gets past the first test, because the loop above moved fine on, and is
  // caught by v <= 0. So " 420 " gives 420, while "420px" gives 300.
  if (fine == inizio || (fine && *fine != '\0') || errno != 0 || v <= 0 || v > 100000)
    return kLarghezzaMinimaPannello;
  return static_cast<int>(v);
}

float ZoomRotella(int delta, bool sulCanvas) {
  if (!sulCanvas || delta == 0) return 0.0f;
  return delta > 0 ? kPassoZoomRotella : -kPassoZoomRotella;
}

}  // namespace vardo
