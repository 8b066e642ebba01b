/*
 * Computes the safety factor of one sliced surface from the displacements of its slices, treated
 * as blocks joined by springs on their faces. AnalisiDEM drives the sequence: check the data,
 * build the model, solve for the displacements, turn them into face stresses, iterate if the
 * nonlinear analysis is on, then compare the strength of the bases with their shear. StatoDEM
 * carries everything between the steps, so their order matters: ForzeFacce reads the displacements
 * RisolviSistemaDEM leaves, and the factor reads the stresses ForzeFacce leaves. The result entry
 * is filled after the factor, because it copies strengths and slice factors that
 * FattoreSicurezzaDEM writes.
 */
#include "engine/dem_analisi.h"

#include <algorithm>
#include <cmath>

#include <Eigen/LU>

#include "engine/dem_modello.h"
#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// Arrays count from 1, so holding element n takes a size of at least n + 1.
template <class T>
bool Copre(const std::vector<T>& v, int n) {
  return static_cast<int>(v.size()) > n;
}

// Later steps index these arrays up to the last slice without testing their size, so a short one
// has to be refused here.
bool ArrayConciDEMValidi(const StatoLavoro& s, const std::vector<float>& pressione) {
  const int n = s.NumeroConci;
  return n >= 1 && Copre(s.XLatiConci, n) && Copre(s.YProfiloLatiConci, n) &&
         Copre(s.YSuperficieLatiConci, n) && Copre(s.PesoConci, n) && Copre(s.PesoConciSisma, n) &&
         Copre(s.AlfaConci, n) && Copre(s.LunghezzaBaseConci, n) && Copre(s.StratoBaseConci, n) &&
         Copre(s.YProfiloMezzeriaConci, n) && Copre(s.YBaseMezzeriaConci, n) &&
         Copre(s.ConciSommersi, n) && Copre(s.ForzaMuriConci, n) && Copre(s.ForzaOpereConci, n) &&
         Copre(s.ForzaRinforziConci, n) && Copre(s.SovrapressioneConci, n) && Copre(pressione, n);
}

// A curve that can be looked up: at least one point, matching bounds, no negative value.
bool CurvaValida(const std::vector<float>& valori, const std::vector<float>& spostamenti) {
  // Element 0 is not a point, so a curve with a single point already has size 2.
  if (valori.size() < 2 || valori.size() != spostamenti.size()) return false;
  // Written as a negated >= so that a NaN is refused along with the negative values.
  for (std::size_t k = 1; k < valori.size(); ++k)
    if (!(valori[k] >= 0) || !(spostamenti[k] >= 0)) return false;
  return true;
}

// A missing first value reads as 0, which the stiffness tests in ControllaDatiDEM then refuse.
double Elemento1(const std::vector<float>& v) { return v.size() > 1 ? v[1] : 0.0; }

// Value of a curve at displacement δ: flat at point 1 from 0, linear between points, the last
// value beyond the last point. Only values in 0..500 are found.
double ValoreCurva(const std::vector<float>& valori, const std::vector<float>& spostamenti,
                   double delta) {
  const std::size_t m = std::min(valori.size(), spostamenti.size());
  if (m < 2) return 0;
  // Works on copies because element 0 is rewritten below as an extra starting point.
  std::vector<float> y(valori.begin(), valori.begin() + static_cast<long>(m));
  std::vector<float> x(spostamenti.begin(), spostamenti.begin() + static_cast<long>(m));
  // Point 0 takes the first value at displacement 0, which makes the flat stretch. With points (2,
  // 10) and (6, 18), a displacement of 1 gives 10, 4 gives 14 and 9 gives 18.
  y[0] = y[1];
  x[0] = 0;
  // Stands unless a crossing is found, so it serves displacements past the end of the curve.
  double valore = y[m - 1];
  const float d = static_cast<float>(delta);
  for (std::size_t k = 0; k + 1 < m; ++k) {
    float xi = 0, yi = 0, t = -1, u = -1;
    // The lookup crosses each segment with a vertical line at d, from 0 to 500. Both fractions
    // must lie in 0..1 for the crossing to fall inside both segments; starting them at -1 makes a
    // call that leaves them unset count as a miss.
    IntersezioneLinee(x[k], y[k], x[k + 1], y[k + 1], d, 0.0f, d, 500.0f, xi, yi, t, u);
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) valore = yi;
  }
  return valore;
}

