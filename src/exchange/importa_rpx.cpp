// The RPX exchange file: sequential items, every point in metres with 5 m added to x and y;
// forces, pressures and unit weights in kilograms.
#include <algorithm>
#include <cmath>

#include "exchange/importa_scambio.h"
#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// Fills the project from one stream of items: piles, loads, wall outline, anchors, strata, section
// lines and water, ending with the grid of circle centres. LeggiFileRPX sets defaults and hands
// Leggi to EseguiLettura; Leggi takes the items strictly in file order, discarding those it has no
// use for. Some data arrives before what it depends on and is held back: the outline count waits
// for its points, the load abscissas for the ground profile. Counts that would break the layout,
// such as more than three pile rows, end the reading with ErroreScambio.
constexpr double kOrigineRPX = 5.0;
// Leggi indexes vertices 1 to 8 by number when it places the loads and the grid, so this is part
// of the layout and not a limit that can be raised alone.
constexpr long kVerticiProfiloRPX = 8;

// The first of the texts found in the standard's name, letter case counting.
float NormativaDaTesto(const std::string& testo) {
  // The order of the table decides when several keys occur: a text with both "EC" and "British"
  // gives 7. A text with none of them, such as "british" in small letters, gives 4.
  static const std::pair<const char*, float> norme[] = {{"NTC", 4.0f},     {"D.M.", 0.0f},
                                                        {"EC", 7.0f},      {"STAS", 4.0f},
                                                        {"British", 5.0f}, {"3274", 6.0f}};
  for (const auto& [chiave, indice] : norme)
    if (testo.find(chiave) != std::string::npos) return indice;
  return 4.0f;
}

