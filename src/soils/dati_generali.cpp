/*
 * Moves the general data between the project's records and the text fields of a form.
 * CaricaDatiGenerali first repairs unset values in the project and then formats them, so the form
 * shows the defaults it has just stored. ConfermaDatiGenerali works in two phases: it checks the
 * slices, the radii and the required factor while the project is still untouched, then writes
 * field by field and ends with the undo snapshot. The helpers at the top decide what happens to a
 * text that gives no usable number, and the formatters at the end write numbers with the separator
 * the caller passes in.
 */
#include "soils/dati_generali.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/annulla.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "soils/normative.h"

namespace vardo {

namespace {

// Only blanks and tabs are trimmed, line breaks stay; a text of nothing else gives an empty
// string.
std::string Rifilato(std::string_view s) {
  const auto inizio = s.find_first_not_of(" \t");
  if (inizio == std::string_view::npos) return {};
  const auto fine = s.find_last_not_of(" \t");
  return std::string(s.substr(inizio, fine - inizio + 1));
}

// Characters, not bytes, of a UTF-8 text.
std::size_t Caratteri(std::string_view s) {
  // Bytes of the form 10xxxxxx continue a character and are skipped, so "è", two bytes long,
  // counts as 1.
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::string ConSeparatore(std::string s, char separatore) {
  std::replace(s.begin(), s.end(), '.', separatore);
  return s;
}

// A value that a single cannot hold leaves the datum as it was.
void InSingolo(double v, float& dato) {
  // Converting a double beyond the float range is undefined in C++, so the range is checked before
  // the cast; NaN and infinity fail the first test.
  if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
    dato = static_cast<float>(v);
}
// ValoreNumerico has no way to say "not a number", so any finite value it returns is stored.
// Semplice differs: a text that does not parse leaves the datum alone.
void Tollerante(const std::string& testo, float& dato) { InSingolo(ValoreNumerico(testo), dato); }
void Tollerante(const std::string& testo, double& dato) {
  const double v = ValoreNumerico(testo);
  if (std::isfinite(v)) dato = v;
}
void Semplice(const std::string& testo, char separatore, float& dato) {
  if (const auto v = NumeroLocale(testo, separatore)) InSingolo(*v, dato);
}

// The typed count rounded to the nearest integer (halves to even), when it lies in the range.
std::optional<int16_t> Conteggio(const std::string& testo, int minimo, int massimo) {
  // With limits 4 and 50, "3.5" rounds to 4 and passes, "50.5" rounds to 50 and passes, while 3.4
  // becomes 3 and is refused.
  const double v = std::nearbyint(ValoreNumerico(testo));
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(v >= minimo && v <= massimo)) return std::nullopt;
  return static_cast<int16_t>(v);
}

// Goes by type, not by value: a date whose number is 0 still counts as a date.
bool DataVuota(const Variante& d) {
  return d.tipo == Variante::Vuoto || d.tipo == Variante::Nullo ||
         (d.tipo == Variante::Testo && Rifilato(d.testo).empty());
}

}  // namespace

CampiDatiGenerali CaricaDatiGenerali(Progetto& p, double oggi, float fattoreLunghezze,
                                     char separatore) {
  RecordModelloSezione& m = p.ModelloSezione;
  RecordDatiProgetto& d = p.DatiProgetto;
  RecordFattoriParziali& f = p.FattoriParziali;
  RecordFattoriAzioni& a = p.FattoriAzioni;
  const auto numero = [separatore](float v) { return TestoNumero(v, separatore); };
  CampiDatiGenerali c;

  // An unknown stored type shows as no selection, and confirming with no selection leaves the
  // stored type as it is.
  c.TipoSuperficie = m.TipoSuperficie == kSuperficiCircolari   ? 0
                     : m.TipoSuperficie == kSuperficiQualsiasi ? 1
                                                               : -1;
  c.TitoloProgetto = d.TitoloProgetto;
  c.Progettista = d.Progettista;
  c.Data = oggi;
  // A date kept as text is not read back: the picker keeps today.
  if (!DataVuota(d.DataProgetto) && d.DataProgetto.tipo != Variante::Testo)
    c.Data = d.DataProgetto.numero;
  c.DescrizioneCalcolo = d.DescrizioneCalcolo;

  c.Normativa = SelezioneNormativaIniziale(p);

  // Only an exact 0 counts as unset. A negative factor is shown as it stands and is refused on
  // confirmation until corrected.
  if (m.FattoreSicurezzaRichiesto == 0.0f) m.FattoreSicurezzaRichiesto = 1.3f;
  if (m.ProfonditaBedrock < 0.0f) {
    // The depth is 4 m expressed in display units: with 0.3048 metres per unit it becomes about
    // 13.12. A factor that is zero, negative or not finite counts as 1, which avoids a bad
    // division and gives 4.
    const float fattore =
        std::isfinite(fattoreLunghezze) && fattoreLunghezze > 0.0f ? fattoreLunghezze : 1.0f;
    m.ProfonditaBedrock = 4.0f / fattore;
  }

  c.FattoreSicurezza = numero(m.FattoreSicurezzaRichiesto);
  c.NumeroRaggi = std::to_string(m.NumeroRaggi);
  c.NumeroConci = std::to_string(m.NumeroConci);
  c.ProfonditaBedrock = numero(m.ProfonditaBedrock);
  c.Kh = TestoCoefficienteSismico(m.CoefficienteSismicoKh, separatore);
  c.Kv = TestoCoefficienteSismico(m.CoefficienteSismicoKv, separatore);
  c.AmaxG = numero(m.AccelerazioneMaxSuG);
  c.TipoTerreno = m.TipoTerreno <= 1 ? m.TipoTerreno : -1;

  if (f.FattoreTanPhi == 0.0f) f.FattoreTanPhi = 1.25f;
  if (f.FattoreCoesione == 0.0f) f.FattoreCoesione = 1.25f;
  if (f.FattoreCoesioneNonDrenata == 0.0f) f.FattoreCoesioneNonDrenata = 1.4f;
  if (f.RiservatoF32a == 0.0f) f.RiservatoF32a = 1.2f;  // the fourth factor, shown nowhere
  c.TanPhi = numero(f.FattoreTanPhi);
  c.Coesione = numero(f.FattoreCoesione);
  c.CoesioneNonDrenata = numero(f.FattoreCoesioneNonDrenata);

  // Here negative values are replaced as well, whereas the material factors above are replaced
  // only when exactly 0.
  if (f.CoefficienteResistenza <= 0.0f) f.CoefficienteResistenza = 1.0f;
  c.CoefficienteResistenza = numero(f.CoefficienteResistenza);
  // Only the value 1 ticks the box; the confirmation writes back 0 or 1, so any other stored
  // number becomes 0.
  c.Riduzione = f.RiduzioneParametri == 1;

  const RecordDatiAccelerogramma& acc = p.DatiAccelerogramma;
  c.IncrementoPressioniNeutre = acc.IncrementoPressioniNeutre == 1;
  c.Arias = numero(acc.IntensitaArias);
  c.Incroci = numero(acc.IntensitaIncroci);
  c.Durata = numero(acc.DurataTrifunac);

  const RecordParametriSismiciSito& sito = p.ParametriSismiciSito;
  c.Zona = sito.DescrizioneSito;
  c.Latitudine = TestoNumeroDoppio(sito.LatitudineSito, separatore);
  c.Longitudine = TestoNumeroDoppio(sito.LongitudineSito, separatore);

  // The loop goes over pointers because the default must land in the project's record, not in a
  // copy.
  for (float* v : {&a.FattorePermanentiSfavorevoli, &a.FattoreVariabiliSfavorevoli,
                   &a.FattorePermanentiFavorevoli, &a.FattoreVariabiliFavorevoli})
    if (*v <= 0.0f) *v = 1.0f;
  c.PermanentiSfavorevoli = numero(a.FattorePermanentiSfavorevoli);
  c.VariabiliSfavorevoli = numero(a.FattoreVariabiliSfavorevoli);
  c.PermanentiFavorevoli = numero(a.FattorePermanentiFavorevoli);
  c.VariabiliFavorevoli = numero(a.FattoreVariabiliFavorevoli);
  return c;
}

// One positive coefficient is enough: kh 0 with kv 0.05 gives "present", while negative values
// alone count as absent.
IndicatoreSismico IndicatoreSismicoPer(float kh, float kv) {
  if (kh > 0.0f || kv > 0.0f) return {1, 30818};
  return {2, 30819};
}

EsitoConfermaDatiGenerali ConfermaDatiGenerali(Progetto& p, const CampiDatiGenerali& c,
                                               char separatore, ElencoStatiAnnulla& annulla) {
  RecordModelloSezione& m = p.ModelloSezione;
  RecordDatiProgetto& d = p.DatiProgetto;
  RecordFattoriParziali& f = p.FattoriParziali;
  RecordFattoriAzioni& a = p.FattoriAzioni;
  RecordParametriSismiciSito& sito = p.ParametriSismiciSito;
  RecordDatiAccelerogramma& acc = p.DatiAccelerogramma;
  EsitoConfermaDatiGenerali esito;

  // Counts the search cannot use are refused before anything is stored. The radii matter only
  // to circles; for free-form surfaces an unusable count is simply not stored.
  const bool circolare = EdizioneCliente(p.ModoProgetto) || c.TipoSuperficie == 0 ||
                         (c.TipoSuperficie == -1 && m.TipoSuperficie != kSuperficiQualsiasi);
  // Both counts are read up front, but the slices are judged first: when both are unusable, only
  // the slices are reported.
  const auto conci = Conteggio(c.NumeroConci, kMinimoConci, kMassimoConci);
  const auto raggi = Conteggio(c.NumeroRaggi, kMinimoRaggi, kMassimoRaggi);
  if (!conci) {
    esito.messaggio = TestoLingua(kTestoConciFuoriIntervallo,
                                  "Il numero di conci deve essere compreso tra 4 e 50.");
    esito.rifiutato = CampoRifiutato::NumeroConci;
    return esito;
  }
  if (!raggi && circolare) {
    esito.messaggio = TestoLingua(kTestoRaggiFuoriIntervallo,
                                  "Il numero di raggi deve essere compreso tra 1 e 100.");
    esito.rifiutato = CampoRifiutato::NumeroRaggi;
    return esito;
  }

  // The required factor is what every result is judged by: a text that is no positive number
  // is refused rather than stored as 0 and later replaced by the default.
  // A point or a comma is read as the decimal mark, as the other tolerant fields read them.
  auto fattore = NumeroLocale(Rifilato(c.FattoreSicurezza), separatore);
  // With a comma as the separator, "1.3" fails the first reading and is taken here as 1.3.
  if (!fattore) fattore = NumeroLocale(Rifilato(c.FattoreSicurezza), '.');
  if (!fattore) fattore = NumeroLocale(Rifilato(c.FattoreSicurezza), ',');
  // The upper limit keeps the later cast to float defined, and the negated comparison also refuses
  // NaN.
  if (!fattore || !(*fattore > 0.0) || *fattore > std::numeric_limits<float>::max()) {
    esito.messaggio = TestoLingua(30930, "Grado di sicurezza ritenuto accettabile") + ": " +
                      TestoLingua(kTestoFattoreNonValido,
                                  "serve un numero maggiore di 0; nulla è stato memorizzato.");
    esito.rifiutato = CampoRifiutato::FattoreSicurezza;
    return esito;
  }

  if (c.TipoSuperficie == 0) m.TipoSuperficie = kSuperficiCircolari;
  if (c.TipoSuperficie == 1) m.TipoSuperficie = kSuperficiQualsiasi;

  d.DescrizioneCalcolo = Rifilato(c.DescrizioneCalcolo);
  m.FattoreSicurezzaRichiesto = static_cast<float>(*fattore);
  // The count can be missing here only for free-form surfaces; the old number of radii then stays.
  if (raggi) m.NumeroRaggi = *raggi;
  m.NumeroConci = *conci;
  Tollerante(c.ProfonditaBedrock, m.ProfonditaBedrock);
  if (c.TipoTerreno == 0 || c.TipoTerreno == 1) m.TipoTerreno = static_cast<uint8_t>(c.TipoTerreno);
  // Unlike the soil and surface lists, no selection is stored here, as -1, and so is an index past
  // the end of the list.
  m.IndiceNormativa =
      c.Normativa >= 0 && c.Normativa < kNumeroNormative ? static_cast<float>(c.Normativa) : -1.0f;
  d.TitoloProgetto = Rifilato(c.TitoloProgetto);
  d.Progettista = Rifilato(c.Progettista);
  // The picker's time of day is dropped, 45000.75 becoming 45000. The date is stored as a number,
  // so the next load reads it back even where a text stood before.
  d.DataProgetto = Variante{Variante::Data, std::floor(c.Data), {}};
  Tollerante(c.Kh, m.CoefficienteSismicoKh);
  Tollerante(c.Kv, m.CoefficienteSismicoKv);
  sito.DescrizioneSito = Rifilato(c.Zona);
  Tollerante(c.Latitudine, sito.LatitudineSito);
  Tollerante(c.Longitudine, sito.LongitudineSito);
  Tollerante(c.AmaxG, m.AccelerazioneMaxSuG);

  // Must follow the two coefficient lines above, since it copies the values as stored, not as
  // typed: a coefficient that was left unchanged is copied with its old value.
  sito.KhKvApplicati = {static_cast<double>(m.CoefficienteSismicoKh),
                        static_cast<double>(m.CoefficienteSismicoKv)};
  esito.indicatore = IndicatoreSismicoPer(m.CoefficienteSismicoKh, m.CoefficienteSismicoKv);

  Tollerante(c.TanPhi, f.FattoreTanPhi);
  Tollerante(c.Coesione, f.FattoreCoesione);
  Tollerante(c.CoesioneNonDrenata, f.FattoreCoesioneNonDrenata);
  f.RiduzioneParametri = c.Riduzione ? 1 : 0;
  Tollerante(c.CoefficienteResistenza, f.CoefficienteResistenza);

  Semplice(c.Arias, separatore, acc.IntensitaArias);
  Semplice(c.Incroci, separatore, acc.IntensitaIncroci);
  Semplice(c.Durata, separatore, acc.DurataTrifunac);
  acc.IncrementoPressioniNeutre = c.IncrementoPressioniNeutre ? 1 : 0;

  Tollerante(c.PermanentiSfavorevoli, a.FattorePermanentiSfavorevoli);
  Tollerante(c.VariabiliSfavorevoli, a.FattoreVariabiliSfavorevoli);
  Tollerante(c.PermanentiFavorevoli, a.FattorePermanentiFavorevoli);
  Tollerante(c.VariabiliFavorevoli, a.FattoreVariabiliFavorevoli);

  // Overrides the surface and soil type written above, so it has to come after them. The radii
  // have been checked for this case, because these editions count as circular in the test at the
  // top.
  if (EdizioneCliente(p.ModoProgetto)) {
    m.TipoSuperficie = kSuperficiCircolari;
    m.TipoTerreno = 0;
  }

  p.ProgettoModificato = kVero;
  // The snapshot takes the project as it stands at this call, so every write to the project
  // belongs above it.
  SalvaStatoAnnulla(annulla, p);
  esito.accettata = true;
  return esito;
}

bool DatiAccelerogrammaApplicabili(std::string_view amaxG, bool incrementoPressioni) {
  return ValoreNumerico(amaxG) != 0.0 && incrementoPressioni;
}

bool PulsanteZonaAbilitato(std::string_view zona, std::string_view latitudine,
                           std::string_view longitudine) {
  // A field is short below two characters after trimming. One longer field enables the button, so
  // "Rò" as the zone is enough on its own.
  const auto corto = [](std::string_view s) { return Caratteri(Rifilato(s)) < 2; };
  return !(corto(zona) && corto(latitudine) && corto(longitudine));
}

std::string TestoNumero(float valore, char separatore) {
  return TestoSingoloRegionale(valore, separatore);
}

std::string TestoNumeroDoppio(double valore, char separatore) {
  if (!std::isfinite(valore)) return "0";
  char testo[40];
  // to_chars writes a point whatever the process locale, so the separator can be put in
  // afterwards. Fifteen digits hide the binary tail: 0.1 + 0.2 shows as 0.3, and 1e20 as "1E+20".
  const auto [fine, errore] =
      std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::general, 15);
  if (errore != std::errc()) return "0";
  std::string s(testo, fine);
  std::replace(s.begin(), s.end(), 'e', 'E');
  if (s == "-0") return "0";
  return ConSeparatore(s, separatore);
}

std::string TestoCoefficienteSismico(float valore, char separatore) {
  if (!std::isfinite(valore)) return ConSeparatore("0.0", separatore);
  char testo[64];
  // Three decimals are written and trailing zeros cut down to one decimal: 0.15 goes from "0.150"
  // to "0.15", and 0 from "0.000" to "0.0".
  const auto [fine, errore] = std::to_chars(
      testo, testo + sizeof testo, static_cast<double>(valore), std::chars_format::fixed, 3);
  if (errore != std::errc()) return ConSeparatore("0.0", separatore);
  std::string s(testo, fine);
  while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  // A small negative value such as -0.0004 rounds to "-0.000" and is cut to "-0.0"; the sign is
  // dropped here.
  if (s == "-0.0") s = "0.0";
  return ConSeparatore(s, separatore);
}

std::optional<double> NumeroLocale(std::string_view testo, char separatore) {
  double v = 0.0;
  if (!NumeroRegionale(testo, separatore, v)) return std::nullopt;
  return v;
}

}  // namespace vardo
