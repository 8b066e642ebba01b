/*
 * Turns the project, held in display units, into the metric, tonne-based model that the slope
 * analysis reads. PreparaModello drives the work in a fixed order: settings that can stop the run
 * are checked first, then geometry, water, strata, works and loads are converted by one helper
 * each, with the model as their shared state. The order matters because later helpers read earlier
 * results: the DEM data need the reduction factors, walls need the slope direction, and piles need
 * the polygons and water lines. Most tables are 1-based with an unused element 0. The project
 * itself is also written to, where defaults are filled in or the active water table is selected.
 */
#include "engine/modello_analisi.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/geometria_motore.h"
#include "model/costanti.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

constexpr float kScostamentoVerticale = 0.05f;  // a vertical segment is nudged this far right
constexpr float kSogliaVerticale = 0.01f;

// Angles are computed in double and narrowed only on the way out; 30 degrees gives about 0.5236.
float ConvertiInRadianti(double gradi) { return static_cast<float>(gradi * kPi / 180.0); }
double Gradi(double radianti) { return radianti * 180.0 / kPi; }

// The two first parts of a cell text split at "-", or nothing when it has fewer than two.
bool CoppiaDaTesto(const std::string& testo, double& primo, double& secondo) {
  // A cell "30-20" gives 30 and 20, and in "30-20-5" the third part is dropped. On false the
  // outputs are left untouched, so callers that ignore the result must initialise them first.
  const std::size_t trattino = testo.find('-');
  if (testo.empty() || trattino == std::string::npos) return false;
  const std::size_t fine = testo.find('-', trattino + 1);
  primo = ValoreNumerico(std::string_view(testo).substr(0, trattino));
  secondo = ValoreNumerico(std::string_view(testo).substr(
      trattino + 1, fine == std::string::npos ? std::string::npos : fine - trattino - 1));
  return true;
}

// The static empty string lets the function return a reference even when the stratum has no text
// record, so a caller may keep the address. The stratum index is covered by that fallback, but
// cella is not range-checked and must be a valid column.
const std::string& TestoCella(const Progetto& p, long strato, int cella) {
  static const std::string vuoto;
  const RecordTestiStrato* t = Elemento(p.TestiStrati, strato);
  return t ? t->Testi[static_cast<std::size_t>(cella)] : vuoto;
}

// |dx| < 0.01 between consecutive vertices moves the next one 0.05 m right, so that no segment
// of the model is vertical; the comparison sees the vertex already moved.
template <class F>
void ScostaVerticali(int nv, F x) {
  // The nudge cascades because each test sees the previous result: x = 10, 10, 10.05 becomes 10,
  // 10.05, 10.10. The second vertex moves, which closes the gap to the third, which then moves
  // too. Vertex 1 stays where it is, and a count of 0 or 1 does nothing.
  for (int i = 1; i <= nv - 1; ++i) {
    if (std::fabs(x(i + 1) - x(i)) < kSogliaVerticale) x(i + 1) += kScostamentoVerticale;
  }
}

// Zones are appended, so the caller must have reset ZoneMaterialeModello to its unused element 0
// beforehand. The limit line is reset here, and if several "V" lines have vertices the last one
// replaces the others.
void PreparaZoneELimite(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m) {
  m.LineaLimiteRaggi.assign(1, PuntoModello{});
  const CollezioneOggetti& oggetti = p.CollezioneOggetti;
  for (long o = 1; o <= oggetti.Count(); ++o) {
    const cObj* ob = oggetti.Item(o);
    if (ob == nullptr) continue;
    if (ob->ClassType == "POLY" && ob->Height == 1.0) {
      RecordZonaMateriale z;
      // For a polygon with Height 1 the position fields carry strength instead of coordinates:
      // Ypos is the friction angle in degrees and Xpos the cohesion in display pressure.
      z.Attrito = ConvertiInRadianti(ob->Ypos);
      z.Coesione = static_cast<float>(ob->Xpos * f.Pressioni);
      // Two extra elements are needed, the unused 0 and a closing copy of vertex 1. A polygon of 4
      // vertices has size 6, with element 5 equal to element 1; with no vertices the closing point
      // copies element 0, so nothing is read out of range.
      z.Vertici.assign(static_cast<std::size_t>(ob->vCount()) + 2, PuntoModello{});
      for (int32_t v = 1; v <= ob->vCount(); ++v) {
        double x = 0, y = 0;
        ob->GetVert(v, x, y);
        z.Vertici[static_cast<std::size_t>(v)] = {x * f.Lunghezze, y * f.Lunghezze};
      }
      z.Vertici.back() = z.Vertici[ob->vCount() > 0 ? 1 : 0];
      m.ZoneMaterialeModello.push_back(std::move(z));
    } else if (ob->ClassType == "LINE" && ob->Text == "V" && ob->vCount() > 0) {
      m.LineaLimiteRaggi.assign(static_cast<std::size_t>(ob->vCount()) + 1, PuntoModello{});
      for (int32_t v = 1; v <= ob->vCount(); ++v) {
        double x = 0, y = 0;
        ob->GetVert(v, x, y);
        m.LineaLimiteRaggi[static_cast<std::size_t>(v)] = {x * f.Lunghezze, y * f.Lunghezze};
      }
    }
  }
}

void CopiaVertici(const std::vector<RecordVertice>& v, float fl, std::vector<float>& x,
                  std::vector<float>& y) {
  // An empty source still yields one element, so the upper bound of X and Y is 0 and 1-based loops
  // over them do not run.
  const std::size_t n = v.empty() ? 1 : v.size();
  x.assign(n, 0.0f);
  y.assign(n, 0.0f);
  for (std::size_t i = 1; i < v.size(); ++i) {
    x[i] = v[i].X * fl;
    y[i] = v[i].Y * fl;
  }
}

