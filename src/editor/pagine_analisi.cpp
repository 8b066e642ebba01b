#include "editor/pagine_analisi.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/file_progetto.h"
#include "model/numeri.h"

namespace vardo {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

void Sostituisci(std::string& s, std::string_view da, std::string_view con) {
  if (da.empty()) return;
  for (std::size_t i = s.find(da); i != std::string::npos; i = s.find(da, i + con.size()))
    s.replace(i, da.size(), con);
}

// A typed float that is not finite (or beyond the range of a Single) is of no use to the search.
bool SingoloFinito(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// The count the page stores: the nearest whole number, a half going to the even one.
bool Conteggio(const std::string& testo, int32_t& n) {
  const double v = std::nearbyint(ValoreNumerico(testo));
  if (!(v >= 1.0 && v <= std::numeric_limits<int32_t>::max())) return false;
  n = static_cast<int32_t>(v);
  return true;
}

int Posizione(int valore, int voci, int precedente) {
  return valore >= 0 && valore < voci ? valore : precedente;
}

}  // namespace

std::string TestoRegionale(float valore, const FormatoRegionale& formato) {
  std::string s = TestoSingolo(valore);
  Sostituisci(s, ".", formato.Decimale);
  return s;
}

bool LeggiNumeroRegionale(std::string_view testo, const FormatoRegionale& formato, double& valore) {
  std::size_t a = 0, b = testo.size();
  while (a < b && Blank(testo[a])) ++a;
  while (b > a && Blank(testo[b - 1])) --b;
  std::string s(testo.substr(a, b - a));
  bool negativo = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negativo = s[0] == '-';
    s.erase(0, 1);
  }
  // Thousands separators count only before the decimal one.
  const std::size_t virgola = formato.Decimale.empty() ? std::string::npos : s.find(formato.Decimale);
  std::string intera = s.substr(0, virgola);
  std::string resto = virgola == std::string::npos ? std::string() : s.substr(virgola);
  Sostituisci(intera, formato.Migliaia, "");
  if (virgola != std::string::npos) resto.replace(0, formato.Decimale.size(), ".");
  s = intera + resto;
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return false;
  double v = 0.0;
  const auto [fine, errore] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (errore != std::errc() || fine != s.data() + s.size() || !std::isfinite(v)) return false;
  valore = negativo ? -v : v;
  return true;
}

// ---- centre grid ---------------------------------------------------------------------------

void RiempiPaginaMaglia(StatoPaginaMaglia& s, const Progetto& p,
                        const RecordOpzioniVisualizzazione& v, const FormatoRegionale& formato) {
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  s.TxtMagliaC[kCampoNumX] = std::to_string(g.MagliaNumX);
  s.TxtMagliaC[kCampoNumY] = std::to_string(g.MagliaNumY);
  ScriviBordiPagina(s, g.MagliaXMin, g.MagliaYMin, g.MagliaXMax, g.MagliaYMax, formato);
  s.ChKQuotaMaglia = v.MostraQuoteMaglia == 1;
  s.ChKQuotaFs = v.MostraValoriFsMaglia == 1;
  const float c = g.ColoreMaglia;
  // A colour outside 24 bits (a damaged file) shows as black rather than overflowing.
  s.ColorPickerMaglia = c >= 0.0f && c <= 16777215.0f ? static_cast<Colore>(c) : 0;
}

void ScriviBordiPagina(StatoPaginaMaglia& s, float xMin, float yMin, float xMax, float yMax,
                       const FormatoRegionale& formato) {
  s.TxtMagliaC[kCampoXMin] = TestoRegionale(xMin, formato);
  s.TxtMagliaC[kCampoYMin] = TestoRegionale(yMin, formato);
  s.TxtMagliaC[kCampoXMax] = TestoRegionale(xMax, formato);
  s.TxtMagliaC[kCampoYMax] = TestoRegionale(yMax, formato);
}

int32_t IdMessaggioMaglia(EsitoMaglia esito) {
  switch (esito) {
    case EsitoMaglia::ConteggiNonValidi: return 92200;
    case EsitoMaglia::BordiNonValidi: return 92201;
    case EsitoMaglia::TroppiNodi: return 92206;
    case EsitoMaglia::Applicata: break;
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
      return "La maglia ha troppi nodi: al massimo 4194304 (intervalli x + 1 per intervalli y + 1).";
    case EsitoMaglia::Applicata: break;
  }
  return {};
}

