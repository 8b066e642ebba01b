// The same section with the same loads and works, entered in metres (t or kN), in feet (kips,
// kip/ft², kip/ft³) and in inches (lb, lb/in², lb/ft³), gives the same factor by every method
// and the same physical forces in its results. A force that acts on the section (a concentrated
// load, a slice force) is a force per display length of width; an anchor's force is per anchor,
// with its spacing; a reinforcement element's allowed tension is per metre of width, as it is
// entered.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_cerchi.h"
#include "engine/servizi_sezione.h"
#include "engine/superfici_qualsiasi.h"
#include "opere_pendio.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

struct Sistema {
  const char* nome;
  FattoriUnita f;  // lengths, unit weights, pressures, forces
};

const Sistema kSistemi[] = {
    {"m, t", FattoriUnita{}},
    {"m, kN", FattoriUnita{1.0f, 0.10197f, 0.10197f, 0.10197f}},
    {"ft, kips", FattoriUnita{0.3048f, 16.018463f, 4.88244f, 0.45359242f}},
    {"in, lb", FattoriUnita{0.0254f, 0.016018463f, 0.70307f, 0.00045359243f}},
};

Progetto Pendio(int16_t metodo) {
  Progetto p = prova::PendioSemplice(1.8f, 1.0f, 30.0f, metodo, 30);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.ProfonditaBedrock = 10;
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  return p;
}

void CaricoConcentrato(Progetto& p) {
  RecordCaricoConcentrato c;
  c.Punto = {26, 10};
  c.Fx = 3;  // t per metre of width, towards the face
  c.Fy = 8;
  c.M = 4;  // t·m per metre of width
  p.CarichiConcentrati = {{}, c};
}

void CaricoDistribuito(Progetto& p) {
  RecordCaricoDistribuito q;
  q.Inizio = {27, 10};
  q.Fine = {34, 10};
  q.Q = 3;
  q.L = 7;
  p.CarichiDistribuiti = {{}, q};
}

void Palo(Progetto& p, int16_t metodo, float interasse, float diametro) {
  RecordOpere& o = p.Opere;
  o.TipiPalo.resize(2);
  RecordTipoPalo& tp = o.TipiPalo[1];
  tp.MetodoPalo = metodo;  // 0 section shear, 2 Ito and Matsui
  tp.InterassePali = interasse;
  tp.DiametroPalo = diametro;
  tp.ResistenzaTaglioPalo = 30;
  tp.LunghezzaPalo = 15;
  tp.InclinazionePalo = 90;
  o.PaliSezione.resize(2);
  o.PaliSezione[1].IndiceTipo = 1;
  o.PaliSezione[1].Attivo = kVero;
  o.PaliSezione[1].Testa = {22, 7};
}

// The metric project (t, m) written in the display units of f: every value is the same
// physical quantity.
void InUnita(Progetto& p, const FattoriUnita& f) {
  const float l = 1.0f / f.Lunghezze, g = 1.0f / f.Pesi, s = 1.0f / f.Pressioni, F = 1.0f / f.Forze;
  const float Fw = f.Lunghezze / f.Forze;  // a force per metre of width to one per display length
  auto punto = [l](auto& q) {
    q.X *= l;
    q.Y *= l;
  };
  RecordModelloSezione& ms = p.ModelloSezione;
  for (RecordLineaSezione& ln : ms.LineeSezione)
    for (auto& v : ln.Vertici) punto(v);
  for (auto& v : ms.ProfiloTerreno) punto(v);
  for (RecordPoligonoStrato& ps : ms.PoligoniStrati)
    for (auto& v : ps.Punti) punto(v);
  ms.ProfonditaBedrock *= l;
  ms.OpzioniVincolo.LarghezzaMinimaSuperficie *= l;
  DatiMaglia& dm = ms.DatiMaglia;
  dm.MagliaXMin *= l;
  dm.MagliaXMax *= l;
  dm.MagliaYMin *= l;
  dm.MagliaYMax *= l;
  for (RecordStrato& st : p.StratiTerreno) {
    st.PesoUnita *= g;
    st.PesoSaturo *= g;
    st.Coesione *= s;
    st.CoesioneNonDrenata *= s;
  }
  for (RecordCaricoConcentrato& c : p.CarichiConcentrati) {
    punto(c.Punto);
    c.Fx *= Fw;
    c.Fy *= Fw;
    c.M *= F;  // force × length per length of width
  }
  for (RecordCaricoDistribuito& q : p.CarichiDistribuiti) {
    punto(q.Inizio);
    punto(q.Fine);
    q.L *= l;
    q.Q *= s;
  }
  RecordOpere& o = p.Opere;
  for (RecordTipoMuro& t : o.TipiMuro) {
    for (float* v : {&t.Hm, &t.Bv, &t.Bm, &t.St, &t.Sb, &t.Sf}) *v *= l;
    t.PesoSpecifico *= g;
    t.TensioneTangenziale *= s;
  }
  for (RecordMuro& m : o.MuriSezione) punto(m.Posizione);
  for (RecordTipoTirante& t : o.TipiTirante) {
    t.InterasseTiranti *= l;
    t.LunghezzaLiberaTirante *= l;
    t.LunghezzaBulboTirante *= l;
    t.TiroTirante *= F;
  }
  for (RecordTirante& t : o.TirantiSezione) punto(t.Posizione);
  for (RecordTipoPalo& t : o.TipiPalo) {
    t.InterassePali *= l;
    t.DiametroPalo *= l;
    t.LunghezzaPalo *= l;
    t.ResistenzaTaglioPalo *= s;
  }
  for (RecordPalo& t : o.PaliSezione) punto(t.Testa);
  for (RecordElementoRinforzo& e : p.ElementiRinforzo) {
    punto(e);
    e.Lunghezza *= l;
    e.Tallow *= F;
  }
}

