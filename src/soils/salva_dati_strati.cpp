/*
 * Moves soil layers between the project and the grid, checks the typed cells, edits rows and
 * exchanges cohesion and peak friction with the DEM data. Typed texts and numeric values are
 * stored side by side, so that an entry such as "20-25" comes back as it was typed.
 * RiordinaListeStrati is the shared step that makes the project's parallel lists follow the rows,
 * by the saved layer number each row carries. Salva_Dati does no checking of its own, so
 * CellaStratoNonValida has to be asked first. PreparaDatiDEM must run before the DEM data are
 * edited and RiportaDatiDEM afterwards, with the seeds the first one returned.
 */
#include "soils/salva_dati_strati.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/array_util.h"
#include "model/costanti.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// Shared by every save in the program and empty until installed. It is tested before each call
// because calling an empty std::function throws.
std::function<void(Progetto&)> fotografiaAnnulla;

std::string Rifila(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The heading row 0 counts as outside, as does anything past the last row.
bool Dentro(const GrigliaStrati& g, int r) { return r >= 1 && r < static_cast<int>(g.size()); }

// Everything of a row but its fixed cell moves when layers are inserted or deleted.
void SpostaRiga(GrigliaStrati& g, int da, int a) {
  // The fixed cell stays with the position. Everything else, including the saved layer number,
  // permeability data, colour and height, comes from the source, or from a blank row when the
  // source lies below the grid.
  const std::string fissa = g[static_cast<std::size_t>(a)].Testi[0];
  g[static_cast<std::size_t>(a)] =
      Dentro(g, da) ? g[static_cast<std::size_t>(da)] : RigaGrigliaStrati{};
  g[static_cast<std::size_t>(a)].Testi[0] = fissa;
}

// Resets the fields outside the texts as well, so that an inserted row keeps no link to the layer
// that stood there.
void SvuotaRiga(RigaGrigliaStrati& r) {
  const std::string fissa = r.Testi[0];
  r = RigaGrigliaStrati{};
  r.Testi[0] = fissa;
}

// A plain number: blanks around it, a sign, digits with one decimal point or comma.
std::optional<double> NumeroSemplice(const std::string& testo) {
  // Stricter than ValoreIniziale, since the whole text must be a number: ".5" and "+3,2" pass,
  // while "1.234,5" (second separator), "1e3" and a lone "-" are refused.
  const std::string t = Rifila(testo);
  if (t.empty()) return std::nullopt;
  std::size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
  bool cifre = false, separatore = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      cifre = true;
    else if ((t[i] == '.' || t[i] == ',') && !separatore)
      separatore = true;
    else
      return std::nullopt;
  }
  if (!cifre) return std::nullopt;
  return ValoreNumerico(t);
}

bool CellaValida(const std::string& testo, int colonna) {
  const std::string t = Rifila(testo);
  // An empty cell is allowed; only a filled one has to make sense.
  if (t.empty()) return true;
  std::vector<std::string> parti;
  // The search starts at the second character, so a leading minus stays with its number. "20-25"
  // splits into 20 and 25, while "-5" stays whole and is refused as negative. "20-" leaves an
  // empty second part and is refused too.
  const std::size_t trattino = t.find('-', 1);
  if (trattino != std::string::npos) {
    parti = {t.substr(0, trattino), t.substr(trattino + 1)};
  } else {
    parti = {t};
  }
  const bool angolo = colonna == kColAttritoPicco || colonna == kColAttritoResiduo;
  for (const std::string& parte : parti) {
    const std::optional<double> v = NumeroSemplice(parte);
    // Both parts must pass. For an angle 89.9 is accepted and 90 is not, so "30-90" fails.
    if (!v || *v < 0.0 || (angolo && *v >= 90.0)) return false;
  }
  return true;
}

void AggiornaCellaColore(RigaGrigliaStrati& r) {
  const std::string file = Rifila(r.Testi[kColTexture]);
  // The cell shows text only for a missing file; otherwise it is cleared, which also removes an
  // earlier message.
  r.Testi[kColColore] = !file.empty() && EsisteFile(file) != kVero ? TestoTextureMancante() : "";
}

}  // namespace

