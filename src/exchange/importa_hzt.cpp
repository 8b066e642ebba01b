// The HZT exchange file: nine label-value lines, then whole lines with their numbers in
// comma-separated fields. The section comes as the sibling program drew it and is moved to
// the right afterwards, so that its profile starts at x = 0 or beyond.
#include <cmath>

#include "exchange/importa_scambio.h"
#include "model/array_util.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// kN to tonnes.
constexpr double kKNInTonnellate = 0.10197;

// A thin layer over the shared line reader r: both methods advance the same cursor, so calls must
// follow the order of lines in the file. Punti takes one line per point, x from field 1 and y from
// field 2, divides both by fl and fills slots 1..n. It does not resize, so the callers give both
// arrays n + 1 entries first; slot 0 is left alone.
struct LettoreHZT {
  LettoreRighe& r;
  double F1() { return ValoreNumerico(r.CampoRiga(1)); }
  void Punti(std::vector<float>& xs, std::vector<float>& ys, long n, double fl) {
    for (long j = 1; j <= n; ++j) {
      const std::string& riga = r.Riga();
      xs[static_cast<std::size_t>(j)] =
          static_cast<float>(ValoreNumerico(LettoreRighe::Campo(riga, 1)) / fl);
      ys[static_cast<std::size_t>(j)] =
          static_cast<float>(ValoreNumerico(LettoreRighe::Campo(riga, 2)) / fl);
    }
  }
};

// Uses five consecutive lines, in this order: unit weight, saturated weight, cohesion, friction
// angle, colour. They are read into locals first, which keeps the reading order apart from the
// conversions.
void LeggiStrato(LettoreHZT& h, RecordStrato& s, RecordTestiStrato& t,
                 const UnitaVisualizzazione& u) {
  const double gamma = h.F1();
  const double gammaSat = h.F1();
  const double c = h.F1();
  const double phi = h.F1();
  const double colore = h.F1();
  // With a weight factor of 1, 20 in the file becomes 20 * 0.10197 = 2.0394.
  s.PesoUnita = static_cast<float>(gamma * kKNInTonnellate / u.FattorePesi);
  s.PesoSaturo = static_cast<float>(gammaSat * kKNInTonnellate / u.FattorePesi);
  // Cohesion alone is rounded, to three decimals and after the conversion: 10 gives 1.0197, stored
  // as 1.020 when the pressure factor is 1.
  s.Coesione = static_cast<float>(ArrotondaPari(c * kKNInTonnellate / u.FattorePressioni, 3));
  s.AngoloPicco = static_cast<float>(phi);
  // One angle in the file serves as both the peak and the working angle.
  s.AngoloAttrito = s.AngoloPicco;
  s.Colore = InteroPari32(colore);
  s.Attivo = kVero;
  TestiStratoImportato(s, t);
}

