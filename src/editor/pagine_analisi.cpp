/*
 * Fills and applies two pages, the grid of slip-circle centres and the analysis options. The grid
 * page is strict: its apply checks the texts in stages, names the first offending field, and
 * writes to the project once nothing can be refused any more. The options page is lenient: it
 * replaces or ignores unusable numbers and goes on. Both applies mark the project modified without
 * comparing old and new values.
 */
#include "editor/pagine_analisi.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/file_progetto.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// A typed float that is not finite (or beyond the range of a Single) is of no use to the search.
bool SingoloFinito(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// The text as a whole is one number, with a decimal comma or point; blanks around it are allowed.
bool NumeroCompleto(const std::string& testo, double& v) {
  const std::size_t a = testo.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  std::string t = testo.substr(a, testo.find_last_not_of(" \t") - a + 1);
  // Just the first comma becomes a point, so 1,5 reads as 1.5 while 1.234,5 turns into 1.234.5 and
  // is refused below for its unread tail. Grouped thousands are therefore not accepted.
  if (const std::size_t virgola = t.find(','); virgola != std::string::npos) t[virgola] = '.';
  // std::from_chars takes a leading minus but not a plus.
  if (t[0] == '+') t.erase(0, 1);
  const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end position must be reached, so 12m is refused. The finite test is needed because
  // from_chars also accepts inf and nan.
  return errore == std::errc() && fine == t.data() + t.size() && std::isfinite(v);
}

// The count the page stores: the nearest whole number, a half going to the even one.
bool Conteggio(const std::string& testo, int32_t& n) {
  double letto = 0.0;
  if (!NumeroCompleto(testo, letto)) return false;
  // Rounding comes before the range test: 0.6 becomes 1 and passes, 0.5 becomes 0 and is refused,
  // 2.5 becomes 2. The output is written on success only.
  const double v = std::nearbyint(letto);
  if (!(v >= 1.0 && v <= std::numeric_limits<int32_t>::max())) return false;
  n = static_cast<int32_t>(v);
  return true;
}

// A stored value with no matching entry leaves the list on its previous selection.
int Posizione(int valore, int voci, int precedente) {
  return valore >= 0 && valore < voci ? valore : precedente;
}

}  // namespace

// ---- centre grid ---------------------------------------------------------------------------

void RiempiPaginaMaglia(StatoPaginaMaglia& s, const Progetto& p,
                        const RecordOpzioniVisualizzazione& v, char separatore) {
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  s.TxtMagliaC[kCampoNumX] = std::to_string(g.MagliaNumX);
  s.TxtMagliaC[kCampoNumY] = std::to_string(g.MagliaNumY);
  ScriviBordiPagina(s, g.MagliaXMin, g.MagliaYMin, g.MagliaXMax, g.MagliaYMax, separatore);
  s.ChKQuotaMaglia = v.MostraQuoteMaglia == 1;
  s.ChKQuotaFs = v.MostraValoriFsMaglia == 1;
  const float c = g.ColoreMaglia;
  // A colour outside 24 bits (a damaged file) shows as black rather than overflowing.
  s.ColorPickerMaglia = c >= 0.0f && c <= 16777215.0f ? static_cast<Colore>(c) : 0;
}

void ScriviBordiPagina(StatoPaginaMaglia& s, float xMin, float yMin, float xMax, float yMax,
                       char separatore) {
  // Changes the page state alone; the project receives these bounds when ApplicaPaginaMaglia runs.
  s.TxtMagliaC[kCampoXMin] = TestoValore(xMin, separatore);
  s.TxtMagliaC[kCampoYMin] = TestoValore(yMin, separatore);
  s.TxtMagliaC[kCampoXMax] = TestoValore(xMax, separatore);
  s.TxtMagliaC[kCampoYMax] = TestoValore(yMax, separatore);
}

// Gives 0 for the outcome that needs no message. A new EsitoMaglia value needs a case both here
// and in MessaggioMaglia.
int32_t IdMessaggioMaglia(EsitoMaglia esito) {
  switch (esito) {
    case EsitoMaglia::ConteggiNonValidi:
      return 92200;
    case EsitoMaglia::BordiNonValidi:
      return 92201;
    case EsitoMaglia::TroppiNodi:
      return 92206;
    case EsitoMaglia::NonNumerico:
      return 92207;
    case EsitoMaglia::Applicata:
      break;
  }
  return 0;
}