void SegnaNuovoStratoPermeabile(RigaGrigliaStrati& riga) {
  // A choice already made, even "0" for impermeable, is left alone.
  if (!riga.DatiPermeabile.empty()) return;
  riga.DatiPermeabile = "-1";
  riga.Testi[kColPermeabile] = TestoLingua(kTestoPermeabile, "Permeabile");
}

// Reads as much of the beginning as forms a number and ignores the rest: " 12abc" gives 12,
// "1.2.3" gives 1.2 and "3,5" gives 3, because a comma ends the number. Callers that count layers
// rely on 0 for a text without a number.
double ValoreIniziale(std::string_view testo) {
  std::size_t i = 0;
  while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
  std::string numero;
  if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) {
    // A plus sign is dropped because std::from_chars does not accept one.
    if (testo[i] == '-') numero += '-';
    ++i;
  }
  bool punto = false;
  for (; i < testo.size(); ++i) {
    const char c = testo[i];
    if (c >= '0' && c <= '9') {
      numero += c;
    } else if (c == '.' && !punto) {
      numero += c;
      punto = true;
    } else {
      break;
    }
  }
  double v = 0.0;
  const auto [fine, errore] = std::from_chars(numero.data(), numero.data() + numero.size(), v);
  // No digits, or a value too large for a double, gives 0 instead of an error.
  return errore == std::errc() && std::isfinite(v) ? v : 0.0;
}

std::string TestoTextureMancante() { return TestoLingua(91001, "(file mancante)"); }

// Counts up to the first row whose number reads as 0; rows below it are ignored by the save and by
// the row operations. The limit keeps the result within 16 bits.
int16_t ContaStratiGriglia(const GrigliaStrati& g) {
  int r = 1;
  while (Dentro(g, r) && ValoreIniziale(g[static_cast<std::size_t>(r)].Testi[kColNumero]) != 0.0 &&
         r < 32767)
    ++r;
  return static_cast<int16_t>(r - 1);
}

GrigliaStrati CaricaGrigliaStrati(const Progetto& p, int righeScorta) {
  const long n = std::max<long>(0, UBound(p.StratiTerreno));
  // Heading, layers and at least one spare row, even when the project has no layers.
  GrigliaStrati g(static_cast<std::size_t>(n + std::max(1, righeScorta) + 1));
  for (long k = 1; k <= n; ++k) {
    const RecordStrato& st = p.StratiTerreno[static_cast<std::size_t>(k)];
    const RecordTestiStrato* tx = Elemento(p.TestiStrati, k);
    RigaGrigliaStrati& r = g[static_cast<std::size_t>(k)];
    r.StratoOrigine = static_cast<int16_t>(k);
    r.Testi[kColNumero] = std::to_string(k);
    // The number cells come from the stored texts, not from the float values. A layer without a
    // text record leaves them empty.
    if (tx) {
      // Texts 0 to 5 stand in the order of the columns from kColPeso on; changing the column order
      // breaks this loop and its counterpart in Salva_Dati.
      for (int i = 0; i <= 5; ++i)
        r.Testi[static_cast<std::size_t>(kColPeso) + i] = tx->Testi[static_cast<std::size_t>(i)];
      r.Testi[kColPermeabilita] = tx->Testi[7];
      const double altezza = ValoreIniziale(tx->Testi[15]);
      // An unreadable or out-of-range height leaves the row's default; the upper limit also keeps
      // the conversion within 32 bits.
      if (altezza > 0.0 && altezza < 1.0e6) r.AltezzaRiga = static_cast<int32_t>(altezza);
    }
    r.Testi[kColDescrizione] = st.Descrizione;
    const bool permeabile = st.Attivo == kVero;
    r.Testi[kColPermeabile] = permeabile ? TestoLingua(kTestoPermeabile, "Permeabile")
                                         : TestoLingua(kTestoImpermeabile, "Impermeabile");
    // The save reads this field and not the caption, which depends on the language.
    r.DatiPermeabile = permeabile ? "-1" : "0";
    r.ColoreSfondo = st.Colore;
    // A texture whose file is gone keeps its path: the cell says so, and the save keeps it.
    r.Testi[kColTexture] = st.FileTessitura;
    AggiornaCellaColore(r);
  }
  return g;
}