void Leggi(const std::string& testo, Progetto& p, const UnitaVisualizzazione& u) {
  LettoreRighe r(testo);
  LettoreHZT h{r};
  RecordModelloSezione& m = p.ModelloSezione;
  RecordFattoriParziali& f = p.FattoriParziali;
  const double fl = u.FattoreLunghezze;

  // A header value that must be a number and is not stops the import at its line.
  auto numero = [&]() {
    const ElementoScambio e = r.ValoreEtichetta();
    if (!e.numerico) throw ErroreScambio(true, r.NumeroRiga(), AttesoNumero());
    return e.numero;
  };
  // Only an exact 2 switches the parameter reduction on. Text or another number is accepted here
  // and leaves the field as it was, unlike the values read through numero().
  if (const ElementoScambio e = r.ValoreEtichetta(); e.numerico && e.numero == 2.0)
    f.RiduzioneParametri = 1;
  m.TipoSuperficie = InteroPari16(numero());
  if (m.TipoSuperficie == 0) m.TipoSuperficie = kSuperficiCircolari;
  // An unrecognised method name is no error: the project keeps the method it had.
  if (const int16_t metodo = MetodoDaNome(r.ValoreEtichetta().testo); metodo != kMetodoNessuno)
    m.MetodoCalcolo = metodo;
  m.FattoreSicurezzaRichiesto = static_cast<float>(numero());
  f.FattoreTanPhi = static_cast<float>(numero());
  f.FattoreCoesione = static_cast<float>(numero());
  f.FattoreCoesioneNonDrenata = static_cast<float>(numero());
  r.Salta(2);

  r.Salta();
  const long no = r.RigaConteggio();
  Redim(p.OperaImportataX, no);
  Redim(p.OperaImportataY, no);
  r.Salta();
  h.Punti(p.OperaImportataX, p.OperaImportataY, no, fl);

  r.Salta();
  const long np = r.RigaConteggio();
  const long rigaProfilo = r.NumeroRiga();
  // Two lines, slot 0 for the ground and slot 1 for the lower boundary. The reference taken next
  // points into this vector, so LineeSezione must not be resized while profilo is in use.
  Redim(m.LineeSezione, 1);
  RecordLineaSezione& profilo = m.LineeSezione[0];
  profilo.NumeroVertici = static_cast<int16_t>(np);
  Redim(profilo.Vertici, np);
  // Runs once the count and the vertex slots are set but before a vertex is read, with the line
  // number of the count for the error message.
  RichiediProfilo(p, true, rigaProfilo);
  r.Salta();
  for (long j = 1; j <= np; ++j) {
    const std::string& riga = r.Riga();
    profilo.Vertici[static_cast<std::size_t>(j)].X =
        static_cast<float>(ValoreNumerico(LettoreRighe::Campo(riga, 1)) / fl);
    profilo.Vertici[static_cast<std::size_t>(j)].Y =
        static_cast<float>(ValoreNumerico(LettoreRighe::Campo(riga, 2)) / fl);
  }

  r.Salta();
  m.AccelerazioneMaxSuG = 0.0f;
  m.CoefficienteSismicoKh = static_cast<float>(h.F1());
  m.CoefficienteSismicoKv = static_cast<float>(h.F1());
  p.ParametriSismiciSito.KhKvApplicati = {static_cast<double>(m.CoefficienteSismicoKh),
                                          static_cast<double>(m.CoefficienteSismicoKv)};
  r.Salta(2);

  // The format holds exactly two strata, so slots 1 and 2 are sized here and no count is read.
  RedimPreserve(p.StratiTerreno, 2);
  RedimPreserve(m.PoligoniStrati, 2);
  Redim(p.TestiStrati, 2);
  LeggiStrato(h, p.StratiTerreno[1], p.TestiStrati[1], u);
  r.Salta();
  LeggiStrato(h, p.StratiTerreno[2], p.TestiStrati[2], u);
  // The lower boundary copies the ground vertices and flattens them: (0, 5), (10, 8) becomes (0,
  // 0), (10, 0). Both lines therefore share their abscissas, and the shift below moves them alike.
  m.LineeSezione[1] = profilo;
  for (RecordVertice& v : m.LineeSezione[1].Vertici) v.Y = 0.0f;

  r.Salta();
  const double acqua = h.F1();
  p.LineeGuidaOperaImportata = InteroPari16(NumeroIniziale(r.CampoRiga(1)));
  r.Salta();
  const double nq = ValoreNumerico(r.CampoRiga(2));
  // The negated comparison also rejects a NaN; the upper limit is what the 16-bit conversion on
  // the next line can hold.
  if (!(nq >= 0.0) || nq > 32767.0) throw ErroreScambio(true, r.NumeroRiga(), AttesoConteggio());
  const long nPoligono = InteroPari16(nq);
  Redim(p.PoligonoImportatoX, nPoligono);
  Redim(p.PoligonoImportatoY, nPoligono);
  r.Salta();
  h.Punti(p.PoligonoImportatoX, p.PoligonoImportatoY, nPoligono, fl);
  const double pali = NumeroIniziale(r.CampoRiga(1));
  p.ColorePoligonoImportato = InteroPari32(NumeroIniziale(r.Riga()));

  if (pali == 1.0) {
    RecordOpere& o = p.Opere;
    Redim(o.TipiPalo, 1);
    // All imported piles share this single type, hence IndiceTipo = 1 in the loop below.
    RecordTipoPalo& t = o.TipiPalo[1];
    r.Salta(2);
    m.ColoriOpere.ColorePali = InteroPari32(NumeroIniziale(r.CampoRiga(1)));
    t.DescrizionePalo = r.CampoRiga(1);
    t.DiametroPalo = static_cast<float>(h.F1() / fl);
    t.InterassePali = static_cast<float>(h.F1() / fl);
    r.Salta(5);
    t.LunghezzaPalo = static_cast<float>(h.F1() / fl);
    r.Salta();
    const double nk = NumeroIniziale(r.CampoRiga(2));
    if (!(nk >= 0.0) || nk > 32767.0) throw ErroreScambio(true, r.NumeroRiga(), AttesoConteggio());
    const long npali = InteroPari16(nk);
    Redim(o.PaliSezione, npali);
    r.Salta();
    for (long j = 1; j <= npali; ++j) {
      const std::string& riga = r.Riga();
      RecordPalo& palo = o.PaliSezione[static_cast<std::size_t>(j)];
      palo.IndiceTipo = 1;
      // The head is moved left by one diameter, so DiametroPalo must already be read and
      // converted: x = 5 with a diameter of 0.6 gives 4.4.
      palo.Testa = {
          static_cast<float>(ValoreNumerico(LettoreRighe::Campo(riga, 1)) / fl) - t.DiametroPalo,
          static_cast<float>(ValoreNumerico(LettoreRighe::Campo(riga, 2)) / fl)};
      palo.Attivo = -1;
    }
    t.InclinazionePalo = 90.0f;
    t.MetodoPalo = 0;
    t.ResistenzaTaglioPalo = static_cast<float>(200.0 / u.FattorePressioni);
  }

  // The water table is laid on the ground surface. This is a separate copy of the vertices made
  // before the shift, so it needs its own pass in the shift below.
  if (acqua == 1.0) {
    m.FaldaCorrente.NumeroVertici = profilo.NumeroVertici;
    m.FaldaCorrente.Vertici = profilo.Vertici;
  }

  p.ColoreOperaImportata = 16711680;
  m.NumeroConci = 20;
  // Taken once before the loops, since they change this very vertex. A first x of -12 gives dx =
  // 12 and a start at 0; a first x of 3 gives a start at 6.
  const float dx = std::fabs(profilo.Vertici[1].X);
  for (RecordLineaSezione& linea : m.LineeSezione)
    for (std::size_t i = 1; i < linea.Vertici.size(); ++i) linea.Vertici[i].X += dx;
  for (long i = 1;
       i <= m.FaldaCorrente.NumeroVertici && i < static_cast<long>(m.FaldaCorrente.Vertici.size());
       ++i)
    m.FaldaCorrente.Vertici[static_cast<std::size_t>(i)].X += dx;
  for (std::size_t i = 1; i < p.OperaImportataX.size(); ++i) p.OperaImportataX[i] += dx;
  for (std::size_t i = 1; i < p.PoligonoImportatoX.size(); ++i) p.PoligonoImportatoX[i] += dx;
  for (std::size_t i = 1; i < p.Opere.PaliSezione.size(); ++i) p.Opere.PaliSezione[i].Testa.X += dx;

  // The analysis takes its water from the project's tables when there are any: the imported
  // table goes there too, or it would be ignored until the project is saved and reopened.
  if (acqua == 1.0) {
    // Copied after the shift, so the project's table lines up with the moved profile.
    Redim(p.Falde, 1);
    p.Falde[1].NumeroVertici = m.FaldaCorrente.NumeroVertici;
    p.Falde[1].Vertici = m.FaldaCorrente.Vertici;
    p.FaldaAttiva = 1;
  }

  const auto& v = profilo.Vertici;
  // The centre grid spans the middle third of the profile and starts a tenth of that width above
  // its last vertex. For x from 0 to 30 and a last y of 6, d = 10: x runs from 10 to 20, y from 7
  // to 17.
  const float d = (v[static_cast<std::size_t>(np)].X - v[1].X) / 3.0f;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin = v[1].X + d;
  g.MagliaXMax = g.MagliaXMin + d;
  g.MagliaYMin = v[static_cast<std::size_t>(np)].Y + 0.1f * d;
  g.MagliaYMax = g.MagliaYMin + d;
  // Comes last, when the profile has its final, shifted coordinates.
  CopiaProfiloTerreno(p);
}

}  // namespace

EsitoImportazione LeggiFileHZT(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u) {
  // Leggi does not touch this index, so the value given here is the one the import leaves.
  p.ModelloSezione.IndiceNormativa = 4.0f;
  return EseguiLettura(percorso, [&](const std::string& testo) { Leggi(testo, p, u); });
}

}  // namespace vardo