// Chooses one kind of water for the run: the active water table if it has at least two vertices,
// otherwise the piezometric lines, otherwise none. Clearing the type and the lines first keeps the
// previous run's water out of the model.
bool PreparaAcqua(Progetto& p, const FattoriUnita& f, ModelloAnalisi& m) {
  m.TipoAcquaModello.clear();
  m.LineeAcquaModello.assign(1, RecordLineaAcquaModello{});
  RecordModelloSezione& ms = p.ModelloSezione;
  const long falde = UBound(p.Falde);
  if (falde >= 1) {
    // An active index out of range stops the run: going on would analyse the previous run's
    // water as if it were this project's.
    if (p.FaldaAttiva > falde || p.FaldaAttiva < 0) {
      MostraMessaggio("Error in water table", {}, TipoMessaggio::Informazione);
      return false;
    }
    // The active table is copied into the section, and the code below reads that copy. Index 0
    // passes the range check and selects element 0 of Falde.
    ms.FaldaCorrente = p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
  }
  const RecordFalda& corrente = ms.FaldaCorrente;
  // Testing falde as well matters: without any table in the project, FaldaCorrente was not
  // refreshed above and may still hold an older table.
  if (UBound(corrente.Vertici) >= 2 && falde >= 1) {
    m.TipoAcquaModello = "F";
    RecordLineaAcquaModello l;
    l.NumeroVertici = static_cast<int16_t>(UBound(corrente.Vertici));
    CopiaVertici(corrente.Vertici, f.Lunghezze, l.X, l.Y);
    m.LineeAcquaModello.push_back(std::move(l));
  } else if (UBound(ms.LineePiezometriche) >= 1) {
    m.TipoAcquaModello = "P";
    for (long o = 1; o <= UBound(ms.LineePiezometriche); ++o) {
      const RecordFalda& linea = ms.LineePiezometriche[static_cast<std::size_t>(o)];
      if (linea.NumeroVertici <= 0) continue;
      if (UBound(m.LineeAcquaModello) < o) RedimPreserve(m.LineeAcquaModello, o);
      RecordLineaAcquaModello& l = m.LineeAcquaModello[static_cast<std::size_t>(o)];
      l.IndiceStrato = linea.IndiceStrato;
      l.NumeroVertici = static_cast<int16_t>(std::max<long>(UBound(linea.Vertici), 0));
      CopiaVertici(linea.Vertici, f.Lunghezze, l.X, l.Y);
    }
  }
  return true;
}

