// The QLN exchange file: sequential items, every point in metres with 50 m added to x and y.
#include <algorithm>
#include <cctype>

#include "exchange/importa_scambio.h"
#include "model/array_util.h"
#include "model/lingua.h"

namespace vardo {
namespace {

// Reads strata, section lines, water, loads and anchors from one stream of items into the project,
// then places the grid of circle centres. LeggiFileQLN sets the standard's index and passes Leggi
// to EseguiLettura as the step that works on the text. Leggi and its helper LettoreQLN share one
// cursor, so items must be taken in file order, unused ones included, or later values land in the
// wrong fields. Counts precede the lists they size, and lists are filled from slot 1. A strata
// count below 1, or a second one that differs, ends the reading with ErroreScambio.
constexpr double kOrigineQLN = 50.0;

// Works on its own copy of the name, turned to upper case, so "Bishop" and "BISHOP" both give 2.
// An unknown or empty name also gives 2 and raises no error.
int16_t MetodoQLN(std::string nome) {
  // toupper is undefined for negative values, which a plain char above 127 can be; hence the cast
  // through unsigned char.
  for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (nome == "FELLENIUS") return 1;
  if (nome == "BISHOP") return 2;
  if (nome == "JANBU") return 3;
  if (nome == "BELL") return 4;
  if (nome == "MORGENSTER PRICE") return 8;
  return 2;
}

// Coordinata adds the offset in metres before dividing by the length factor: 10 becomes 60 when
// the factor is 1. The first Vertici resizes its two arrays; the second writes slots da..n of a
// vector that must already reach n. X and Y are assigned in separate statements, which fixes the
// order of the two reads.
struct LettoreQLN {
  LettoreElementi& l;
  const UnitaVisualizzazione& u;
  float Coordinata() { return static_cast<float>((l.Numero() + kOrigineQLN) / u.FattoreLunghezze); }
  void Vertici(std::vector<float>& xs, std::vector<float>& ys, long n) {
    Redim(xs, n);
    Redim(ys, n);
    for (long i = 1; i <= n; ++i) {
      xs[static_cast<std::size_t>(i)] = Coordinata();
      ys[static_cast<std::size_t>(i)] = Coordinata();
    }
  }
  void Vertici(std::vector<RecordVertice>& v, long da, long n) {
    for (long i = da; i <= n; ++i) {
      v[static_cast<std::size_t>(i)].X = Coordinata();
      v[static_cast<std::size_t>(i)].Y = Coordinata();
    }
  }
};

// Zero, negative and NaN all become 1, so a factor missing its value has no effect when multiplied
// or divided by.
float PositivoOUno(float v) { return v > 0.0f ? v : 1.0f; }

void Leggi(const std::string& testo, Progetto& p, const UnitaVisualizzazione& u) {
  LettoreElementi l(testo);
  LettoreQLN q{l, u};
  RecordModelloSezione& m = p.ModelloSezione;
  RecordFattoriParziali& f = p.FattoriParziali;

  for (int i = 0; i < 5; ++i) l.Elemento();
  p.DatiProgetto.DescrizioneCalcolo = l.Testo();
  // A vertex number of the ground profile, kept until the end, where the centre grid is placed
  // over that vertex.
  const int16_t kGriglia = l.Intero();
  m.ProfonditaBedrock = l.Singolo();
  if (!(m.ProfonditaBedrock > 0.0f)) m.ProfonditaBedrock = 8.0f;
  m.NumeroConci = l.Intero();
  // Fewer than 4 slices gives 10, not 4.
  if (m.NumeroConci < 4) m.NumeroConci = 10;
  m.FattoreSicurezzaRichiesto = PositivoOUno(l.Singolo());
  m.CoefficienteSismicoKh = l.Singolo();
  m.CoefficienteSismicoKv = l.Singolo();
  m.MetodoCalcolo = MetodoQLN(l.Testo());
  m.TipoSuperficie = l.Intero();
  if (m.TipoSuperficie == 0) m.TipoSuperficie = kSuperficiCircolari;
  // Bishop takes circular surfaces whatever the file says; Fellenius is turned to circular only
  // from the any-shape type. Both the method and the type must be known by now.
  if (m.MetodoCalcolo == kMetodoBishop ||
      (m.TipoSuperficie == kSuperficiQualsiasi && m.MetodoCalcolo == kMetodoFellenius))
    m.TipoSuperficie = kSuperficiCircolari;
  if (l.ValoreOZero() == 2.0) f.RiduzioneParametri = 1;
  f.FattoreTanPhi = PositivoOUno(l.Singolo());
  f.FattoreCoesioneNonDrenata = PositivoOUno(l.Singolo());
  l.Numero();
  f.FattoreCoesione = PositivoOUno(l.Singolo());

  const long n = l.Conteggio();
  const long elementoStrati = l.NumeroElemento();
  if (n < 1)
    throw ErroreScambio(false, elementoStrati, TestoLingua(95009, "a strata count of 1 or more"));
  // The only sizing of the section lines in this reader: slot 0 for the ground and slots 1..n-1
  // for the boundaries rely on it.
  RidimensionaStrati(p, n);
  m.SceltaAngoloAttrito = 1;
  for (long i = 1; i <= n; ++i) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(i)];
    // Divided by 1000 and then by the display factor: 1800 becomes 1.8 when the factor is 1. The
    // saturated weight repeats it.
    s.PesoUnita = static_cast<float>(l.Numero() / 1000.0 / u.FattorePesi);
    s.PesoSaturo = s.PesoUnita;
    l.Elemento();
    s.AngoloPicco = l.Singolo();
    s.AngoloAttrito = s.AngoloPicco;
    s.Coesione = static_cast<float>(l.Numero() / 1000.0 / u.FattorePressioni);
    s.Colore = l.Lungo();
    s.Descrizione = l.Testo();
    s.Attivo = kVero;
    TestiStratoImportato(s, p.TestiStrati[static_cast<std::size_t>(i)]);
  }