float AngoloCritico(float angoloPicco) {
  const float r = ConvertiInRadianti(angoloPicco);
  // The arctangent of two thirds of the peak tangent, rounded to two decimals: 30 degrees gives
  // tan 0.5774, two thirds of it 0.3849, and so 21.05 degrees.
  const double a = std::atan((2.0 / 3.0) * std::tan(static_cast<double>(r))) * 180.0 / kPi;
  return static_cast<float>(std::nearbyint(a * 100.0) / 100.0);
}

void InstallaFotografiaAnnulla(std::function<void(Progetto&)> fotografia) {
  // Replaces any earlier function; an empty one turns the snapshots off.
  fotografiaAnnulla = std::move(fotografia);
}

void RegistraModificaStrati(Progetto& p) {
  // Set before the snapshot, so the function receives a project already marked as changed.
  p.ProgettoModificato = kVero;
  if (fotografiaAnnulla) fotografiaAnnulla(p);
}

// Element k of `origini` names the old layer that becomes layer k; 0 or an unknown number gives a
// blank record. With {0, 3, 0, 1} the old third layer comes first, a new one second and the old
// first one last, while the old second layer is dropped.
void RiordinaListeStrati(Progetto& p, const std::vector<int16_t>& origini) {
  const int n = std::max(0, static_cast<int>(origini.size()) - 1);
  const std::vector<RecordStrato> prima = p.StratiTerreno;
  const std::vector<RecordTestiStrato> testiPrima = p.TestiStrati;
  std::vector<RecordStrato> strati(static_cast<std::size_t>(n) + 1);
  std::vector<RecordTestiStrato> testi(static_cast<std::size_t>(n) + 1);
  // Element 0 is no layer and is carried over unchanged.
  if (!prima.empty()) strati[0] = prima[0];
  if (!testiPrima.empty()) testi[0] = testiPrima[0];
  for (int k = 1; k <= n; ++k) {
    const long o = origini[static_cast<std::size_t>(k)];
    if (const RecordStrato* s = o >= 1 ? Elemento(prima, o) : nullptr)
      strati[static_cast<std::size_t>(k)] = *s;
    if (const RecordTestiStrato* t = o >= 1 ? Elemento(testiPrima, o) : nullptr)
      testi[static_cast<std::size_t>(k)] = *t;
  }

  // The DEM list keeps its length, which tells the analysis whether every layer has DEM data.
  std::vector<RecordParametriDEM>& dem = p.ParametriDEMStrati;
  // The DEM list is rewritten in place, so it needs a copy to read from: with {0, 2, 1} entry 2
  // must receive the old entry 1, which has already been overwritten by then.
  const std::vector<RecordParametriDEM> demPrima = dem;
  const long u = UBound(demPrima);
  for (long k = 1; k <= std::min<long>(n, u); ++k) {
    const long o = origini[static_cast<std::size_t>(k)];
    dem[static_cast<std::size_t>(k)] =
        o >= 1 && o <= u ? demPrima[static_cast<std::size_t>(o)] : RecordParametriDEM{};
  }

  p.StratiTerreno = std::move(strati);
  p.TestiStrati = std::move(testi);
  RecordModelloSezione& m = p.ModelloSezione;
  if (n > 0) {
    const long lineePrima = UBound(m.LineeSezione);
    RedimPreserve(m.LineeSezione, n - 1);
    for (long k = std::max<long>(0, lineePrima + 1); k <= n - 1; ++k)
      Redim(m.LineeSezione[static_cast<std::size_t>(k)].Vertici, 0);
  }
  // Unlike the lines, the polygons run up to index n.
  RedimPreserve(m.PoligoniStrati, n);
}