// Fills the per-layer strength and weight tables from the bottom layer up, applying the partial
// factors before unit conversion. It also stores the factors in use in the model, where PreparaDEM
// reads them, so it has to run first.
void PreparaStrati(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m) {
  const RecordModelloSezione& ms = p.ModelloSezione;
  const RecordFattoriParziali& fp = p.FattoriParziali;
  const int n = m.NumeroStrati;
  double ftan = 1.0, fc = 1.0, fcu = 1.0;
  if (fp.RiduzioneParametri == 1) {
    // A factor that is zero or negative counts as 1, which keeps the divisions below defined and
    // leaves that parameter unreduced.
    ftan = fp.FattoreTanPhi > 0.0f ? fp.FattoreTanPhi : 1.0;
    fc = fp.FattoreCoesione > 0.0f ? fp.FattoreCoesione : 1.0;
    fcu = fp.FattoreCoesioneNonDrenata > 0.0f ? fp.FattoreCoesioneNonDrenata : 1.0;
  }
  m.RiduzioneParametri = fp.RiduzioneParametri;
  m.FattoreTanPhi = static_cast<float>(ftan);
  m.FattoreCoesione = static_cast<float>(fc);
  m.FattoreCoesioneNonDrenata = static_cast<float>(fcu);

  Redim(m.PesoUnitaStrati, n + 2);
  Redim(m.PesoSaturoStrati, n + 2);
  Redim(m.CoesioneStrati, n + 1);
  Redim(m.AttritoStrati, n + 1);
  Redim(m.ParametriRocciaModello, n + 1);
  m.CoesioneAnisotropaStrati.Dimensiona(2, n + 1);
  m.AttritoAnisotropoStrati.Dimensiona(2, n + 1);
  const bool riduci = fp.RiduzioneParametri == 1;
  // The factor divides the tangent, not the angle: 30 degrees with a factor of 1.25 gives
  // atan(0.5774 / 1.25), about 24.8 degrees rather than 24. Input and output are both degrees.
  auto riduciAngolo = [&](double gradi) {
    return riduci ? Gradi(std::atan(std::tan(gradi * kPi / 180.0) / ftan)) : gradi;
  };
  for (int k = 1; k <= n; ++k) {
    // Reverses the numbering: with three strata, layer 1 takes project stratum 3 and layer 3 takes
    // stratum 1.
    const long s = n - k + 1;
    const RecordStrato& st = p.StratiTerreno[static_cast<std::size_t>(s)];
    const auto K = static_cast<std::size_t>(k);
    m.PesoUnitaStrati[K] = st.PesoUnita * f.Pesi;
    m.PesoSaturoStrati[K] = st.PesoSaturo * f.Pesi;
    m.ParametriRocciaModello[K] = {st.RocciaA, st.RocciaB, st.RocciaT,
                                   st.RocciaSigmaC * f.Pressioni};
    double a1 = 0, a2 = 0;
    // In undrained conditions strength is cohesion only, so friction is set to 0 and the drained
    // part is skipped with continue. The saturated weight, where given, also replaces the ordinary
    // unit weight.
    if (ms.CondizioneDrenaggio != 0) {
      if (st.PesoSaturo > 0.0f) m.PesoUnitaStrati[K] = st.PesoSaturo * f.Pesi;
      double coesione, divisore;
      const std::string* testo;
      // Without a positive undrained cohesion the stratum falls back to its ordinary cohesion. The
      // text cell and the divisor switch with it, so the directional pair is read from the
      // matching column and reduced by the same factor as the single value.
      if (st.CoesioneNonDrenata > 0.0f) {
        coesione = st.CoesioneNonDrenata / fcu;
        testo = &TestoCella(p, s, 3);
        divisore = fcu;
      } else {
        coesione = st.Coesione / fc;
        testo = &TestoCella(p, s, 2);
        divisore = fc;
      }
      m.CoesioneStrati[K] = static_cast<float>(coesione * f.Pressioni);
      if (CoppiaDaTesto(*testo, a1, a2)) {
        m.CoesioneAnisotropaStrati(1, k) = static_cast<float>(a1 / divisore * f.Pressioni);
        m.CoesioneAnisotropaStrati(2, k) = static_cast<float>(a2 / divisore * f.Pressioni);
      }
      m.AttritoStrati[K] = 0.0f;
      continue;
    }
    m.CoesioneStrati[K] = static_cast<float>(st.Coesione / fc * f.Pressioni);
    if (CoppiaDaTesto(TestoCella(p, s, 2), a1, a2)) {
      m.CoesioneAnisotropaStrati(1, k) = static_cast<float>(a1 / fc * f.Pressioni);
      m.CoesioneAnisotropaStrati(2, k) = static_cast<float>(a2 / fc * f.Pressioni);
    }
    // The pairs start at zero because the results of CoppiaDaTesto are ignored here; a cell
    // without a pair therefore gives zero directional angles, not the stratum's single angle.
    double picco[2] = {0, 0}, residuo[2] = {0, 0};
    CoppiaDaTesto(TestoCella(p, s, 4), picco[0], picco[1]);
    CoppiaDaTesto(TestoCella(p, s, 5), residuo[0], residuo[1]);
    const double phiP = riduciAngolo(st.AngoloPicco), phiR = riduciAngolo(st.AngoloResiduo);
    for (double& a : picco) a = riduciAngolo(a);
    for (double& a : residuo) a = riduciAngolo(a);
    // Takes two thirds of the tangent of an angle that has already been reduced, and returns
    // radians, so its result must not go through ConvertiInRadianti. For 30 degrees it gives
    // atan(0.3849), about 0.367 rad or 21 degrees.
    auto critico = [](double gradi) {
      return std::atan(2.0 / 3.0 * std::tan(gradi * kPi / 180.0));
    };
    // Choice 2 uses the residual angles, 3 the angle derived from the peak, and 1 the peak itself.
    // Other values also use the peak but write no directional pair.
    switch (ms.SceltaAngoloAttrito) {
      case 2:
        m.AttritoStrati[K] = ConvertiInRadianti(phiR);
        m.AttritoAnisotropoStrati(1, k) = ConvertiInRadianti(residuo[0]);
        m.AttritoAnisotropoStrati(2, k) = ConvertiInRadianti(residuo[1]);
        break;
      case 3:
        m.AttritoStrati[K] = static_cast<float>(critico(phiP));
        m.AttritoAnisotropoStrati(1, k) = static_cast<float>(critico(picco[0]));
        m.AttritoAnisotropoStrati(2, k) = static_cast<float>(critico(picco[1]));
        break;
      case 1:
        m.AttritoAnisotropoStrati(1, k) = ConvertiInRadianti(picco[0]);
        m.AttritoAnisotropoStrati(2, k) = ConvertiInRadianti(picco[1]);
        m.AttritoStrati[K] = ConvertiInRadianti(phiP);
        break;
      default:
        m.AttritoStrati[K] = ConvertiInRadianti(phiP);
        break;
    }
  }
  // Above the top stratum there is water.
  m.PesoSaturoStrati[static_cast<std::size_t>(n) + 1] = 1.0f;
  m.PesoSaturoStrati[static_cast<std::size_t>(n) + 2] = 1.0f;
}

void ConvertiDEM(const RecordParametriDEM& origine, double fc, double ftan, bool riduci,
                 float fPressioni, RecordParametriDEM& d) {
  // The whole record is copied first so that fields needing no conversion carry over, then the
  // tables are converted in place. Calling it again on its own output would scale twice.
  d = origine;
  for (float& v : d.Coesione) v = static_cast<float>(v / fc * fPressioni);
  // Displacements are scaled from millimetres to metres: 5 becomes 0.005. Like the stiffnesses,
  // they use a fixed factor that does not depend on the display units.
  for (float& v : d.SpostamentiCoesione) v *= 0.001f;
  for (float& v : d.Attrito) {
    const double r = v * kPi / 180.0;
    v = static_cast<float>(riduci ? std::atan(std::tan(r) / ftan) : r);
  }
  for (float& v : d.SpostamentiAttrito) v *= 0.001f;
  for (float& v : d.RigidezzaNormale) v *= 0.10197f;  // kN/m³ to t/m³
  for (float& v : d.RigidezzaTangenziale) v *= 0.10197f;
}