  q.Vertici(p.OperaImportataX, p.OperaImportataY, l.Conteggio());
  q.Vertici(p.OperaImportataBisX, p.OperaImportataBisY, l.Conteggio());

  const long np = l.Conteggio();
  RecordLineaSezione& profilo = m.LineeSezione[0];
  profilo.NumeroVertici = static_cast<int16_t>(np);
  Redim(profilo.Vertici, np);
  RichiediProfilo(p, false, l.NumeroElemento());
  q.Vertici(profilo.Vertici, 1, np);

  // The strata count comes a second time and must agree. Only n - 1 lines follow, because the top
  // of the first stratum is the ground in slot 0.
  if (l.Conteggio() != n)
    throw ErroreScambio(false, l.NumeroElemento(),
                        TestoLingua(95011, "the strata count given before the strata"));
  for (long k = 1; k <= n - 1; ++k) {
    RecordLineaSezione& linea = m.LineeSezione[static_cast<std::size_t>(k)];
    const long c = l.Conteggio();
    linea.NumeroVertici = static_cast<int16_t>(c);
    RedimPreserve(linea.Vertici, c);
    q.Vertici(linea.Vertici, 1, c);
  }

  const long w = l.Conteggio();
  Redim(p.Falde, 1);
  RecordFalda& falda = p.Falde[1];
  falda.NumeroVertici = static_cast<int16_t>(w);
  Redim(falda.Vertici, w);
  q.Vertici(falda.Vertici, 1, w);
  if (w > 0) {
    p.FaldaAttiva = 1;
  } else {
    // No table at all: an active index into an empty list would point at nothing.
    Redim(p.Falde, 0);
    p.FaldaAttiva = 0;
  }

  // Emptied down to the unused slot 0, so the first push_back lands in slot 1.
  Redim(p.CarichiConcentrati, 0);
  Redim(p.CarichiDistribuiti, 0);
  const long carichi = l.Conteggio();
  // Each load takes eight items whatever its type; a load of an unknown type is dropped without
  // losing step with the file. Type 1 uses only the first point, types 2 and 3 use both.
  for (long i = 1; i <= carichi; ++i) {
    l.Elemento();
    const double tipo = l.ValoreOZero();
    const float x1 = q.Coordinata();
    const float y1 = q.Coordinata();
    const float x2 = q.Coordinata();
    const float y2 = q.Coordinata();
    const double valore = l.Numero();
    l.Elemento();
    if (tipo == 1.0) {
      RecordCaricoConcentrato c;
      c.Punto = {x1, y1};
      c.Fy = static_cast<float>(valore / 1000.0 / u.FattoreForze);
      p.CarichiConcentrati.push_back(c);
    } else if (tipo == 2.0 || tipo == 3.0) {
      RecordCaricoDistribuito c;
      c.Inizio = {x1, y1};
      c.Fine = {x2, y2};
      c.Q = static_cast<float>(valore / 1000.0 / u.FattorePressioni);
      p.CarichiDistribuiti.push_back(c);
    }
  }

  const long a = l.Conteggio();
  // One type per anchor, under the same index.
  Redim(p.Opere.TirantiSezione, a);
  Redim(p.Opere.TipiTirante, a);
  const double fl = u.FattoreLunghezze;
  for (long i = 1; i <= a; ++i) {
    TiranteImportato t;
    l.Elemento();
    t.x = static_cast<float>((l.Numero() + kOrigineQLN) / fl);
    t.y = static_cast<float>((l.Numero() + kOrigineQLN) / fl);
    t.inclinazione = l.Numero();
    // A spacing is a length, not a position, so it is scaled without the 50 m offset.
    t.interasse = static_cast<float>(l.Numero() / fl);
    for (int k = 0; k < 5; ++k) l.Elemento();
    t.libera = l.Numero();
    t.bulbo = l.Numero();
    t.diametroLibero = l.Numero();
    t.diametroBulbo = l.Numero();
    t.tiro = l.Singolo();
    ImpostaTiranteImportato(p, i, t, u);
  }

  // The centre grid above vertex k of the profile; the 2 m are metres, not display units.
  const auto& v = profilo.Vertici;
  // A vertex number of 0 becomes 1 and one past the end becomes np, so the index below stays
  // within the profile.
  const long k = std::clamp<long>(kGriglia, 1, np);
  // A sixth of the profile width. For x from 50 to 110, d = 10; above a vertex at (80, 60), with a
  // length factor of 1, the grid spans x 70 to 90 and y 62 to 82.
  const float d = (v[static_cast<std::size_t>(np)].X - v[1].X) / 6.0f;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin = v[static_cast<std::size_t>(k)].X - d;
  g.MagliaXMax = v[static_cast<std::size_t>(k)].X + d;
  g.MagliaYMin = v[static_cast<std::size_t>(k)].Y + static_cast<float>(2.0 / fl);
  g.MagliaYMax = g.MagliaYMin + 2.0f * d;
  CopiaProfiloTerreno(p);
}

}  // namespace

EsitoImportazione LeggiFileQLN(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u) {
  p.ModelloSezione.IndiceNormativa = 3.0f;
  return EseguiLettura(percorso, [&](const std::string& testo) { Leggi(testo, p, u); });
}

}  // namespace vardo