void Avvisa(const IngressoDEM& in, const std::string& testo) {
  if (in.MostraMessaggi) MostraMessaggio(testo, {}, TipoMessaggio::Avviso);
}

// The entry is reset even when it already exists, so a surface that fails does not keep results
// from an earlier run. The reference is good only until the vector grows again.
RecordRisultatoDEM& EntrataRisultato(std::vector<RecordRisultatoDEM>& r, int h) {
  if (UBound(r) < h) RedimPreserve(r, h);
  r[static_cast<std::size_t>(h)] = RecordRisultatoDEM{};
  return r[static_cast<std::size_t>(h)];
}

void CompilaRisultato(const IngressoDEM& in, const StatoLavoro& s, const StatoDEM& d, float fs,
                      double R, double T, int passate, RecordRisultatoDEM& e) {
  const int n = d.NumeroBlocchi;
  // Stresses, strengths and cohesion are divided by this factor, displacements and friction are
  // not. With a factor of 10, a stress of 250 is stored as 25; a factor that is not positive
  // leaves values unscaled.
  const double fp = in.FattorePressioni > 0 ? in.FattorePressioni : 1.0;
  e.Fs = fs;
  e.ResistenzaTotale = static_cast<float>(R);
  e.AzioneTotale = static_cast<float>(T);
  e.Iterazioni = static_cast<int16_t>(passate);
  Redim(e.FsConci, n);
  Redim(e.Conci, n);
  Redim(e.AlfaConci, n);
  Redim(e.LunghezzaBaseConci, n);
  e.AnalisiNonLineare = in.AnalisiDEMNonLineare == kVero ? kVero : kFalso;
  for (int i = 1; i <= n; ++i) {
    if (i < static_cast<int>(s.AlfaConci.size()))
      e.AlfaConci[i] = static_cast<float>(s.AlfaConci[i]);
    if (i < static_cast<int>(s.LunghezzaBaseConci.size()))
      e.LunghezzaBaseConci[i] = static_cast<float>(s.LunghezzaBaseConci[i]);
  }
  for (int i = 1; i <= n; ++i) {
    e.FsConci[i] = static_cast<float>(d.FsConciDEM[i]);
    RecordConcioDEM& b = e.Conci[i];
    for (int f = 1; f <= kFacceBlocco; ++f) {
      b.IterazioniFaccia[f] = d.IterazioniFacce(f, i);
      b.Plasticizzata[f].Imposta(d.PlasticizzazioneFacce(f, i) == 1 ? "YES" : "NO");
      b.TensioneNormale[f] = static_cast<float>(d.TensioneNormaleFacce(f, i) / fp);
      b.TensioneTangenziale[f] = static_cast<float>(d.TensioneTangenzialeFacce(f, i) / fp);
      b.Resistenza[f] = static_cast<float>(d.ResistenzaFacce(f, i) / fp);
      b.SpostamentoTangenziale[f] = static_cast<float>(d.SpostamentoTangenzialeFacce(f, i));
      b.ParametriFaccia[0][f] = static_cast<float>(d.AttritoBaseDEM[i]);
      b.ParametriFaccia[1][f] = static_cast<float>(d.CoesioneBaseDEM[i] / fp);
    }
  }
}

std::string NumeroTesto(long k) { return std::to_string(k); }

}  // namespace

const RecordParametriDEM* ParametriBloccoDEM(const IngressoDEM& in, const StatoLavoro& s, int i) {
  if (i < 1 || i >= static_cast<int>(s.StratoBaseConci.size())) return nullptr;
  // Layers are numbered in the opposite order to the parameter entries: with 4 layers, layer 1
  // reads entry 4 and layer 4 reads entry 1. A layer number above NumeroStrati gives an entry
  // below 1 and so no parameters.
  const long e =
      static_cast<long>(in.NumeroStrati) + 1 - s.StratoBaseConci[static_cast<std::size_t>(i)];
  if (e < 1) return nullptr;
  return Elemento(in.ParametriDEMAnalisi, e);
}