// Goes row by row and from left to right, so the cell reported is the first bad one in reading
// order. Permeability is not tested.
std::optional<CellaStratoRifiutata> CellaStratoNonValida(const GrigliaStrati& g) {
  const int n = ContaStratiGriglia(g);
  for (int k = 1; k <= n; ++k)
    for (int c = kColPeso; c <= kColAttritoResiduo; ++c)
      if (!CellaValida(g[static_cast<std::size_t>(k)].Testi[static_cast<std::size_t>(c)], c))
        return CellaStratoRifiutata{k, c};
  return std::nullopt;
}

std::string MessaggioCellaStrato(const CellaStratoRifiutata& c) {
  // The order must follow the columns from kColPeso on, because the column offset is the index.
  static constexpr std::pair<int, const char*> kCampi[] = {{476, "Peso"},
                                                           {480, "Peso saturo"},
                                                           {477, "Coesione"},
                                                           {962, "Coesione non drenata"},
                                                           {967, "Angolo di attrito di picco"},
                                                           {966, "Angolo di attrito residuo"}};
  // Keeps the index inside the table even for a column outside the checked ones.
  const int i = std::clamp(c.colonna - kColPeso, 0, 5);
  const std::string campo = TestoLingua(kCampi[i].first, kCampi[i].second);
  const bool angolo = c.colonna == kColAttritoPicco || c.colonna == kColAttritoResiduo;
  return TestoLingua(kTestoStratoCella, "Strato") + " " + std::to_string(c.riga) + ", " + campo +
         ": " +
         (angolo ? TestoLingua(kTestoAngoloNonValido,
                               "serve un numero da 0 a meno di 90 (o due uniti da \"-\"); "
                               "nulla è stato memorizzato.")
                 : TestoLingua(kTestoValoreNonValido,
                               "serve un numero non negativo (o due uniti da \"-\"); "
                               "nulla è stato memorizzato."));
}

void Salva_Dati(Progetto& p, const GrigliaStrati& g) {
  // The state before OK goes into the history first, so that Undo brings the layers back even
  // when nothing since the opening took a snapshot.
  if (fotografiaAnnulla) fotografiaAnnulla(p);
  // Set only after the first snapshot, which therefore holds the flag as it was before the save.
  p.ProgettoModificato = kVero;
  const int n = ContaStratiGriglia(g);
  // Each row carries the record of the layer it was loaded from, wherever it moved to.
  std::vector<int16_t> origini(static_cast<std::size_t>(n) + 1, 0);
  for (int k = 1; k <= n; ++k)
    origini[static_cast<std::size_t>(k)] = g[static_cast<std::size_t>(k)].StratoOrigine;
  // Must precede the loop below: it gives both lists n + 1 elements and puts each old record under
  // its new number, with the fields the grid does not show.
  RiordinaListeStrati(p, origini);

  const uint8_t scelta = p.ModelloSezione.SceltaAngoloAttrito;
  for (int k = 1; k <= n; ++k) {
    const RigaGrigliaStrati& riga = g[static_cast<std::size_t>(k)];
    RecordStrato& st = p.StratiTerreno[static_cast<std::size_t>(k)];
    RecordTestiStrato& tx = p.TestiStrati[static_cast<std::size_t>(k)];

    tx.Testi[15] = std::to_string(riga.AltezzaRiga);
    // Stored untrimmed, exactly as typed; the numeric fields are read from the same cells further
    // down.
    for (int i = 0; i <= 5; ++i)
      tx.Testi[static_cast<std::size_t>(i)] = riga.Testi[static_cast<std::size_t>(kColPeso) + i];
    tx.Testi[7] = riga.Testi[kColPermeabilita];

    auto valore = [&](int c) {
      return static_cast<float>(ValoreNumerico(riga.Testi[static_cast<std::size_t>(c)]));
    };
    st.PesoUnita = valore(kColPeso);
    st.PesoSaturo = valore(kColPesoSaturo);
    st.Coesione = valore(kColCoesione);
    st.CoesioneNonDrenata = valore(kColCoesioneNonDrenata);
    st.AngoloPicco = valore(kColAttritoPicco);
    st.AngoloResiduo = valore(kColAttritoResiduo);
    st.Permeabilita = valore(kColPermeabilita);
    // A row whose permeability was never chosen is a new layer, permeable like the layers of the
    // rock editor and of the imports.
    st.Attivo =
        riga.DatiPermeabile.empty() || ValoreIniziale(riga.DatiPermeabile) != 0.0 ? kVero : kFalso;

    const std::string file = Rifila(riga.Testi[kColTexture]);
    // The swatch colour is stored only without a texture; with one, the record's former colour
    // stays.
    if (!file.empty()) {
      st.FileTessitura = file;
    } else {
      st.Colore = riga.ColoreSfondo;
      st.FileTessitura.clear();
    }
    st.Descrizione = Rifila(riga.Testi[kColDescrizione]);

    // Sets the friction angle in use and its text 6 together, after the peak and residual angles
    // above have been stored. Choice 3 computes it, so a peak of 30 is stored as 21.05; another
    // choice leaves angle and text as the record had them.
    switch (scelta) {
      case 1:
        st.AngoloAttrito = st.AngoloPicco;
        tx.Testi[6] = tx.Testi[4];
        break;
      case 2:
        st.AngoloAttrito = st.AngoloResiduo;
        tx.Testi[6] = tx.Testi[5];
        break;
      case 3:
        st.AngoloAttrito = AngoloCritico(st.AngoloPicco);
        tx.Testi[6] = TestoSingolo(st.AngoloAttrito);
        break;
      default:
        break;
    }
  }
  // A second snapshot, now of the saved state, so the history holds both sides of the change.
  RegistraModificaStrati(p);
}