// For other methods this succeeds at once and leaves the DEM table alone. For DEM the data must
// match the stratum count exactly, and they are reversed to bottom-up order like the other layer
// tables.
bool PreparaDEM(const Progetto& p, const FattoriUnita& f, const ServiziSezione& servizi,
                ModelloAnalisi& m) {
  if (p.ModelloSezione.MetodoCalcolo != kMetodoDEM) return true;
  const int n = m.NumeroStrati;
  if (UBound(p.ParametriDEMStrati) == n) {
    Redim(m.ParametriDEMAnalisi, n);
    for (int k = 1; k <= n; ++k) {
      ConvertiDEM(p.ParametriDEMStrati[static_cast<std::size_t>(n) - k + 1], m.FattoreCoesione,
                  m.FattoreTanPhi, m.RiduzioneParametri == 1, f.Pressioni,
                  m.ParametriDEMAnalisi[static_cast<std::size_t>(k)]);
    }
    return true;
  }
  // Either answer ends in a false return, even after the soil window has been shown, so data
  // entered there take effect only when the analysis is started again.
  if (ChiediSiNo(TestoLingua(30938,
                             "Attenzione il metodo DEM richiede dei dati stratigrafici "
                             "aggiuntivi. Verificare adesso?")) &&
      servizi.ApriDatiGeotecnici != nullptr)
    servizi.ApriDatiGeotecnici();
  // Without DEM data for every stratum the method would run on another project's data.
  return false;
}

// Works whose type index names no type are left out; the user hears of it once.
struct OpereSenzaTipo {
  // One object is passed through walls, anchors and piles, so several missing types still lead to
  // a single message at the end.
  bool trovate = false;
  void Segnala() const {
    if (trovate)
      MostraMessaggio("Opere con tipologia inesistente escluse dall'analisi", {},
                      TipoMessaggio::Informazione);
  }
};

void PreparaMuri(const Progetto& p, const FattoriUnita& f, const ServiziSezione& servizi,
                 ModelloAnalisi& m, OpereSenzaTipo& senzaTipo) {
  m.MuriModello.assign(1, RecordMuroModello{});
  const float fl = f.Lunghezze;
  for (std::size_t w = 1; w < p.Opere.MuriSezione.size(); ++w) {
    const RecordMuro& muro = p.Opere.MuriSezione[w];
    const RecordTipoMuro* tipo =
        muro.IndiceTipo >= 1 ? Elemento(p.Opere.TipiMuro, muro.IndiceTipo) : nullptr;
    // The type is checked before the wall's active flag, so a switched-off wall with an unknown
    // type also triggers the message. Anchors and piles test the flag first.
    if (tipo == nullptr) {
      senzaTipo.trovate = true;
      continue;
    }
    float area = 0, xg = 0, yg = 0;
    if (servizi.AreaBaricentroMuro != nullptr)
      servizi.AreaBaricentroMuro(0.0f, 0.0f, tipo->NumeroGradoni, tipo->Hm * fl, tipo->Bv * fl,
                                 tipo->Bm * fl, tipo->St * fl, tipo->Sb * fl, tipo->Sf * fl, area,
                                 xg, yg);
    if (muro.Attivo != kVero) continue;
    RecordMuroModello r;
    r.Tipo = tipo->Tipo;
    r.X = muro.Posizione.X * fl;
    r.Y = muro.Posizione.Y * fl;
    r.ResistenzaTaglio = tipo->TensioneTangenziale * f.Pressioni;
    r.LarghezzaFusto = tipo->Sb * fl;
    r.SpessoreBase = tipo->Sf * fl;
    r.LarghezzaPiede = tipo->Bv * fl;
    r.LarghezzaTallone = tipo->Bm * fl;
    r.Verso = m.VersoOpere;
    // The centroid was computed for a wall based at the origin, so it is an offset to add to the
    // wall's position, mirrored when the ground falls with x. With X = 10 and xg = 1.5, the result
    // is 11.5 for direction 1 and 8.5 for direction -1.
    r.XBaricentro = r.X + m.VersoOpere * xg;
    r.YBaricentro = r.Y + yg;
    // The outline area was built from lengths already in metres, so only the unit weight needs a
    // factor here. If the outline service is absent the area stays 0, and weight and wall force
    // are both 0.
    r.Peso = tipo->PesoSpecifico * f.Pesi * area;
    r.SpintaMuro = p.EscludiForzaMuro == kVero ? 0.0f : 0.67f * r.Peso;
    r.AltezzaFusto = tipo->Hm * fl;
    m.MuriModello.push_back(r);
  }
}

void PreparaTiranti(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m,
                    OpereSenzaTipo& senzaTipo) {
  m.TirantiModello.assign(1, RecordTiranteModello{});
  const float fl = f.Lunghezze;
  for (std::size_t a = 1; a < p.Opere.TirantiSezione.size(); ++a) {
    const RecordTirante& t = p.Opere.TirantiSezione[a];
    if (t.Attivo == 0) continue;
    const RecordTipoTirante* tipo =
        t.IndiceTipo >= 1 ? Elemento(p.Opere.TipiTirante, t.IndiceTipo) : nullptr;
    if (tipo == nullptr) {
      senzaTipo.trovate = true;
      continue;
    }
    RecordTiranteModello r;
    r.X = t.Posizione.X * fl;
    r.Y = t.Posizione.Y * fl;
    r.LunghezzaLibera = tipo->LunghezzaLiberaTirante * fl;
    r.LunghezzaAncoraggio = tipo->LunghezzaBulboTirante * fl;
    // Computed from the two converted parts, so the total agrees with them. The inclination below
    // stays in degrees, and the force is not divided by the spacing, which is stored beside it.
    r.LunghezzaTotale = r.LunghezzaLibera + r.LunghezzaAncoraggio;
    r.Interasse = tipo->InterasseTiranti * fl;
    r.Inclinazione = tipo->InclinazioneTirante;
    r.Forza = tipo->TiroTirante * f.Forze;
    r.TipoTirante = tipo->TipologiaTirante;
    m.TirantiModello.push_back(r);
  }
}