// An empty text means the data can be used. Apart from the array test, the checks go on after an
// error, so one message lists all the layers to correct.
std::string ControllaDatiDEM(const IngressoDEM& in, const StatoLavoro& s,
                             const std::vector<float>& pressioneNeutraBase) {
  const std::string datiErrati =
      TestoLingua(30939, "Dati geotecnici aggiuntivi per il metodo DEM non sono corretti.");
  std::string testo;
  const auto aggiungi = [&testo](const std::string& t) {
    if (!testo.empty()) testo += "\n";
    testo += t;
  };
  // Returns at once, because the slice loop at the end relies on these arrays.
  if (!ArrayConciDEMValidi(s, pressioneNeutraBase)) return datiErrati;
  const long U = UBound(in.ParametriDEMAnalisi);
  if (U != in.NumeroStratiTerreno) aggiungi(datiErrati);
  // Entry L holds project layer U - L + 1: the texts name the layer the user typed.
  for (long L = 1; L <= U; ++L) {
    const RecordParametriDEM& r = in.ParametriDEMAnalisi[static_cast<std::size_t>(L)];
    const long k = U - L + 1;
    // Only the first point of each stiffness is tested, and the tangential one only when the
    // normal one is good, so a layer gets one stiffness message at most.
    const double kn = Elemento1(r.RigidezzaNormale), kt = Elemento1(r.RigidezzaTangenziale);
    if (!(kn > 0)) {
      aggiungi(TestoLingua(30940, "Rigidezza normale errata strato") + " " + NumeroTesto(k));
    } else if (!(kt > 0)) {
      aggiungi(TestoLingua(30941, "Rigidezza tangenziale errata strato") + " " + NumeroTesto(k) +
               ". Non e' definita correttamente");
    }
    if (!CurvaValida(r.Coesione, r.SpostamentiCoesione) ||
        !CurvaValida(r.Attrito, r.SpostamentiAttrito))
      aggiungi(datiErrati + " " + NumeroTesto(k));
  }
  for (int i = 1; i <= s.NumeroConci; ++i) {
    if (ParametriBloccoDEM(in, s, i) == nullptr) {
      aggiungi(datiErrati);
      // One slice without parameters is enough: going on would repeat the same text for each
      // further slice.
      break;
    }
  }
  return testo;
}

// Returns false without touching SpostamentiDEM, so after a failure the vector still holds what it
// had before. The + 1 offsets bridge Eigen's indices from 0 and the state's from 1.
bool RisolviSistemaDEM(StatoDEM& d) {
  const int m = d.NumeroIncogniteDEM;
  if (m < 1) return false;
  Eigen::MatrixXd K(m, m);
  Eigen::VectorXd F(m);
  for (int r = 0; r < m; ++r) {
    F(r) = d.CarichiDEM[static_cast<std::size_t>(r) + 1];
    for (int c = 0; c < m; ++c) K(r, c) = d.MatriceRigidezzaDEM(r + 1, c + 1);
  }
  // Partial pivoting: several times faster than full pivoting, which counts in the nonlinear
  // loop, and the condition estimate refuses what a rank test would.
  const Eigen::PartialPivLU<Eigen::MatrixXd> lu(K);
  // The negated comparison also refuses a NaN estimate, which a plain "less than" would let
  // through.
  if (!(lu.rcond() >= kCondizioneMinimaDEM)) return false;
  const Eigen::VectorXd x = lu.solve(F);
  if (!x.allFinite()) return false;
  Redim(d.SpostamentiDEM, m);
  for (int r = 0; r < m; ++r) d.SpostamentiDEM[static_cast<std::size_t>(r) + 1] = x(r);
  return true;
}