// ---- row operations -----------------------------------------------------------------------

void CancellaStratiGriglia(GrigliaStrati& g, int riga, int k) {
  if (riga < 1 || k < 1) return;
  const int n = ContaStratiGriglia(g);
  // Rising order reads each row before it is overwritten. With 4 layers, deleting row 2 moves 3 to
  // 2 and 4 to 3, and the unnumbered row 5 clears row 4.
  for (int j = riga; j <= n; ++j) SpostaRiga(g, j + k, j);
  for (int j = 1; j <= n; ++j) {
    std::string& numero = g[static_cast<std::size_t>(j)].Testi[kColNumero];
    // Vacated rows must stay unnumbered, or they would count as layers again.
    if (!numero.empty()) numero = std::to_string(j);
  }
}

void InserisciStratiGriglia(GrigliaStrati& g, int riga, int k) {
  if (riga < 1 || k < 1) return;
  const int n = ContaStratiGriglia(g);
  // Limits the insertion to the row just below the last layer, since a gap would end the count
  // early.
  riga = std::min(riga, n + 1);
  // One unnumbered row at least must stay below the layers.
  const std::size_t serve = static_cast<std::size_t>(n) + k + 2;
  if (g.size() < serve) g.resize(serve);
  // Falling order, so that no row is overwritten before it has moved down.
  for (int j = n; j >= riga; --j) SpostaRiga(g, j, j + k);
  for (int j = riga; j < riga + k; ++j) {
    // Clear first, then mark: clearing resets the permeability data, and the marking acts only
    // while they are empty.
    SvuotaRiga(g[static_cast<std::size_t>(j)]);
    SegnaNuovoStratoPermeabile(g[static_cast<std::size_t>(j)]);
  }
  // Comes last because clearing has emptied the numbers of the new rows.
  for (int j = 1; j <= n + k; ++j)
    g[static_cast<std::size_t>(j)].Testi[kColNumero] = std::to_string(j);
}