void PreparaRinforzi(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m) {
  m.RinforziModello.assign(1, RecordRinforzoModello{});
  for (std::size_t e = 1; e < p.ElementiRinforzo.size(); ++e) {
    const RecordElementoRinforzo& el = p.ElementiRinforzo[e];
    // Only the value 1 switches an element on; other non-zero values leave it out. The interface
    // angle is passed on in degrees.
    if (el.Attivato != 1) continue;
    RecordRinforzoModello r;
    r.X = el.X * f.Lunghezze;
    r.Y = el.Y * f.Lunghezze;
    r.Lunghezza = el.Lunghezza * f.Lunghezze;
    r.ResistenzaTrazione = el.Tallow * f.Forze;
    r.CoefficienteSfilamento = el.CoefficientePullout;
    r.AngoloInterfaccia = el.AttritoTerrenoRinforzo;
    m.RinforziModello.push_back(r);
  }
}

void PreparaCarichi(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m) {
  const float fl = f.Lunghezze;
  // A load of the section acts on one display length of width, as the slice forces shown are:
  // its forces per metre are the force factor over the length factor, its moment per metre
  // (force × length over a length) the force factor alone. In metres both are the force factor.
  const float fw = fl != 0.0f ? f.Forze / fl : f.Forze;
  m.CarichiConcentratiModello.assign(std::max<std::size_t>(p.CarichiConcentrati.size(), 1), {});
  for (std::size_t c = 1; c < p.CarichiConcentrati.size(); ++c) {
    const RecordCaricoConcentrato& q = p.CarichiConcentrati[c];
    m.CarichiConcentratiModello[c] = {q.Punto.X * fl, q.Punto.Y * fl, q.Fx * fw, q.Fy * fw,
                                      q.M * f.Forze};
  }
  m.CarichiDistribuitiModello.assign(std::max<std::size_t>(p.CarichiDistribuiti.size(), 1), {});
  for (std::size_t c = 1; c < p.CarichiDistribuiti.size(); ++c) {
    const RecordCaricoDistribuito& q = p.CarichiDistribuiti[c];
    m.CarichiDistribuitiModello[c] = {q.Inizio.X * fl, q.Inizio.Y * fl, q.Fine.X * fl,
                                      q.Fine.Y * fl, q.Q * f.Pressioni};
  }
}

void PreparaPali(Progetto& p, const FattoriUnita& f, ModelloAnalisi& m, OpereSenzaTipo& senzaTipo) {
  m.PaliModello.assign(1, RecordPaloModello{});
  const float fl = f.Lunghezze;
  for (std::size_t k = 1; k < p.Opere.PaliSezione.size(); ++k) {
    const RecordPalo& palo = p.Opere.PaliSezione[k];
    if (palo.Attivo == 0) continue;
    const RecordTipoPalo* tipo =
        palo.IndiceTipo >= 1 ? Elemento(p.Opere.TipiPalo, palo.IndiceTipo) : nullptr;
    if (tipo == nullptr) {
      senzaTipo.trovate = true;
      continue;
    }
    RecordPaloModello r;
    r.Metodo = tipo->MetodoPalo;
    r.Diametro = tipo->DiametroPalo * fl;
    // The project position is moved right by half the diameter to reach the axis: a head at 5 m
    // with a diameter of 0.6 m gives 5.3 m. TerrenoPalo must be given this shifted value.
    r.X = palo.Testa.X * fl + r.Diametro / 2.0f;
    r.Y = palo.Testa.Y * fl;
    r.ResistenzaTaglio = tipo->ResistenzaTaglioPalo * f.Pressioni;
    r.Interasse = tipo->InterassePali * fl;
    r.Lunghezza = tipo->LunghezzaPalo * fl;
    // Takes metres but returns display units, hence the factors on the next lines. It reads the
    // model's polygons and water lines, which must already be built.
    const TerrenoAlPalo terreno = TerrenoPalo(p, m, f, r.X, r.Y, r.Lunghezza);
    r.Coesione = terreno.Coesione * f.Pressioni;
    r.PesoUnita = terreno.PesoUnita * f.Pesi;
    r.AngoloAttrito = terreno.Angolo;
    r.Calcolato = 0;
    // Not scaled by any display factor, unlike the shear resistance above.
    r.MomentoPlastico = static_cast<float>(tipo->MomentoRotturaPalo);
    r.InclinazionePalo = tipo->InclinazionePalo;
    m.PaliModello.push_back(r);
  }
  // The pile safety factor is corrected in the project at the first analysis with piles.
  if (m.PaliModello.size() > 1 && p.FattoriParziali.FattoreSicurezzaPali < 0.5f)
    p.FattoriParziali.FattoreSicurezzaPali = 1.0f;
  // Without piles the project keeps its value, so the lower limit is applied again here for the
  // model alone.
  m.FattoreSicurezzaPali =
      p.FattoriParziali.FattoreSicurezzaPali < 0.5f ? 1.0f : p.FattoriParziali.FattoreSicurezzaPali;
}