// Each face's stress comes from the relative displacement between the block and what lies behind
// the face, turned into the face's normal and tangential directions and multiplied by the
// stiffness.
void ForzeFacce(StatoDEM& d) {
  const auto& q = d.SpostamentiDEM;
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    // Three unknowns a block: u, v and the rotation w, the last at 3i.
    const std::size_t b = 3 * static_cast<std::size_t>(i);
    const double u = q[b - 2], v = q[b - 1], w = q[b];
    for (int k = 1; k <= kFacceBlocco; ++k) {
      // Displacement of the face's point on a rigid block under a small rotation: with u = v = 0,
      // w = 0.01 and arms x = 2, y = 1, the point moves by -0.01 in x and 0.02 in y.
      const double ox = u - w * d.BraccioFacciaY(k, i), oy = v + w * d.BraccioFacciaX(k, i);
      // Without a neighbour the other side counts as fixed, so the relative displacement is just
      // the block's own with its sign changed.
      double dx = -ox, dy = -oy;
      const int g = d.BloccoAdiacente(k, i);
      if (g >= 1 && g <= d.NumeroBlocchi) {
        // Blocks are numbered in a row, so a neighbour with a lower number touches this one with
        // its right face and one with a higher number with its left. The arms must be those of the
        // neighbour's face.
        const int kg = g < i ? kFacciaDestra : kFacciaSinistra;
        const std::size_t bg = 3 * static_cast<std::size_t>(g);
        const double ug = q[bg - 2], vg = q[bg - 1], wg = q[bg];
        dx += ug - wg * d.BraccioFacciaY(kg, g);
        dy += vg + wg * d.BraccioFacciaX(kg, g);
      }
      double s = 0, c = 1;
      SenoCosenoFaccia(d.AngoloNormaleFaccia(k, i), s, c);
      // Projection on the face's own axes. FattoreSicurezzaDEM takes the pore pressure away from
      // the normal stress obtained here, so a positive value means compression.
      const double dn = c * dx + s * dy, dt = -s * dx + c * dy;
      const double kn = d.RigidezzaFacce(k, i);
      d.SpostamentoNormaleFacce(k, i) = dn;
      d.SpostamentoTangenzialeFacce(k, i) = dt;
      d.TensioneNormaleFacce(k, i) = kn * dn;
      // The tangential stiffness is the normal one over the ratio: 1000 with a ratio of 2.5 gives
      // 400, and a slip of 0.01 gives a stress of 4.
      d.TensioneTangenzialeFacce(k, i) = kn / d.RapportoRigidezzeDEM * dt;
    }
  }
}

// Cohesion and friction are both read at the size of the slip, whatever its direction, so strength
// can change as the face slides. A tensile or NaN normal stress counts as 0 and leaves cohesion
// alone. The friction curve must be in radians, as it goes straight into the tangent.
ResistenzaFaccia ResistenzaTaglioFaccia(const RecordParametriDEM& r, double deltaT, double sigma) {
  const double delta = std::fabs(deltaT);
  if (!(sigma > 0)) sigma = 0;
  ResistenzaFaccia f;
  f.c = ValoreCurva(r.Coesione, r.SpostamentiCoesione, delta);
  f.phi = ValoreCurva(r.Attrito, r.SpostamentiAttrito, delta);
  f.tauf = f.c + sigma * std::tan(f.phi);
  return f;
}