void IncollaStratoGriglia(GrigliaStrati& g, int sorgente, int destinazione) {
  if (!Dentro(g, sorgente) || !Dentro(g, destinazione)) return;
  // Height and saved layer number are not pasted, so the destination still saves into its own
  // record.
  const RigaGrigliaStrati da = g[static_cast<std::size_t>(sorgente)];
  RigaGrigliaStrati& a = g[static_cast<std::size_t>(destinazione)];
  for (int c = kColNumero; c < kColonneGrigliaStrati; ++c)
    a.Testi[static_cast<std::size_t>(c)] = da.Testi[static_cast<std::size_t>(c)];
  a.Testi[kColNumero] = std::to_string(destinazione);
  // The caption alone would not be enough, since the save reads this field.
  a.DatiPermeabile = da.DatiPermeabile;
  a.ColoreSfondo = da.ColoreSfondo;
  AggiornaCellaColore(a);
}

// Brings the data behind a row in line with its texts. The caption must match the current language
// exactly; any other text leaves the permeability as it was.
void AllineaRiga(RigaGrigliaStrati& riga) {
  const std::string& t = riga.Testi[kColPermeabile];
  if (t == TestoLingua(kTestoPermeabile, "Permeabile"))
    riga.DatiPermeabile = "-1";
  else if (t == TestoLingua(kTestoImpermeabile, "Impermeabile"))
    riga.DatiPermeabile = "0";
  AggiornaCellaColore(riga);
}

// Each row begins with a carriage return and each cell ends with a tab, the last one included.
// Spare rows are written too, and a grid with only the heading gives an empty text.
std::string TestoStratigrafia(const GrigliaStrati& g) {
  std::string s;
  for (std::size_t r = 1; r < g.size(); ++r) {
    s += '\r';
    for (const std::string& t : g[r].Testi) {
      s += t;
      s += '\t';
    }
  }
  return s;
}

// ---- DEM data hand-over -------------------------------------------------------------------

SemiDatiDEM PreparaDatiDEM(Progetto& p) {
  const long n = UBound(p.StratiTerreno);
  // Brings the DEM list to one entry per layer, with element 0 unused.
  RedimPreserve(p.ParametriDEMStrati, std::max<long>(0, n));
  SemiDatiDEM semi;
  semi.Coesione.resize(p.ParametriDEMStrati.size());
  semi.Attrito.resize(p.ParametriDEMStrati.size());
  for (long k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const RecordStrato& st = p.StratiTerreno[i];
    RecordParametriDEM& d = p.ParametriDEMStrati[i];
    // Element 1 takes the layer's value, and the same float is remembered as seed. An array too
    // short for element 1 is skipped and leaves the seed empty.
    if (d.Coesione.size() >= 2) semi.Coesione[i] = d.Coesione[1] = st.Coesione;
    if (d.Attrito.size() >= 2) semi.Attrito[i] = d.Attrito[1] = st.AngoloPicco;
  }
  return semi;
}

void RiportaDatiDEM(const Progetto& p, const SemiDatiDEM& semi, GrigliaStrati& g) {
  const long u = UBound(p.ParametriDEMStrati);
  // An exact comparison is right here, because the seed is a copy of the float written. A missing
  // seed counts as changed.
  const auto cambiato = [](const std::vector<std::optional<float>>& v, long o, float valore) {
    const auto i = static_cast<std::size_t>(o);
    return i >= v.size() || !v[i] || *v[i] != valore;
  };
  for (std::size_t r = 1; r < g.size(); ++r) {
    // Looked up by saved layer and not by row position, as rows may have moved; new rows have no
    // DEM entry and are passed over.
    const long o = g[r].StratoOrigine;
    if (o < 1 || o > u) continue;
    const RecordParametriDEM& d = p.ParametriDEMStrati[static_cast<std::size_t>(o)];
    // Only a changed value replaces the cell, so a typed "20-25" survives when the DEM data were
    // left alone.
    if (d.Coesione.size() >= 2 && cambiato(semi.Coesione, o, d.Coesione[1]))
      g[r].Testi[kColCoesione] = TestoSingolo(d.Coesione[1]);
    if (d.Attrito.size() >= 2 && cambiato(semi.Attrito, o, d.Attrito[1]))
      g[r].Testi[kColAttritoPicco] = TestoSingolo(d.Attrito[1]);
  }
}

}  // namespace vardo