std::string MessaggioMaglia(EsitoMaglia esito) {
  switch (esito) {
    case EsitoMaglia::ConteggiNonValidi:
      return "Il numero di intervalli della maglia deve essere un numero intero maggiore di zero.";
    case EsitoMaglia::BordiNonValidi:
      return "Il bordo sinistro della maglia deve essere minore del destro e quello inferiore "
             "minore del superiore.";
    case EsitoMaglia::TroppiNodi:
      // The limit is spelled out in the text, so a change to kMassimoNodiMaglia does not reach it.
      return "La maglia ha troppi nodi: al massimo 4194304 (intervalli x + 1 per intervalli y + "
             "1).";
    case EsitoMaglia::NonNumerico:
      return "Il valore non è un numero.";
    case EsitoMaglia::Applicata:
      break;
  }
  return {};
}

// Takes the field number that ApplicaPaginaMaglia reports on a refusal, so a message can name the
// field; 0 means no such field.
int32_t IdEtichettaCampoMaglia(int campo) {
  switch (campo) {
    case kCampoNumX:
      return 447;
    case kCampoNumY:
      return 448;
    case kCampoXMin:
      return 452;
    case kCampoYMin:
      return 453;
    case kCampoXMax:
      return 454;
    case kCampoYMax:
      return 455;
    default:
      return 0;
  }
}

EsitoMaglia ApplicaPaginaMaglia(const StatoPaginaMaglia& s, Progetto& p,
                                RecordOpzioniVisualizzazione& v, int* campo) {
  // The field pointer may be null. It is written on a refusal only, so after a success the
  // caller's variable keeps its old value.
  auto rifiuta = [campo](EsitoMaglia e, int c) {
    if (campo) *campo = c;
    return e;
  };
  double letto = 0.0;
  // A first pass over the six fields, so a text that is no number anywhere is reported before a
  // bad count or bound. The values read here are discarded.
  for (int c : {kCampoNumX, kCampoNumY, kCampoXMin, kCampoYMin, kCampoXMax, kCampoYMax}) {
    if (!NumeroCompleto(s.TxtMagliaC[static_cast<std::size_t>(c)], letto))
      return rifiuta(EsitoMaglia::NonNumerico, c);
  }
  int32_t numX = 0, numY = 0;
  if (!Conteggio(s.TxtMagliaC[kCampoNumX], numX))
    return rifiuta(EsitoMaglia::ConteggiNonValidi, kCampoNumX);
  if (!Conteggio(s.TxtMagliaC[kCampoNumY], numY))
    return rifiuta(EsitoMaglia::ConteggiNonValidi, kCampoNumY);
  // N intervals have N + 1 nodes, so 10 by 20 intervals make 11 * 21 = 231. The product is taken
  // in 64 bits because two large 32-bit counts would overflow it.
  if ((int64_t{numX} + 1) * (int64_t{numY} + 1) > kMassimoNodiMaglia)
    return rifiuta(EsitoMaglia::TroppiNodi, kCampoNumX);
  std::array<double, 4> bordi{};
  const int campi[4] = {kCampoXMin, kCampoYMin, kCampoXMax, kCampoYMax};
  for (int i = 0; i < 4; ++i) {
    // The result can be ignored because the first pass already accepted this text. What may still
    // fail is the range: 1e39 is a valid double but too large for a Single.
    NumeroCompleto(s.TxtMagliaC[static_cast<std::size_t>(campi[i])],
                   bordi[static_cast<std::size_t>(i)]);
    if (!SingoloFinito(bordi[static_cast<std::size_t>(i)]))
      return rifiuta(EsitoMaglia::BordiNonValidi, campi[i]);
  }
  const float xMin = static_cast<float>(bordi[0]), yMin = static_cast<float>(bordi[1]);
  const float xMax = static_cast<float>(bordi[2]), yMax = static_cast<float>(bordi[3]);
  // Compared as stored: two texts that differ only beyond a Single's digits make an empty grid.
  if (!(xMin < xMax)) return rifiuta(EsitoMaglia::BordiNonValidi, kCampoXMax);
  if (!(yMin < yMax)) return rifiuta(EsitoMaglia::BordiNonValidi, kCampoYMax);

  // Nothing is refused from here on, so the project cannot end up with half a grid.
  DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  g.MagliaNumX = numX;
  g.MagliaNumY = numY;
  g.MagliaXMin = xMin;
  g.MagliaYMin = yMin;
  g.MagliaXMax = xMax;
  g.MagliaYMax = yMax;
  v.MostraQuoteMaglia = s.ChKQuotaMaglia ? 1 : 0;
  v.MostraValoriFsMaglia = s.ChKQuotaFs ? 1 : 0;
  // The colour is kept in a float, which holds whole numbers of 24 bits exactly; the mask keeps it
  // within them.
  g.ColoreMaglia = static_cast<float>(s.ColorPickerMaglia & 0xFFFFFF);
  p.ProgettoModificato = kVero;
  return EsitoMaglia::Applicata;
}

// ---- analysis options ----------------------------------------------------------------------