// Needs the final face stresses. It also leaves in the state the strength, cohesion, friction and
// factor of each base, which CompilaRisultato copies.
FattoreDEM FattoreSicurezzaDEM(const IngressoDEM& in, StatoLavoro& s,
                               const std::vector<float>& pressioneNeutraBase, StatoDEM& d) {
  const int n = d.NumeroBlocchi;
  FattoreDEM esito;
  double& R = esito.R;
  double& T = esito.T;
  double sommaT = 0;
  std::vector<double> Ti(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const RecordParametriDEM* r = ParametriBloccoDEM(in, s, i);
    const double L = s.LunghezzaBaseConci[i], alfa = s.AlfaConci[i];
    const double b = L * std::cos(alfa);
    const double u = pressioneNeutraBase[i];
    const double U = u * L;
    double du = 0;
    // The extra pore pressure is asked for only on a wet base, with a positive increment and
    // acceleration and a routine to compute it; otherwise it is 0.
    if (in.IncrementoPressioniNeutre > 0 && U > 0 && in.AccelerazioneMaxSuG > 0 &&
        in.SovrapressioneBase) {
      DatiSovrapressione ds;
      ds.Strato = s.StratoBaseConci[i];
      ds.W = s.PesoConci[i];
      ds.Alfa = static_cast<float>(alfa);
      ds.Lunghezza = static_cast<float>(b);
      ds.LunghezzaBase = static_cast<float>(L);
      ds.U0 = static_cast<float>(U);
      ds.h = s.YProfiloMezzeriaConci[i] - s.YBaseMezzeriaConci[i];
      du = in.SovrapressioneBase(ds);
      if (!(du > 0)) du = 0;
    }
    // Written even when 0, so no value from another surface is left in the slice.
    s.SovrapressioneConci[i] = static_cast<float>(du);
    const double sn = d.TensioneNormaleFacce(kFacciaBase, i);
    // A submerged base bears the water above the ground as well: its stress stands as it is.
    double sigma = s.ConciSommersi[i] == 1 ? std::fabs(sn) : sn - (u + du);
    if (sigma < 0) sigma = 0;
    ResistenzaFaccia resistenza;
    if (r != nullptr)
      resistenza = ResistenzaTaglioFaccia(*r, d.SpostamentoTangenzialeFacce(kFacciaBase, i), sigma);
    d.CoesioneBaseDEM[i] = resistenza.c;
    d.AttritoBaseDEM[i] = resistenza.phi;
    const double Lf = d.LunghezzaFaccia(kFacciaBase, i);
    d.ResistenzaBaseDEM[i] = resistenza.tauf * Lf;
    d.ResistenzaFacce(kFacciaBase, i) = resistenza.tauf;
    R += d.ResistenzaBaseDEM[i];
    // Uses the same face length as the resistance, so a slice's factor is a ratio of forces over
    // one length.
    Ti[i] = d.TensioneTangenzialeFacce(kFacciaBase, i) * Lf;
    sommaT += Ti[i];
  }
  // Shears are summed with their signs, so bases pushed the opposite way reduce the driving force:
  // 30, 40 and -10 give 60, and a resistance of 90 then gives a factor of 1.5.
  T = std::fabs(sommaT);
  for (int i = 1; i <= n; ++i) {
    // A base without shear gets 0 rather than a division by zero, so 0 here does not mean a failed
    // slice. The cap holds down the huge ratios of nearly unloaded bases.
    double f = Ti[i] != 0 ? std::fabs(d.ResistenzaBaseDEM[i] / Ti[i]) : 0.0;
    if (f > kFsConcioMassimoDEM) f = kFsConcioMassimoDEM;
    d.FsConciDEM[i] = f;
  }
  // The slice factors and R are already set at this point, so the caller can still store them when
  // there is no shear to divide by.
  if (!(T > 0)) return esito;
  esito.Fs = R / T;
  esito.Valido = std::isfinite(esito.Fs);
  return esito;
}

void ForzeInterconcioDEM(StatoDEM& d, UsciteConci& u) {
  const int n = d.NumeroBlocchi;
  for (auto* v : {&u.ForzaNormaleBase, &u.ForzaTangenzialeBase, &u.ForzaNormaleInterconcio,
                  &u.ForzaTaglioInterconcio})
    if (UBound(*v) < n) RedimPreserve(*v, n);
  for (int i = 1; i <= n; ++i) {
    const double Lb = d.LunghezzaFaccia(kFacciaBase, i), Ld = d.LunghezzaFaccia(kFacciaDestra, i);
    d.ForzaNormaleBase[i] = static_cast<float>(d.TensioneNormaleFacce(kFacciaBase, i) * Lb);
    // The base shear changes sign with respect to the face stress, while the normal forces and the
    // shear between slices keep theirs.
    d.ForzaTangenzialeBase[i] =
        static_cast<float>(-d.TensioneTangenzialeFacce(kFacciaBase, i) * Lb);
    // The right face of block i is side i, so entry i of the interslice arrays is the force
    // between slice i and the next.
    d.ForzaNormaleInterconcio[i] =
        static_cast<float>(d.TensioneNormaleFacce(kFacciaDestra, i) * Ld);
    d.ForzaTaglioInterconcio[i] =
        static_cast<float>(d.TensioneTangenzialeFacce(kFacciaDestra, i) * Ld);
    u.ForzaNormaleBase[i] = d.ForzaNormaleBase[i];
    u.ForzaTangenzialeBase[i] = d.ForzaTangenzialeBase[i];
    u.ForzaNormaleInterconcio[i] = d.ForzaNormaleInterconcio[i];
    u.ForzaTaglioInterconcio[i] = d.ForzaTaglioInterconcio[i];
  }
}