void PreparaVincoli(const Progetto& p, float fl, ModelloAnalisi& m) {
  const VincoliRicerca& v = p.ModelloSezione.VincoliRicerca;
  VincoliRicerca& d = m.VincoliRicercaModello;
  // Starting from a default record means that constraint fields not copied below hold their
  // defaults instead of values from an earlier run. The point arrays are 1-based, and the
  // parameter is copied without scaling.
  d = VincoliRicerca{};
  auto scala = [fl](const Punto& q) { return Punto{q.X * fl, q.Y * fl}; };
  for (int i = 1; i <= 3; ++i) d.TrePuntiVincolo[i] = scala(v.TrePuntiVincolo[i]);
  for (int i = 1; i <= 2; ++i) d.DuePuntiVincolo[i] = scala(v.DuePuntiVincolo[i]);
  for (int i = 1; i <= 4; ++i) d.ZoneVincolo[i] = scala(v.ZoneVincolo[i]);
  d.ParametroVincolo = v.ParametroVincolo;
}

// Must run after PreparaModello has corrected the slice count in the project. The drawdown flag
// comes in separately because the user may have just switched it off.
void CopiaImpostazioni(const Progetto& p, Flag svasoRapido, ModelloAnalisi& m) {
  const RecordModelloSezione& ms = p.ModelloSezione;
  m.CondizioneDrenaggio = ms.CondizioneDrenaggio;
  m.SvasoRapido = svasoRapido;
  m.AnalisiAnisotropa = p.AnalisiAnisotropa;
  m.TipoTerreno = ms.TipoTerreno;
  m.TipoSuperficie = ms.TipoSuperficie;
  m.MetodoCalcolo = ms.MetodoCalcolo;
  m.NumeroConci = ms.NumeroConci;
  m.CoefficienteSismicoKh = ms.CoefficienteSismicoKh;
  m.CoefficienteSismicoKv = ms.CoefficienteSismicoKv;
  m.FattoreCorrezioneJanbu = ms.FattoreCorrezioneJanbu;
  m.FunzioneInterconcioMP = ms.FunzioneInterconcioMP;
  m.AccelerazioneMaxSuG = ms.AccelerazioneMaxSuG;
  m.FattorePermanentiSfavorevoli = p.FattoriAzioni.FattorePermanentiSfavorevoli;
  m.FattorePermanentiFavorevoli = p.FattoriAzioni.FattorePermanentiFavorevoli;
}

}  // namespace

TerrenoAlPalo TerrenoPalo(const Progetto& p, const ModelloAnalisi& m, const FattoriUnita& f,
                          float x, float yTesta, float lunghezza) {
  TerrenoAlPalo r;
  // Samples the soil at mid-length, treating the pile as vertical: a head at 12 m with a length of
  // 8 m is tested at 8 m. The polygon number is in project order, so it indexes StratiTerreno
  // without reversal.
  int c = geometria_motore::PoligonoContenente(m.PoligoniModello, x, yTesta - lunghezza / 2.0f);
  // A midpoint outside every polygon takes the last project stratum, which is the lowest one. With
  // no strata the index stays 0 and the zero result is returned.
  if (c == 0) c = m.NumeroStrati;
  const RecordStrato* st = c >= 1 ? Elemento(p.StratiTerreno, c) : nullptr;
  if (st == nullptr) return r;
  if (p.ModelloSezione.CondizioneDrenaggio == 1) {
    r.Angolo = 0.0f;
    r.Coesione = st->CoesioneNonDrenata;
  } else {
    r.Angolo = st->AngoloAttrito;
    r.Coesione = st->Coesione;
  }
  r.PesoUnita = st->PesoUnita;
  if (m.LineeAcquaModello.size() < 2) return r;
  const RecordLineaAcquaModello& acqua = m.LineeAcquaModello[1];
  const long ultimo = std::min(UBound(acqua.X), UBound(acqua.Y));
  bool incrocio = false;
  // Looks for the first segment of water record 1 that crosses the pile's vertical, taken from 3 m
  // above the head down to the toe. Water slightly above the head therefore still counts as
  // meeting the pile.
  for (long j = 1; j < ultimo && !incrocio; ++j) {
    const auto J = static_cast<std::size_t>(j);
    float xi = 0, yi = 0, t, u;
    geometria_motore::IntersezioneLinee(acqua.X[J], acqua.Y[J], acqua.X[J + 1], acqua.Y[J + 1], x,
                                        yTesta + 3.0f, x, yTesta - lunghezza, xi, yi, t, u);
    incrocio = geometria_motore::SuSegmenti(t, u);
  }
  const PoligonoModello* pol = Elemento(m.PoligoniModello, c);
  // One tonne per cubic metre of water is subtracted in internal units, then the result goes back
  // to display units. With a factor of 0.1, a saturated weight of 20 gives (2 - 1) / 0.1 = 10.
  // This applies only where the polygon's active flag is set, and a zero factor is excluded
  // because it divides.
  if (incrocio && pol != nullptr && pol->Attivo == kVero && f.Pesi != 0.0f)
    r.PesoUnita = (st->PesoSaturo * f.Pesi - 1.0f) / f.Pesi;
  return r;
}