void RiempiPaginaOpzioni(StatoPaginaOpzioni& s, Progetto& p, const std::string& etichettaLarghezza,
                         std::string unita, char separatore) {
  RecordModelloSezione& m = p.ModelloSezione;
  s.LblOpzAEseg = etichettaLarghezza + " " + RacchiudiInParentesi(unita, "(");
  s.CmbOpzioniAnalisiD = Posizione(m.CondizioneDrenaggio, kVociDrenaggio, s.CmbOpzioniAnalisiD);
  s.CmbOpzioniAnalisiFalda = Posizione(m.OpzioneAnalisiFalda, kVociFalda, s.CmbOpzioniAnalisiFalda);
  s.CmbOpzioniAnalisiFunzMp =
      Posizione(m.FunzioneInterconcioMP, kVociFunzioneMP, s.CmbOpzioniAnalisiFunzMp);
  s.CmbOpzioniAnalisiDEM = Posizione(m.OpzioneAnalisiDEM, kVociDEM, s.CmbOpzioniAnalisiDEM);
  // The box shows the opposite of the stored flag, and ApplicaPaginaOpzioni turns it round again.
  s.ChkOpzAEsc = m.OpzioniVincolo.AmmettiStessoTratto == 0;
  float& larghezza = m.OpzioniVincolo.LarghezzaMinimaSuperficie;
  // Written this way the test also catches NaN, besides 0 and negative widths. The default goes
  // into the project itself, which is why a fill takes it as modifiable; the modified flag is not
  // set for it.
  if (!(larghezza > 0.0f)) larghezza = kLarghezzaMinimaPredefinita;
  s.TextE = TestoValore(larghezza, separatore);
  s.CmbJanbu = TestoSingoloRegionale(m.FattoreCorrezioneJanbu, separatore);
  s.Chkrid = m.OpzioneDEMNonLineare != 0;
  s.ChkridFacce = m.VerificaFacceDEM == 1;
  s.FlatEditDemMaxNumIteration = TestoSingoloRegionale(m.MaxIterazioniDEM, separatore);
  s.FlatEditDemToll = TestoSingoloRegionale(m.TolleranzaDEM, separatore);
}

// The result tells whether the minimum width had to be replaced by its default, not whether the
// project changed.
bool ApplicaPaginaOpzioni(const StatoPaginaOpzioni& s, Progetto& p, char separatore) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.OpzioneAnalisiFalda = static_cast<int16_t>(s.CmbOpzioniAnalisiFalda);
  m.CondizioneDrenaggio = static_cast<int16_t>(s.CmbOpzioniAnalisiD);
  m.FunzioneInterconcioMP = static_cast<int16_t>(s.CmbOpzioniAnalisiFunzMp);
  // The value is stored in an unsigned byte, where a selection of -1 would turn into 255; without
  // a selection the stored option stays.
  if (s.CmbOpzioniAnalisiDEM >= 0)
    m.OpzioneAnalisiDEM = static_cast<uint8_t>(s.CmbOpzioniAnalisiDEM);
  m.OpzioniVincolo.AmmettiStessoTratto = s.ChkOpzAEsc ? 0 : 1;

  bool corretta = false;
  const double larghezza = ValoreNumerico(s.TextE);
  if (larghezza > 0.0 && SingoloFinito(larghezza)) {
    m.OpzioniVincolo.LarghezzaMinimaSuperficie = static_cast<float>(larghezza);
  } else {
    m.OpzioniVincolo.LarghezzaMinimaSuperficie = kLarghezzaMinimaPredefinita;
    corretta = true;
  }

  // Beyond a Single's range the value would be stored as infinity; 0 is what the method reads
  // as "no factor" and replaces by 1.
  const double janbu = ValoreNumerico(s.CmbJanbu);
  m.FattoreCorrezioneJanbu = SingoloFinito(janbu) ? static_cast<float>(janbu) : 0.0f;
  m.OpzioneDEMNonLineare = s.Chkrid ? kVero : kFalso;
  m.VerificaFacceDEM = s.ChkridFacce ? 1 : 0;
  // An unreadable or oversized iteration count keeps the stored one, unlike the tolerance below,
  // where a value out of range becomes 0.
  if (double iterazioni = 0.0;
      NumeroRegionale(s.FlatEditDemMaxNumIteration, separatore, iterazioni) &&
      SingoloFinito(iterazioni))
    m.MaxIterazioniDEM = static_cast<float>(iterazioni);
  const double tolleranza = ValoreNumerico(s.FlatEditDemToll);
  m.TolleranzaDEM = SingoloFinito(tolleranza) ? static_cast<float>(tolleranza) : 0.0f;
  p.ProgettoModificato = kVero;
  return corretta;
}

}  // namespace vardo