// FsMinimoRicerca is both input and output: it is replaced when a factor is found and otherwise
// keeps the value the caller passed in.
EsitoDEM AnalisiDEM(const IngressoDEM& in, StatoLavoro& s,
                    const std::vector<float>& pressioneNeutraBase, int superficie, StatoDEM& d,
                    UsciteConci& u, std::vector<RecordRisultatoDEM>& RisultatiDEM,
                    float& FsMinimoRicerca, const OsservatoreDEM& osservatore) {
  EsitoDEM esito;
  d.InterrompiDEM = 0;
  // A surface number below 1 runs the analysis without storing an entry in RisultatiDEM.
  const bool conEntrata = superficie >= 1;
  // Common exit for failures: it empties the surface's entry, shows the text if messages are on
  // and returns it in the outcome as well.
  const auto fallisci = [&](CausaDEM causa, const std::string& testo) {
    esito.HaRisultato = false;
    esito.Causa = causa;
    esito.Messaggio = testo;
    if (conEntrata) EntrataRisultato(RisultatiDEM, superficie);
    Avvisa(in, testo);
    return esito;
  };

  const std::string errori = ControllaDatiDEM(in, s, pressioneNeutraBase);
  if (!errori.empty()) return fallisci(CausaDEM::DatiErrati, errori);

  CostruisciModelloDEM(in, s, d);
  if (osservatore.ModelloPronto) osservatore.ModelloPronto(d);

  const std::string singolare =
      "Metodo DEM: il sistema delle rigidezze e' singolare o mal condizionato, nessun risultato "
      "per la superficie " +
      NumeroTesto(superficie);
  if (!RisolviSistemaDEM(d)) return fallisci(CausaDEM::SistemaSingolare, singolare);
  // The nonlinear loop below starts from these elastic stresses; in a linear analysis they are the
  // final ones.
  ForzeFacce(d);

  if (in.AnalisiDEMNonLineare == kVero) {
    const EsitoIterazioniDEM it = IterazioniNonLineari(in, s, d, osservatore);
    esito.Passate = it.Passate;
    // An interrupted loop is not a failure: the factor is still worked out from the state reached
    // so far, and the flag tells the caller.
    esito.Interrotta = it.Interrotte;
    if (it.Singolare) return fallisci(CausaDEM::SistemaSingolare, singolare);
  }

  const FattoreDEM fattore = FattoreSicurezzaDEM(in, s, pressioneNeutraBase, d);
  const double R = fattore.R, T = fattore.T;
  if (fattore.Valido) {
    // Assigned without a comparison, so it holds this surface's factor even if an earlier one was
    // lower.
    FsMinimoRicerca = static_cast<float>(fattore.Fs);
    esito.HaRisultato = true;
    esito.Causa = CausaDEM::Nessuna;
    esito.Fs = FsMinimoRicerca;
  } else {
    // Bases without shear (a level block under its weight): nothing drives the mass, the
    // surface keeps the factor it had, and its stresses are still worth showing.
    esito.Causa = CausaDEM::TaglioNullo;
  }
  // Runs for a surface without shear too, which is then stored with the factor FsMinimoRicerca
  // already had.
  if (conEntrata)
    CompilaRisultato(in, s, d, FsMinimoRicerca, R, T, esito.Passate,
                     EntrataRisultato(RisultatiDEM, superficie));
  ForzeInterconcioDEM(d, u);
  return esito;
}

}  // namespace vardo