// The circle through the toe and the crest, centre and radius in metres.
const RecordSuperficie* Analizza(Progetto& p, const FattoriUnita& f) {
  SessioneRicerca r;
  r.Fattori = f;
  r.Servizi = ServiziSezioneProgetto();
  r.Stato.XcCorrente = 18;
  r.Stato.YcCorrente = 18;
  r.Stato.RcCorrente = 19;
  int16_t indice = 0;
  if (!RicalcolaSuperficie(p, r, indice)) return nullptr;
  return &p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)];
}

struct Caso {
  const char* nome;
  std::function<void(Progetto&)> opera;
  bool palo = false;  // Zeng-Liang takes piles only
};

const Caso kCasi[] = {
    {"concentrated load", CaricoConcentrato},
    {"distributed load", CaricoDistribuito},
    {"wall", prova::Muro},
    {"anchor", prova::Tirante},
    {"reinforcement element", prova::Rinforzo},
    {"pile, section shear", [](Progetto& p) { Palo(p, 0, 2, 0.8f); }, true},
    {"pile, Ito and Matsui", [](Progetto& p) { Palo(p, 2, 5, 0.3f); }, true},
};

TEST(WorksUnits, SameFactorAndForcesInEveryUnitSystemForEveryMethod) {
  for (int16_t metodo : {1, 2, 3, 4, 6, 7, 8, 9}) {
    Progetto nudo = Pendio(metodo);
    const RecordSuperficie* s0 = Analizza(nudo, FattoriUnita{});
    ASSERT_NE(s0, nullptr);
    const float fsNudo = s0->Fs;
    for (const Caso& caso : kCasi) {
      if (metodo == 9 && !caso.palo) continue;
      SCOPED_TRACE("method " + std::to_string(metodo) + ", " + caso.nome);
      Progetto metrico = Pendio(metodo);
      caso.opera(metrico);
      const RecordSuperficie* rif = Analizza(metrico, FattoriUnita{});
      ASSERT_NE(rif, nullptr);
      // The work takes part, so a slip in its conversion would show.
      EXPECT_GT(std::fabs(rif->Fs - fsNudo), 0.01f * fsNudo);
      for (const Sistema& u : kSistemi) {
        SCOPED_TRACE(u.nome);
        Progetto p = Pendio(metodo);
        caso.opera(p);
        InUnita(p, u.f);
        const RecordSuperficie* r = Analizza(p, u.f);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->Fs, rif->Fs, 2e-3f * rif->Fs);
        // Slice forces are per display length of width: back to t per metre.
        const double aMetro = u.f.Forze / u.f.Lunghezze;
        ASSERT_EQ(r->Conci.size(), rif->Conci.size());
        double pesi = 0, pesiRif = 0, rinforzi = 0, rinforziRif = 0;
        for (std::size_t i = 1; i < r->Conci.size(); ++i) {
          pesi += r->Conci[i].Peso * aMetro;
          pesiRif += rif->Conci[i].Peso;
          rinforzi += r->Conci[i].ForzaRinforzi * aMetro;
          rinforziRif += rif->Conci[i].ForzaRinforzi;
        }
        EXPECT_NEAR(pesi, pesiRif, 1e-3 * pesiRif);
        EXPECT_NEAR(rinforzi, rinforziRif, 1e-3 * rinforziRif + 1e-6);
        // A pile's force is per pile.
        ASSERT_EQ(r->Pali.size(), rif->Pali.size());
        for (std::size_t k = 1; k < r->Pali.size(); ++k) {
          EXPECT_NEAR(r->Pali[k].Forza * u.f.Forze, rif->Pali[k].Forza,
                      1e-3 * std::fabs(rif->Pali[k].Forza));
          EXPECT_NEAR(r->Pali[k].Spessore * u.f.Lunghezze, rif->Pali[k].Spessore,
                      1e-3 * rif->Pali[k].Spessore + 1e-4);
        }
      }
    }
  }
}

// The free-form path with every work at once: the circle above as a polyline in display units.
TEST(WorksUnits, FreeFormSurfaceWithItsWorksGivesTheSameFactorInEveryUnitSystem) {
  auto conOpere = [](int16_t metodo) {
    Progetto p = Pendio(metodo);
    p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    CaricoConcentrato(p);
    CaricoDistribuito(p);
    prova::Muro(p);
    prova::Tirante(p);
    prova::Rinforzo(p);
    Palo(p, 2, 5, 0.3f);
    return p;
  };
  for (int16_t metodo : {3, 4, 6, 7, 8}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    float rif = 0;
    for (const Sistema& u : kSistemi) {
      SCOPED_TRACE(u.nome);
      Progetto p = conOpere(metodo);
      InUnita(p, u.f);
      std::vector<RecordVertice> sup = prova::ArcoPoligonale(18, 18, 19, 11, 36, 60);
      for (RecordVertice& v : sup) {
        v.X /= u.f.Lunghezze;
        v.Y /= u.f.Lunghezze;
      }
      ServiziQualsiasi servizi;
      servizi.Fattori = u.f;
      servizi.Sezione = ServiziSezioneProgetto();
      LavoroQualsiasi w;
      float fs = -1;
      ASSERT_EQ(AnalisiSuperficieQualsiasi(p, servizi, 0, 0, sup, 1, fs, w), kQualsiasiAnalizzata);
      ASSERT_GT(fs, 0.5f);
      ASSERT_LT(fs, 20.0f);
      if (rif == 0) rif = fs;
      EXPECT_NEAR(fs, rif, 2e-3f * rif);
    }
  }
}

}  // namespace
}  // namespace vardo