EsitoMaglia ApplicaPaginaMaglia(const StatoPaginaMaglia& s, Progetto& p,
                                RecordOpzioniVisualizzazione& v) {
  int32_t numX = 0, numY = 0;
  if (!Conteggio(s.TxtMagliaC[kCampoNumX], numX) || !Conteggio(s.TxtMagliaC[kCampoNumY], numY))
    return EsitoMaglia::ConteggiNonValidi;
  if ((int64_t{numX} + 1) * (int64_t{numY} + 1) > kMassimoNodiMaglia) return EsitoMaglia::TroppiNodi;
  std::array<double, 4> bordi{};
  const int campi[4] = {kCampoXMin, kCampoYMin, kCampoXMax, kCampoYMax};
  for (int i = 0; i < 4; ++i) {
    bordi[static_cast<std::size_t>(i)] = ValoreNumerico(s.TxtMagliaC[static_cast<std::size_t>(campi[i])]);
    if (!SingoloFinito(bordi[static_cast<std::size_t>(i)])) return EsitoMaglia::BordiNonValidi;
  }
  const float xMin = static_cast<float>(bordi[0]), yMin = static_cast<float>(bordi[1]);
  const float xMax = static_cast<float>(bordi[2]), yMax = static_cast<float>(bordi[3]);
  // Compared as stored: two texts that differ only beyond a Single's digits make an empty grid.
  if (!(xMin < xMax) || !(yMin < yMax)) return EsitoMaglia::BordiNonValidi;

  DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  g.MagliaNumX = numX;
  g.MagliaNumY = numY;
  g.MagliaXMin = xMin;
  g.MagliaYMin = yMin;
  g.MagliaXMax = xMax;
  g.MagliaYMax = yMax;
  v.MostraQuoteMaglia = s.ChKQuotaMaglia ? 1 : 0;
  v.MostraValoriFsMaglia = s.ChKQuotaFs ? 1 : 0;
  g.ColoreMaglia = static_cast<float>(s.ColorPickerMaglia & 0xFFFFFF);
  p.ProgettoModificato = kVero;
  return EsitoMaglia::Applicata;
}

// ---- analysis options ----------------------------------------------------------------------

void RiempiPaginaOpzioni(StatoPaginaOpzioni& s, Progetto& p, const std::string& etichettaLarghezza,
                         std::string unita, const FormatoRegionale& formato) {
  RecordModelloSezione& m = p.ModelloSezione;
  s.LblOpzAEseg = etichettaLarghezza + " " + RacchiudiInParentesi(unita, "(");
  s.CmbOpzioniAnalisiD = Posizione(m.CondizioneDrenaggio, kVociDrenaggio, s.CmbOpzioniAnalisiD);
  s.CmbOpzioniAnalisiFalda = Posizione(m.OpzioneAnalisiFalda, kVociFalda, s.CmbOpzioniAnalisiFalda);
  s.CmbOpzioniAnalisiFunzMp =
      Posizione(m.FunzioneInterconcioMP, kVociFunzioneMP, s.CmbOpzioniAnalisiFunzMp);
  s.CmbOpzioniAnalisiDEM = Posizione(m.OpzioneAnalisiDEM, kVociDEM, s.CmbOpzioniAnalisiDEM);
  s.ChkOpzAEsc = m.OpzioniVincolo.AmmettiStessoTratto == 0;
  float& larghezza = m.OpzioniVincolo.LarghezzaMinimaSuperficie;
  if (!(larghezza > 0.0f)) larghezza = kLarghezzaMinimaPredefinita;
  s.TextE = TestoRegionale(larghezza, formato);
  s.CmbJanbu = TestoRegionale(m.FattoreCorrezioneJanbu, formato);
  s.Chkrid = m.OpzioneDEMNonLineare != 0;
  s.ChkridFacce = m.VerificaFacceDEM == 1;
  s.FlatEditDemMaxNumIteration = TestoRegionale(m.MaxIterazioniDEM, formato);
  s.FlatEditDemToll = TestoRegionale(m.TolleranzaDEM, formato);
}

bool ApplicaPaginaOpzioni(const StatoPaginaOpzioni& s, Progetto& p, const FormatoRegionale& formato) {
  RecordModelloSezione& m = p.ModelloSezione;
  m.OpzioneAnalisiFalda = static_cast<int16_t>(s.CmbOpzioniAnalisiFalda);
  m.CondizioneDrenaggio = static_cast<int16_t>(s.CmbOpzioniAnalisiD);
  m.FunzioneInterconcioMP = static_cast<int16_t>(s.CmbOpzioniAnalisiFunzMp);
  if (s.CmbOpzioniAnalisiDEM >= 0) m.OpzioneAnalisiDEM = static_cast<uint8_t>(s.CmbOpzioniAnalisiDEM);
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
  if (double iterazioni = 0.0;
      LeggiNumeroRegionale(s.FlatEditDemMaxNumIteration, formato, iterazioni) &&
      SingoloFinito(iterazioni))
    m.MaxIterazioniDEM = static_cast<float>(iterazioni);
  const double tolleranza = ValoreNumerico(s.FlatEditDemToll);
  m.TolleranzaDEM = SingoloFinito(tolleranza) ? static_cast<float>(tolleranza) : 0.0f;
  p.ProgettoModificato = kVero;
  return corretta;
}

}  // namespace vardo