// Needs VersoOpere already set in the model, since levels are mirrored with it. An active block
// without a valid typology is still added, with no usable levels, and is not reported to the user.
void PreparaTerreRinforzate(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m) {
  m.TerreRinforzateModello.assign(1, RecordTerraRinforzataModello{});
  const float fl = f.Lunghezze;
  for (std::size_t b = 1; b < p.OpereTerraRinforzata.size(); ++b) {
    const RecordOperaTerraRinforzata& opera = p.OpereTerraRinforzata[b];
    if (opera.Attiva != kVero) continue;
    RecordTerraRinforzataModello r;
    // Converted like every other length and force of the model.
    r.X = opera.X * fl;
    r.Y = opera.Y * fl;
    r.Livelli.assign(1, RecordLivelloRinforzoModello{});
    const ReinforcedEarthTypology* tipo =
        opera.IndiceTipologia >= 1 ? Elemento(p.TerreRinforzate, opera.IndiceTipologia) : nullptr;
    if (tipo != nullptr) {
      for (std::size_t j = 1; j < tipo->Rinforzi.size(); ++j) {
        const LayerTR& l = tipo->Rinforzi[j];
        RecordLivelloRinforzoModello v;
        // Level positions are offsets from the block's corner, and only the horizontal one is
        // mirrored: a block at 10 m with an offset of 2 m puts the level at 12 m, or at 8 m when
        // the ground falls with x.
        v.X = r.X + m.VersoOpere * l.X * fl;
        v.Y = r.Y + l.Y * fl;
        v.Lunghezza = l.Lt * fl;
        // The design run stores the resistances in t/m and t whatever the display units.
        v.ResistenzaUnitaria = l.ResistenzaSfilamento;
        v.ResistenzaMassima = l.ResistenzaUltima;
        r.Livelli.push_back(v);
      }
    }
    m.TerreRinforzateModello.push_back(std::move(r));
  }
}

