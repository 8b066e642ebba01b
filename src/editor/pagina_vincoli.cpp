/*
 * Moves the slip-surface search constraints between the page state and the project, and builds the
 * point series used for reinforced earth. The stored search kind decides which constraint the
 * eight shared text fields stand for, so it has to be set before the page is filled or applied.
 * Point series travel through the grid rows instead, with point i in row i and index 0 unused. The
 * two angles bypass Apply: their own functions store them as soon as they are chosen. Functions
 * that change the project mark it modified.
 */
#include "editor/pagina_vincoli.h"

#include <cmath>
#include <iterator>

#include "editor/comandi_linee.h"
#include "model/array_util.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// The position in this list is the option number OpzionePerTipo returns, so the order has to
// follow the order of the page's options.
constexpr int kTipi[] = {kRicercaMaglia,   kRicercaPunto, kRicercaTrePunti,  kRicercaDuePunti,
                         kRicercaTangente, kRicercaZone,  kRicercaSeriePunti};
constexpr int kAngoloMassimoLimite = 85;
constexpr int kAngoloMassimoPredefinito = 45;

float Campo(const StatoPaginaVincoli& s, int i) {
  const double v = ValoreNumerico(s.TxtVincoli[static_cast<std::size_t>(i)]);
  // Beyond a Single's range the constraint would be stored as infinity.
  return std::isfinite(v) && std::fabs(v) <= 3.4e38 ? static_cast<float>(v) : 0.0f;
}

// Point k of a constraint occupies fields 2k-1 and 2k, so point 3 is read from fields 5 and 6. The
// last pair that fits starts at field 7.
Punto Coppia(const StatoPaginaVincoli& s, int primo) {
  return Punto{Campo(s, primo), Campo(s, primo + 1)};
}

void Scrivi(StatoPaginaVincoli& s, int primo, const Punto& q, char sep) {
  s.TxtVincoli[static_cast<std::size_t>(primo)] = TestoSingoloRegionale(q.X, sep);
  s.TxtVincoli[static_cast<std::size_t>(primo) + 1] = TestoSingoloRegionale(q.Y, sep);
}

// The leading number with a decimal point only, to the nearest whole number (a half to the
// even one), kept within what an Int16 holds.
double Intero(const std::string& testo) {
  const double v = std::nearbyint(NumeroConPunto(testo));
  // A 0 sends both angle functions to their default, so a text without a usable number is not an
  // error.
  return std::isfinite(v) ? v : 0.0;
}

std::string DueDecimali(float v, char sep) {
  std::string t = FormattaDecimali(v, 2, true);
  if (const std::size_t punto = t.find('.'); punto != std::string::npos) t[punto] = sep;
  // A small negative value such as -0.001 can round to a zero that still carries its sign; the
  // sign is dropped. The comparison uses the separator because the point has already been
  // replaced.
  if (t == "-0" + std::string(1, sep) + "00") t.erase(0, 1);
  return t;
}

void Modificato(Progetto& p) { p.ProgettoModificato = kVero; }

}  // namespace

int OpzionePerTipo(int tipo) {
  for (int i = 0; i < static_cast<int>(std::size(kTipi)); ++i)
    if (kTipi[i] == tipo) return i;
  return -1;
}

VistaVincolo VistaPerTipo(int tipo) {
  switch (tipo) {
    case kRicercaPunto:
      // The values are, in order, fields, columns, angle lists, series grid and redraw: here one X
      // and Y pair under one caption, with the angles and the grid hidden.
      return {2, 1, 0, 0, true};
    case kRicercaTrePunti:
      return {6, 3, 0, 0, true};
    case kRicercaDuePunti:
      return {4, 2, 1, 0, true};
    case kRicercaTangente:
      return {4, 2, 0, 0, true};
    case kRicercaZone:
      return {8, 4, 1, 0, true};
    case kRicercaSeriePunti:
      // The series kind brings up the grid, leaves the text fields and angle lists as they are,
      // and asks for no redraw.
      return {-1, -1, -1, 1, false};
    default:
      return {-1, -1, -1, -1, true};  // the grid search changes only the kind
  }
}

