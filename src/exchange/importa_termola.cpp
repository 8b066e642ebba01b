// The Termola exchange file: sequential items in one fixed order, the subsoil, a water table,
// the footing's outline and pressure, the ground profile and the strata boundaries. Values are
// metres, kN and kPa, with no shift of the coordinates.
#include <algorithm>

#include "exchange/importa_scambio.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

constexpr double kKNInTonnellate = 0.10197;

float Arrotondato(double v) { return static_cast<float>(ArrotondaPari(v, 2)); }

// Each read moves the reader on by one item, so the order of the statements is the order of the
// file, and moving one would give later fields the wrong values.
void Leggi(const std::string& testo, Progetto& p, const UnitaVisualizzazione& u) {
  LettoreElementi l(testo);
  RecordModelloSezione& m = p.ModelloSezione;
  const double fl = u.FattoreLunghezze;
  auto coordinata = [&] { return static_cast<float>(l.Numero() / fl); };

  Redim(p.OperaImportataBisX, 0);
  Redim(p.OperaImportataBisY, 0);
  // These two items are passed over, and the bare Elemento calls further down likewise skip the
  // one item ahead of each block.
  l.Elemento();
  l.Elemento();
  const long n = l.Conteggio();
  if (n < 1)
    throw ErroreScambio(false, l.NumeroElemento(),
                        TestoLingua(95009, "a strata count of 1 or more"));
  RidimensionaStrati(p, n);

  for (long j = 1; j <= n; ++j) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(j)];
    // With a weight factor of 1, 18 kN/m3 gives 18 * 0.10197 = 1.83546, stored as 1.84.
    s.PesoUnita = Arrotondato(kKNInTonnellate * l.Numero() / u.FattorePesi);
    s.PesoSaturo = Arrotondato(kKNInTonnellate * l.Numero() / u.FattorePesi);
    s.AngoloPicco = l.Singolo();
    // The file has one friction angle per layer, which serves for both fields.
    s.AngoloAttrito = s.AngoloPicco;
    s.Coesione = Arrotondato(kKNInTonnellate * l.Numero() / u.FattorePressioni);
    s.CoesioneNonDrenata = Arrotondato(kKNInTonnellate * l.Numero() / u.FattorePressioni);
    s.Colore = l.Lungo();
    s.FileTessitura = l.Testo();
    s.Descrizione = l.Testo();
    s.Attivo = kVero;
    RecordTestiStrato& t = p.TestiStrati[static_cast<std::size_t>(j)];
    // The texts are made from the fields just stored, so this call has to follow them. Cell 7 is
    // not among those it fills and takes the description.
    TestiStratoImportato(s, t);
    t.Testi[7] = s.Descrizione;
  }

  // The format holds two water points whatever its count says; a count of them beyond two
  // would send later readers past the points stored.
  l.Elemento();
  const int16_t nFalda = l.Intero();
  RecordFalda& falda = m.FaldaCorrente;
  float fx[2], fy[2];
  for (int i = 0; i < 2; ++i) {
    fx[i] = coordinata();
    fy[i] = coordinata();
  }
  if (nFalda > 0) {
    falda.NumeroVertici = 2;
    Redim(falda.Vertici, 2);
    for (int i = 0; i < 2; ++i) {
      falda.Vertici[static_cast<std::size_t>(i) + 1].X = fx[i];
      falda.Vertici[static_cast<std::size_t>(i) + 1].Y = fy[i];
    }
    // The analysis takes its water from the project's tables when there are any.
    Redim(p.Falde, 1);
    p.Falde[1] = falda;
    p.FaldaAttiva = 1;
  } else {
    falda.NumeroVertici = 0;
  }

  l.Elemento();
  const long no = l.Conteggio();
  Redim(p.OperaImportataX, no);
  Redim(p.OperaImportataY, no);
  for (long i = 1; i <= no; ++i) {
    p.OperaImportataX[static_cast<std::size_t>(i)] = coordinata();
    p.OperaImportataY[static_cast<std::size_t>(i)] = coordinata();
  }

  l.Elemento();
  // Both values are read before the test on q, so a file without a load stays in step.
  const float q = l.Singolo();
  const float b = l.Singolo();
  if (q > 0.0f) {
    // The load starts at the first outline point, which must therefore exist.
    if (no < 1)
      throw ErroreScambio(false, l.NumeroElemento(),
                          TestoLingua(95800, "an outline point where the foundation load starts"));
    Redim(p.CarichiDistribuiti, 1);
    RecordCaricoDistribuito& c = p.CarichiDistribuiti[1];
    c.Inizio = {p.OperaImportataX[1], p.OperaImportataY[1]};
    // A pressure of 100 kPa becomes 10.197 and is stored as 10.2 with a factor of 1.
    c.Q = Arrotondato(kKNInTonnellate * q / u.FattorePressioni);
    c.L = static_cast<float>(b / fl);
    // Along the profile held before the file's own is read.
    PuntoLungoProfilo(p, c.Inizio.X, c.Inizio.Y, c.Fine.X, c.Fine.Y, c.L);
  }

  l.Elemento();
  const long np = l.Conteggio();
  // The reference holds to the end of the function, since the list of section lines is not resized
  // again here.
  RecordLineaSezione& profilo = m.LineeSezione[0];
  profilo.NumeroVertici = static_cast<int16_t>(np);
  RedimPreserve(profilo.Vertici, np);
  for (long i = 1; i <= np; ++i) {
    profilo.Vertici[static_cast<std::size_t>(i)].X = coordinata();
    profilo.Vertici[static_cast<std::size_t>(i)].Y = coordinata();
  }
  // Remembered now so that a refusal of the profile names its place in the file and not the end of
  // the boundaries read after it.
  const long elementoProfilo = l.NumeroElemento();

  l.Elemento();
  // A single layer has no boundary, and the loop does not run.
  for (long k = 1; k <= n - 1; ++k) {
    RecordLineaSezione& linea = m.LineeSezione[static_cast<std::size_t>(k)];
    const long c = l.Conteggio();
    linea.NumeroVertici = static_cast<int16_t>(c);
    RedimPreserve(linea.Vertici, c);
    for (long i = 1; i <= c; ++i) {
      linea.Vertici[static_cast<std::size_t>(i)].X = coordinata();
      linea.Vertici[static_cast<std::size_t>(i)].Y = coordinata();
    }
  }

  // Must come before the grid is worked out, which reads the first and last vertex of the profile.
  RichiediProfilo(p, false, elementoProfilo);
  const auto& v = profilo.Vertici;
  // The grid leaves an eighth of the profile's width free at each side. For x from 0 to 40 and a
  // last vertex at height 10, d is 5 and the grid spans x 5 to 35 and y 10 to 15.
  const float d = (v[static_cast<std::size_t>(np)].X - v[1].X) / 8.0f;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin = v[1].X + d;
  g.MagliaXMax = v[static_cast<std::size_t>(np)].X - d;
  g.MagliaYMin = v[static_cast<std::size_t>(np)].Y;
  g.MagliaYMax = g.MagliaYMin + d;
  CopiaProfiloTerreno(p);
}

}  // namespace

EsitoImportazione LeggiFileTermola(const std::string& percorso, Progetto& p,
                                   const UnitaVisualizzazione& u) {
  return EseguiLettura(percorso, [&](const std::string& testo) { Leggi(testo, p, u); });
}

}  // namespace vardo