// Strips blanks and tabs at both ends. A text of blanks only returns early, as there is no first
// character to cut from. For two blanks, "ab" and one blank, a = 2 and the last is 3, so the
// length is 3 - 2 + 1 = 2.
std::string Rifila(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Shares the cursor of l with Leggi. Coordinata adds 5 m before the scaling, so 7 becomes 12 when
// fl is 1. Vertici fills slots 1..n, x before y, and leaves the sizing to the caller.
struct LettoreRPX {
  LettoreElementi& l;
  double fl;
  float Coordinata() { return static_cast<float>((l.Numero() + kOrigineRPX) / fl); }
  void Vertici(std::vector<RecordVertice>& v, long n) {
    for (long i = 1; i <= n; ++i) {
      v[static_cast<std::size_t>(i)].X = Coordinata();
      v[static_cast<std::size_t>(i)].Y = Coordinata();
    }
  }
};

// The two ends of a distributed load as the file gives them, measured from a profile vertex that
// is read only later.
struct CaricoInSospeso {
  double xa = 0.0;
  double xb = 0.0;
};

void Leggi(const std::string& testo, Progetto& p, const UnitaVisualizzazione& u) {
  LettoreElementi l(testo);
  const double fl = u.FattoreLunghezze;
  LettoreRPX x{l, fl};
  RecordModelloSezione& m = p.ModelloSezione;
  RecordFattoriParziali& f = p.FattoriParziali;
  RecordOpere& o = p.Opere;

  l.Elemento();
  l.Elemento();
  const long n = l.Conteggio();
  if (n < 1)
    throw ErroreScambio(false, l.NumeroElemento(),
                        TestoLingua(95009, "a strata count of 1 or more"));

  // Only the count stands here; the outline points themselves come after the strata.
  const long mContorno = l.Conteggio();
  const double righePali = l.Numero();
  // Comparing with the four values also rejects fractions and NaN. The cast below is then exact
  // and P stays within the four-entry tables.
  if (righePali != 0.0 && righePali != 1.0 && righePali != 2.0 && righePali != 3.0)
    throw ErroreScambio(false, l.NumeroElemento(),
                        TestoLingua(95012, "a number of pile rows from 0 to 3"));
  const long P = static_cast<long>(righePali);
  const double interasse = l.Singolo();
  l.Elemento();
  const double kh = l.Numero();
  const double kv = l.Numero();
  m.CoefficienteSismicoKh = static_cast<float>(kh);
  m.CoefficienteSismicoKv = static_cast<float>(kv);
  p.ParametriSismiciSito.KhKvApplicati = {kh, kv};
  const std::string metodo = l.Testo();
  l.Elemento();
  m.TipoSuperficie = kSuperficiCircolari;
  p.DatiProgetto.DescrizioneCalcolo = Rifila(l.Testo());
  m.FattoreSicurezzaRichiesto = l.Singolo();
  // Replaces the default set by LeggiFileRPX.
  m.IndiceNormativa = NormativaDaTesto(l.Testo());
  m.AccelerazioneMaxSuG = 0.0f;
  // An unrecognised name leaves the project's method in place.
  if (const int16_t k = MetodoDaNome(metodo); k != kMetodoNessuno) m.MetodoCalcolo = k;

  const double L = l.Singolo();
  const double D = l.Singolo();
  const int32_t colorePali = l.Lungo();
  // A braced list is evaluated from left to right, so the three reads keep the file order. Three
  // values are present whatever P is, and the leading 0 lets row t use index t.
  const double inclinazioni[4] = {0.0, l.Singolo(), l.Singolo(), l.Singolo()};
  const double xRighe[4] = {0.0, l.Singolo(), l.Singolo(), l.Singolo()};
  Redim(o.TipiPalo, P);
  Redim(o.PaliSezione, P);
  m.ColoriOpere.ColorePali = colorePali;
  // With three rows the second pile takes the third type and the third pile the second.
  static const int16_t tipoDellaRiga[4][4] = {
      {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 2, 0}, {0, 1, 3, 2}};
  for (long t = 1; t <= P; ++t) {
    RecordTipoPalo& tp = o.TipiPalo[static_cast<std::size_t>(t)];
    tp.LunghezzaPalo = static_cast<float>(L / fl);
    tp.DiametroPalo = static_cast<float>(D / fl);
    tp.InterassePali = static_cast<float>(interasse / fl);
    tp.ResistenzaTaglioPalo = static_cast<float>(200.0 / u.FattorePressioni);
    tp.MetodoPalo = 0;
    tp.InclinazionePalo = static_cast<float>(inclinazioni[t]);
    RecordPalo& palo = o.PaliSezione[static_cast<std::size_t>(t)];
    // With P = 3 and t = 2 the pile gets type 3, and so inclinazioni[3], while its head still uses
    // xRighe[2]. With one or two rows pile and type numbers coincide.
    palo.IndiceTipo = tipoDellaRiga[P][t];
    // The head sits at y = 0 of the file, which the offset turns into 5 m.
    palo.Testa = {static_cast<float>((xRighe[t] + kOrigineRPX) / fl),
                  static_cast<float>(kOrigineRPX / fl)};
    palo.Attivo = -1;
  }

  const long nd = l.Conteggio();
  Redim(p.CarichiDistribuiti, nd);
  std::vector<CaricoInSospeso> sospesi(static_cast<std::size_t>(nd) + 1);
  for (long i = 1; i <= nd; ++i) {
    RecordCaricoDistribuito& c = p.CarichiDistribuiti[static_cast<std::size_t>(i)];
    l.Elemento();
    l.Elemento();
    sospesi[static_cast<std::size_t>(i)].xa = l.Numero();
    sospesi[static_cast<std::size_t>(i)].xb = l.Numero();
    const double q1 = l.Numero();
    const double q2 = l.Numero();
    l.Elemento();
    c.Colore = l.Lungo();
    const double moltiplicatore = l.Numero();
    // The larger of the two end values is used as a uniform load: 1000 and 2000 with a multiplier
    // of 1.5 give 3 when the pressure factor is 1.
    c.Q = static_cast<float>(std::max(q1, q2) / 1000.0 / u.FattorePressioni * moltiplicatore);
  }

  const long nc = l.Conteggio();
  Redim(p.CarichiConcentrati, nc);
  for (long i = 1; i <= nc; ++i) {
    RecordCaricoConcentrato& c = p.CarichiConcentrati[static_cast<std::size_t>(i)];
    l.Elemento();
    l.Elemento();
    c.Punto.X = x.Coordinata();
    c.Punto.Y = x.Coordinata();
    const double fx = l.Numero();
    const double fy = l.Numero();
    const double mo = l.Numero();
    l.Lungo();
    // The multiplier follows the forces in the file, so they wait in locals until it is known.
    const double k = l.Numero();
    c.Fx = static_cast<float>(k * fx / 1000.0 / u.FattoreForze);
    c.Fy = static_cast<float>(k * fy / 1000.0 / u.FattoreForze);
    c.M = static_cast<float>(k * mo / 1000.0 / u.FattoreForze);
  }

  p.MostraQuadrilateroImportato = l.Intero();
  for (std::size_t i = 1; i <= 4; ++i) {
    // In the second index 1 is x and 2 is y.
    p.QuadrilateroImportato[i][1] = static_cast<float>((l.Singolo() + kOrigineRPX) / fl);
    p.QuadrilateroImportato[i][2] = static_cast<float>((l.Singolo() + kOrigineRPX) / fl);
  }
  m.ColoriOpere.ColoreMuri = l.Lungo();
  p.ColoreOperaImportata = m.ColoriOpere.ColoreMuri;

  const long na = l.Conteggio();
  Redim(o.TirantiSezione, na);
  Redim(o.TipiTirante, na);
  for (long i = 1; i <= na; ++i) {
    TiranteImportato a;
    a.x = static_cast<float>((l.Singolo() + kOrigineRPX) / fl);
    a.y = static_cast<float>((l.Singolo() + kOrigineRPX) / fl);
    a.libera = l.Numero();
    a.bulbo = l.Numero();
    a.diametroLibero = l.Numero();
    a.diametroBulbo = l.Numero();
    a.inclinazione = l.Singolo();
    a.tiro = l.Numero();
    // No spacing is read from the file for an anchor; 1 is used for each.
    a.interasse = 1.0f;
    // Must run before the description is built, which takes the total length from the type in slot
    // i. The colour read next is the last item of the anchor.
    ImpostaTiranteImportato(p, i, a, u);
    RecordTipoTirante& t = o.TipiTirante[static_cast<std::size_t>(i)];
    t.ColoreTirante = l.Lungo();
    t.DescrizioneTirante = "Tirante da=" + TestoDecimale(t.LunghezzaTotaleTirante);
  }

  RidimensionaStrati(p, n);
  for (long j = 1; j <= n; ++j) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(j)];
    s.PesoUnita = static_cast<float>(l.Numero() / 1000.0 / u.FattorePesi);
    s.PesoSaturo = s.PesoUnita;
    s.AngoloPicco = l.Singolo();
    s.AngoloAttrito = s.AngoloPicco;
    // Rounded to three decimals after the scaling: 1234.6 becomes 1.2346, then 1.235 when the
    // pressure factor is 1.
    s.Coesione = static_cast<float>(ArrotondaPari(l.Numero() / 1000.0 / u.FattorePressioni, 3));
    s.Colore = l.Lungo();
    s.Descrizione = l.Testo();
    s.FileTessitura = l.Testo();
    s.Attivo = kVero;
    TestiStratoImportato(s, p.TestiStrati[static_cast<std::size_t>(j)]);
  }

  Redim(p.OperaImportataX, mContorno);
  Redim(p.OperaImportataY, mContorno);
  for (long i = 1; i <= mContorno; ++i) {
    p.OperaImportataX[static_cast<std::size_t>(i)] = x.Coordinata();
    p.OperaImportataY[static_cast<std::size_t>(i)] = x.Coordinata();
  }
  Redim(p.OperaImportataBisX, 0);

  // The file always carries eight profile pairs: another count cannot be read in step.
  if (l.Intero() != kVerticiProfiloRPX)
    throw ErroreScambio(false, l.NumeroElemento(),
                        TestoLingua(95013, "a ground profile of 8 vertices"));
  RecordLineaSezione& profilo = m.LineeSezione[0];
  profilo.NumeroVertici = static_cast<int16_t>(kVerticiProfiloRPX);
  RedimPreserve(profilo.Vertici, kVerticiProfiloRPX);
  x.Vertici(profilo.Vertici, kVerticiProfiloRPX);
  const auto& v = profilo.Vertici;
  // Completes the loads held back above. Their abscissas count from vertex 5, whose X already
  // includes the 5 m, so the offset is not added again: xa = 2 with vertex 5 at 15 gives 17. The
  // height is that of vertex 6.
  for (long i = 1; i <= nd; ++i) {
    RecordCaricoDistribuito& c = p.CarichiDistribuiti[static_cast<std::size_t>(i)];
    c.Inizio.X = static_cast<float>(sospesi[static_cast<std::size_t>(i)].xa / fl) + v[5].X;
    c.Fine.X = static_cast<float>(sospesi[static_cast<std::size_t>(i)].xb / fl) + v[5].X;
    c.Inizio.Y = v[6].Y;
    c.Fine.Y = v[6].Y;
    // The absolute value keeps the length positive when the ends are given from right to left.
    c.L = std::fabs(c.Fine.X - c.Inizio.X);
  }

  for (long k = 1; k <= n - 1; ++k) {
    RecordLineaSezione& linea = m.LineeSezione[static_cast<std::size_t>(k)];
    const long c = l.Conteggio();
    linea.NumeroVertici = static_cast<int16_t>(c);
    RedimPreserve(linea.Vertici, c);
    x.Vertici(linea.Vertici, c);
    // A boundary of two vertices gets a third at its midpoint: (0, 4), (20, 6) becomes (0, 4),
    // (10, 5), (20, 6). The end point is copied out first, because slot 2 is overwritten and the
    // resize may move the storage.
    if (c == 2) {
      const RecordVertice fine = linea.Vertici[2];
      RedimPreserve(linea.Vertici, 3);
      linea.NumeroVertici = 3;
      linea.Vertici[2].X = (linea.Vertici[1].X + fine.X) / 2.0f;
      linea.Vertici[2].Y = (linea.Vertici[1].Y + fine.Y) / 2.0f;
      linea.Vertici[3] = fine;
    }
  }

  const long w = l.Conteggio();
  RecordFalda& corrente = m.FaldaCorrente;
  corrente.NumeroVertici = static_cast<int16_t>(w);
  Redim(corrente.Vertici, w);
  x.Vertici(corrente.Vertici, w);
  // The analysis takes its water from the project's tables: the imported one goes there too.
  if (w > 0) {
    Redim(p.Falde, 1);
    p.Falde[1].NumeroVertici = corrente.NumeroVertici;
    p.Falde[1].Vertici = corrente.Vertici;
    p.FaldaAttiva = 1;
  }

  l.Elemento();
  f.FattoreTanPhi = l.Singolo();
  f.FattoreCoesione = l.Singolo();
  f.FattoreCoesioneNonDrenata = l.Singolo();
  l.Elemento();
  // Held until the factors are checked; 1 and 2 set the reduction flag to 0 and 1, and another
  // value leaves it unchanged.
  const double riduzione = l.ValoreOZero();

  for (float* fattore : {&f.FattoreTanPhi, &f.FattoreCoesione, &f.FattoreCoesioneNonDrenata})
    if (!(*fattore > 0.0f)) *fattore = 1.0f;
  if (riduzione == 1.0) f.RiduzioneParametri = 0;
  if (riduzione == 2.0) f.RiduzioneParametri = 1;
  // Needs a first pile type and two outline points, as both are indexed here. With outline y of 5
  // and 9 and a pile of 10 the depth is 4 + 10 + 2 = 16.
  if (P > 0 && mContorno >= 2)
    m.ProfonditaBedrock =
        p.OperaImportataY[2] - p.OperaImportataY[1] + o.TipiPalo[1].LunghezzaPalo + 2.0f;

  // A seventh of the distance from vertex 1 to vertex 7, used as half the grid width around vertex
  // 3. For x from 5 to 75, d = 10, and with vertex 3 at 30 the grid runs from 20 to 40.
  const float d = (v[7].X - v[1].X) / 7.0f;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin = v[3].X - d;
  g.MagliaXMax = v[3].X + d;
  // Starts above the last vertex by an eighth of the rise from vertex 3 to 4: a last y of 10 and a
  // rise from 5 to 9 give 10.5, and with d = 10 the top is 30.5.
  g.MagliaYMin = v[static_cast<std::size_t>(UBound(v))].Y + (v[4].Y - v[3].Y) / 8.0f;
  g.MagliaYMax = g.MagliaYMin + 2.0f * d;
  CopiaProfiloTerreno(p);
}

}  // namespace

EsitoImportazione LeggiFileRPX(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u) {
  // A starting value only: Leggi overwrites it once it reaches the name of the standard.
  p.ModelloSezione.IndiceNormativa = 4.0f;
  Redim(p.OperaImportataBisX, 0);
  return EseguiLettura(percorso, [&](const std::string& testo) { Leggi(testo, p, u); });
}

}  // namespace vardo