void RiempiPaginaVincoli(StatoPaginaVincoli& s, const Progetto& p, const std::string& titolo,
                         std::string unita, char separatore) {
  // Cleared whatever the kind, since the series branch sets ticks again just for the rows it
  // fills.
  for (RigaSerie& r : s.Serie) r.Numerato = false;
  s.TitoloCoordinate = titolo + " " + RacchiudiInParentesi(unita, "(");
  const RecordModelloSezione& m = p.ModelloSezione;
  const VincoliRicerca& v = m.VincoliRicerca;
  switch (m.TipoRicerca) {
    case kRicercaPunto:
      Scrivi(s, 1, Punto{v.PuntoVincoloX, v.PuntoVincoloY}, separatore);
      break;
    case kRicercaTrePunti:
      for (int k = 1; k <= 3; ++k)
        Scrivi(s, 2 * k - 1, v.TrePuntiVincolo[static_cast<std::size_t>(k)], separatore);
      break;
    case kRicercaDuePunti:
      for (int k = 1; k <= 2; ++k)
        Scrivi(s, 2 * k - 1, v.DuePuntiVincolo[static_cast<std::size_t>(k)], separatore);
      break;
    case kRicercaTangente:
      for (int k = 1; k <= 2; ++k)
        Scrivi(s, 2 * k - 1, v.RettaVincolo[static_cast<std::size_t>(k)], separatore);
      break;
    case kRicercaZone:
      for (int k = 1; k <= 4; ++k)
        Scrivi(s, 2 * k - 1, v.ZoneVincolo[static_cast<std::size_t>(k)], separatore);
      break;
    case kRicercaSeriePunti:
      if (!p.SerieVincoli.empty()) {
        const RecordSerieVincolo& serie = p.SerieVincoli[0];
        s.PictPSerie = static_cast<Colore>(serie.Colore) & 0xFFFFFF;
        // The grid grows but does not shrink. Both sizes include the unused index 0, so 60 points,
        // held in 61 elements, need 61 rows.
        if (serie.Punti.size() > s.Serie.size()) s.Serie.resize(serie.Punti.size());
        for (std::size_t i = 1; i < serie.Punti.size(); ++i) {
          RigaSerie& r = s.Serie[i];
          r.Numero = std::to_string(i);
          r.X = TestoSingoloRegionale(serie.Punti[i].X, separatore);
          r.Y = TestoSingoloRegionale(serie.Punti[i].Y, separatore);
          r.Numerato = serie.Punti[i].Selezionato == kVero;
        }
      }
      break;
    default:
      break;
  }
  s.Cmbmaxa = std::to_string(m.OpzioniVincolo.AngoloMassimoVincolo);
  s.Cmbstep = std::to_string(m.OpzioniVincolo.PassoAngoloVincolo);
}

void ScriviPuntoVincoli(StatoPaginaVincoli& s, float x, float y, char separatore) {
  // Fields 1 and 2 are written whatever the kind, and the project does not change until Apply
  // reads them.
  s.TxtVincoli[1] = DueDecimali(x, separatore);
  s.TxtVincoli[2] = DueDecimali(y, separatore);
}

bool ImpostaTipoRicerca(Progetto& p, int tipo) {
  if (p.ModelloSezione.TipoRicerca == tipo) return false;
  p.ModelloSezione.TipoRicerca = static_cast<int16_t>(tipo);
  Modificato(p);
  return true;
}

int PuntiSerie(const StatoPaginaVincoli& s) {
  const int righe = static_cast<int>(s.Serie.size());
  // Numbers 1, 2, blank, 4 give 2 points. The heading row must be present, since a fully numbered
  // grid gives the row count less one.
  for (int r = 1; r < righe; ++r)
    if (ValoreNumerico(s.Serie[static_cast<std::size_t>(r)].Numero) == 0.0) return r - 1;
  return righe - 1;
}

EsitoVincoli ApplicaPaginaVincoli(const StatoPaginaVincoli& s, Progetto& p) {
  RecordModelloSezione& m = p.ModelloSezione;
  // A full copy, so that one comparison at the end detects a change for the kinds that use text
  // fields. Constraints of the other kinds are not written and keep their values.
  const VincoliRicerca primaVincoli = m.VincoliRicerca;
  VincoliRicerca& v = m.VincoliRicerca;
  switch (m.TipoRicerca) {
    case kRicercaPunto:
      v.PuntoVincoloX = Campo(s, 1);
      v.PuntoVincoloY = Campo(s, 2);
      break;
    case kRicercaTrePunti:
      for (int k = 1; k <= 3; ++k)
        v.TrePuntiVincolo[static_cast<std::size_t>(k)] = Coppia(s, 2 * k - 1);
      break;
    case kRicercaDuePunti:
      // The two angles were stored when their lists were chosen.
      for (int k = 1; k <= 2; ++k)
        v.DuePuntiVincolo[static_cast<std::size_t>(k)] = Coppia(s, 2 * k - 1);
      break;
    case kRicercaTangente:
      for (int k = 1; k <= 2; ++k)
        v.RettaVincolo[static_cast<std::size_t>(k)] = Coppia(s, 2 * k - 1);
      break;
    case kRicercaZone:
      for (int k = 1; k <= 4; ++k)
        v.ZoneVincolo[static_cast<std::size_t>(k)] = Coppia(s, 2 * k - 1);
      break;
    case kRicercaSeriePunti: {
      RecordSerieVincolo serie;
      const int n = PuntiSerie(s);
      // One element more than the points, so that grid row j becomes point j.
      serie.Punti.assign(static_cast<std::size_t>(n) + 1, RecordVertice{});
      for (int j = 1; j <= n; ++j) {
        const RigaSerie& r = s.Serie[static_cast<std::size_t>(j)];
        RecordVertice& q = serie.Punti[static_cast<std::size_t>(j)];
        const double x = ValoreNumerico(r.X), y = ValoreNumerico(r.Y);
        q.X = std::isfinite(x) && std::fabs(x) <= 3.4e38 ? static_cast<float>(x) : 0.0f;
        q.Y = std::isfinite(y) && std::fabs(y) <= 3.4e38 ? static_cast<float>(y) : 0.0f;
        q.Selezionato = r.Numerato ? kVero : kFalso;
      }
      serie.Generata = 0;
      serie.Colore = static_cast<int32_t>(s.PictPSerie & 0xFFFFFF);
      // The size is part of the test: if generated series stand beside series 0, Apply counts as a
      // change even when the grid is the same, and the assignment below drops them.
      if (p.SerieVincoli.size() == 1 && p.SerieVincoli[0] == serie) return EsitoVincoli::Invariati;
      p.SerieVincoli.assign(1, std::move(serie));
      Modificato(p);
      return EsitoVincoli::Applicati;
    }
    default:
      return EsitoVincoli::TipoSenzaDati;
  }
  if (m.VincoliRicerca == primaVincoli) return EsitoVincoli::Invariati;
  Modificato(p);
  return EsitoVincoli::Applicati;
}