bool PreparaModello(Progetto& p, const std::vector<RecordVertice>& superficie,
                    const FattoriUnita& f, const ServiziSezione& servizi, Flag& svasoRapido,
                    ModelloAnalisi& m) {
  // Marked as failed from the start, so every early return leaves the flag set; it is cleared only
  // on the last step.
  m.Fallimento = kVero;
  RecordModelloSezione& ms = p.ModelloSezione;
  // The model is built from the project as it stands, whether or not a canvas has redrawn it.
  if (servizi.ProfiloConMuri != nullptr) servizi.ProfiloConMuri(p);
  if (servizi.PoligonoStrato != nullptr) servizi.PoligonoStrato(p);

  if (svasoRapido == kVero &&
      ChiediSiNo(TestoLingua(31131,
                             "Attenzione calcolo in condizioni di rapido svaso attivata. "
                             "Disattivarla?")))
    svasoRapido = kFalso;

  m.ZoneMaterialeModello.assign(1, RecordZonaMateriale{});

  if (ms.TipoTerreno == 1) {
    for (std::size_t s = 1; s < p.StratiTerreno.size(); ++s) {
      RecordStrato& st = p.StratiTerreno[s];
      // The four rock values are replaced together, in the project, when the strength is 0 or when
      // T and B are both 0 while A rounds to non-zero. A = 1 with T = B = 0 triggers it; A = 0.4
      // rounds to 0 and does not, provided the strength is given.
      if (st.RocciaSigmaC == 0.0f ||
          (st.RocciaT == 0.0f && st.RocciaB == 0.0f && std::nearbyint(st.RocciaA) != 0.0f)) {
        st.RocciaSigmaC = 500.0f;
        st.RocciaT = -0.14f;
        st.RocciaA = 0.816f;
        st.RocciaB = 0.658f;
      }
    }
  }

  const DatiMaglia& g = ms.DatiMaglia;
  // A circular search needs a grid with columns and some height. Zero width is accepted only for
  // the three-point search.
  if (ms.TipoSuperficie == kSuperficiCircolari &&
      (g.MagliaNumX == 0 || g.MagliaYMin == g.MagliaYMax ||
       (g.MagliaXMin == g.MagliaXMax && ms.TipoRicerca != kRicercaTrePunti))) {
    MostraMessaggio(TestoLingua(2057, ""), {}, TipoMessaggio::Informazione);
    return false;
  }

  PreparaZoneELimite(p, f, m);

  const float fl = f.Lunghezze;
  const float cr = p.FattoriParziali.CoefficienteResistenza;
  m.CoefficienteResistenzaAnalisi = (cr > 0.0f && cr <= 10.0f) ? cr : 1.0f;
  const RecordLineaSezione& linea0 =
      ms.LineeSezione.empty() ? RecordLineaSezione{} : ms.LineeSezione[0];
  // The declared count is limited to the points actually stored: 12 declared with 10 stored gives
  // 10. The inner max keeps the upper limit from going below 0 when the vector is empty, as clamp
  // requires.
  const int nv = static_cast<int>(
      std::clamp<long>(linea0.NumeroVertici, 0, std::max<long>(UBound(linea0.Vertici), 0)));
  m.LarghezzaMinimaAnalisi = ms.OpzioniVincolo.LarghezzaMinimaSuperficie * fl;
  // Written as a negation so that a NaN width also falls back to 2 m, as zero and negative widths
  // do.
  if (!(m.LarghezzaMinimaAnalisi > 0.0f)) m.LarghezzaMinimaAnalisi = 2.0f;
  m.MagliaModelloXMin = g.MagliaXMin * fl;
  m.MagliaModelloYMin = g.MagliaYMin * fl;
  m.MagliaModelloXMax = g.MagliaXMax * fl;
  m.MagliaModelloYMax = g.MagliaYMax * fl;
  if (ms.NumeroConci < 1) ms.NumeroConci = 10;

  const int n = static_cast<int>(std::max<long>(UBound(p.StratiTerreno), 0));
  m.NumeroStrati = static_cast<int16_t>(n);
  int vmax = std::max<int>(ms.FaldaCorrente.NumeroVertici, nv);
  for (std::size_t k = 1; k < ms.PoligoniStrati.size(); ++k)
    vmax = std::max<int>(vmax, ms.PoligoniStrati[k].NumeroVertici);
  // The stratum lines must fit their tables whatever their vertex counts.
  for (std::size_t l = 1; l < ms.LineeSezione.size(); ++l)
    vmax = std::max<int>(vmax, ms.LineeSezione[l].NumeroVertici);
  m.VerticiMassimi = vmax;
  m.VerticiProfilo = nv;
  for (auto* t :
       {&m.LineeStratiX, &m.LineeStratiY, &m.PendenzaLineeStrati, &m.IntercettaLineeStrati})
    t->Dimensiona(vmax + 1, n + 1);
  Redim(m.NumeroVerticiLineeStrati, n + 1);
  Redim(m.ProfiloModelloX, nv);
  Redim(m.ProfiloModelloY, nv);
  for (int i = 1; i <= nv; ++i) {
    m.ProfiloModelloX[static_cast<std::size_t>(i)] =
        linea0.Vertici[static_cast<std::size_t>(i)].X * fl;
    m.ProfiloModelloY[static_cast<std::size_t>(i)] =
        linea0.Vertici[static_cast<std::size_t>(i)].Y * fl;
  }
  // Two vertices make a single segment, so the option is forced on, and the change stays in the
  // project.
  if (nv <= 2) ms.OpzioniVincolo.AmmettiStessoTratto = 1;
  ScostaVerticali(nv,
                  [&m](int i) -> float& { return m.ProfiloModelloX[static_cast<std::size_t>(i)]; });
  // The lowest point takes every vertex, the last one included.
  float minimo = 1e30f;
  for (int i = 1; i <= nv; ++i)
    minimo = std::min(minimo, m.ProfiloModelloY[static_cast<std::size_t>(i)]);
  // Depth is measured down from the lowest profile point: a minimum of 95 m and a depth of 10 m
  // put the bedrock at 85 m.
  m.QuotaBedrockModello = minimo - ms.ProfonditaBedrock * fl;

  m.PoligoniModello.assign(std::max<std::size_t>(ms.PoligoniStrati.size(), 1), PoligonoModello{});
  for (std::size_t k = 1; k < ms.PoligoniStrati.size(); ++k) {
    const RecordPoligonoStrato& ps = ms.PoligoniStrati[k];
    PoligonoModello& pm = m.PoligoniModello[k];
    pm.NumeroVertici = static_cast<int16_t>(
        std::clamp<long>(ps.NumeroVertici, 0, std::max<long>(UBound(ps.Punti), 0)));
    pm.Punti.assign(std::max<std::size_t>(ps.Punti.size(), 1), Punto{});
    for (std::size_t j = 1; j < ps.Punti.size(); ++j)
      pm.Punti[j] = {ps.Punti[j].X * fl, ps.Punti[j].Y * fl};
    const RecordStrato* st = Elemento(p.StratiTerreno, static_cast<long>(k));
    pm.Attivo = st ? st->Attivo : kFalso;
  }

  if (!PreparaAcqua(p, f, m)) return false;

  CopiaVertici(superficie, fl, m.SuperficieModelloX, m.SuperficieModelloY);
  m.VerticiSuperficie = static_cast<int>(std::max<long>(UBound(superficie), 0));

  for (int k = 1; k <= n - 1; ++k) {
    const RecordLineaSezione* l = Elemento(ms.LineeSezione, n - k);
    if (l == nullptr) continue;
    const int conteggio = static_cast<int>(
        std::clamp<long>(l->NumeroVertici, 0, std::max<long>(UBound(l->Vertici), 0)));
    m.NumeroVerticiLineeStrati[static_cast<std::size_t>(k)] = static_cast<int16_t>(conteggio);
    for (int j = 1; j <= conteggio; ++j) {
      m.LineeStratiX(j, k) = l->Vertici[static_cast<std::size_t>(j)].X * fl;
      m.LineeStratiY(j, k) = l->Vertici[static_cast<std::size_t>(j)].Y * fl;
    }
  }
  for (int k = 1; k <= n + 1; ++k)
    ScostaVerticali(m.NumeroVerticiLineeStrati[static_cast<std::size_t>(k)],
                    [&m, k](int j) -> float& { return m.LineeStratiX(j, k); });

  PreparaStrati(p, f, m);

  m.AnalisiDEMNonLineare = ms.OpzioneDEMNonLineare;
  if (!PreparaDEM(p, f, servizi, m)) return false;

  // Only the two ends of the profile are compared, and level ground counts as rising. It must be
  // set before the walls and reinforced earth, which mirror their offsets with it.
  m.VersoOpere = nv >= 2 && m.ProfiloModelloY[static_cast<std::size_t>(nv)] < m.ProfiloModelloY[1]
                     ? -1.0f
                     : 1.0f;
  OpereSenzaTipo senzaTipo;
  PreparaMuri(p, f, servizi, m, senzaTipo);
  PreparaTiranti(p, f, m, senzaTipo);
  PreparaRinforzi(p, f, m);
  PreparaCarichi(p, f, m);
  PreparaPali(p, f, m, senzaTipo);
  senzaTipo.Segnala();
  PreparaTerreRinforzate(p, f, m);
  PreparaVincoli(p, fl, m);
  CopiaImpostazioni(p, svasoRapido, m);

  m.Fallimento = kFalso;
  return true;
}

}  // namespace vardo