bool ScegliAngoloMassimo(Progetto& p, const std::string& testo) {
  double v = Intero(testo);
  // Examples: 120 becomes 85, while -5 or a text without a number becomes 45. The result lies
  // between 1 and 85, so it fits an Int16.
  if (v > kAngoloMassimoLimite) v = kAngoloMassimoLimite;
  if (v <= 0.0) v = kAngoloMassimoPredefinito;
  int16_t& a = p.ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo;
  if (a == static_cast<int16_t>(v)) return false;
  a = static_cast<int16_t>(v);
  Modificato(p);
  return true;
}

bool ScegliPassoAngolo(Progetto& p, const std::string& testo) {
  OpzioniVincolo& o = p.ModelloSezione.OpzioniVincolo;
  double v = Intero(testo);
  // The step is judged against the largest angle stored at this moment, so that angle has to be
  // chosen first. For 45 the default is 5.625 rounded to 6; for 20 it is 2.5 rounded to 2.
  if (v <= 0.0 || v > o.AngoloMassimoVincolo) v = std::nearbyint(o.AngoloMassimoVincolo / 8.0);
  if (o.PassoAngoloVincolo == static_cast<int16_t>(v)) return false;
  o.PassoAngoloVincolo = static_cast<int16_t>(v);
  Modificato(p);
  return true;
}

// Replaces whatever series the project held, including points the user entered. The new list is
// built completely before it is stored.
void GeneraSerieRinforzi(Progetto& p) {
  p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  // Series 0 stays empty: points nobody entered would be searched and listed as checks.
  RecordSerieVincolo utente;
  utente.Punti.assign(1, RecordVertice{});
  std::vector<RecordSerieVincolo> serie{utente};
  for (std::size_t b = 1; b < p.OpereTerraRinforzata.size(); ++b) {
    const RecordOperaTerraRinforzata& o = p.OpereTerraRinforzata[b];
    // Skipped blocks leave no gap in the list, so the index of a series is not the index of its
    // block.
    if (o.Attiva != kVero) continue;
    const int t = o.IndiceTipologia;
    // A block whose typology is missing (a damaged file) gives no series.
    if (t < 1 || t > UBound(p.TerreRinforzate)) continue;
    const std::vector<LayerTR>& strati = p.TerreRinforzate[static_cast<std::size_t>(t)].Rinforzi;
    RecordSerieVincolo s;
    s.Generata = static_cast<int16_t>(t);
    s.Punti.assign(1, RecordVertice{});
    // The last layer is left out: layers 1 to 4 give points from 1 to 3. A typology with a single
    // layer still adds a series, one without points.
    for (long k = 1; k + 1 <= UBound(strati); ++k) {
      const LayerTR& l = strati[static_cast<std::size_t>(k)];
      s.Punti.push_back(RecordVertice{o.X + l.X, o.Y + l.Y, kFalso});
    }
    serie.push_back(std::move(s));
  }
  // These elements carry their own coordinates, so no block offset is added. A list holding
  // nothing beyond its unused element 0 adds no series.
  if (UBound(p.ElementiRinforzo) >= 1) {
    RecordSerieVincolo s;
    s.Generata = 1;
    s.Punti.assign(1, RecordVertice{});
    for (std::size_t i = 1; i < p.ElementiRinforzo.size(); ++i)
      s.Punti.push_back(RecordVertice{p.ElementiRinforzo[i].X, p.ElementiRinforzo[i].Y, kFalso});
    serie.push_back(std::move(s));
  }
  p.SerieVincoli = std::move(serie);
  Modificato(p);
}

void AzzeraSerieVincoli(Progetto& p) {
  p.ModelloSezione.TipoRicerca = kRicercaMaglia;
  // The argument is the upper bound, not the count, so series 0 remains.
  Redim(p.SerieVincoli, 0);
  Modificato(p);
}

}  // namespace vardo
