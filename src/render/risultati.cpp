#include "render/risultati.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "render/mappa_colori.h"
#include "render/stili_testo.h"

namespace vardo {

namespace {

constexpr double kGradiPerRadiante = 180.0 / 3.14159265358979323846;

int16_t Penna(float spessore) {
  if (!std::isfinite(spessore)) return 1;
  const double r = std::nearbyint(static_cast<double>(spessore));
  return static_cast<int16_t>(std::clamp(r, 1.0, double(std::numeric_limits<int16_t>::max())));
}

const std::vector<RecordSuperficie>& Elenco(const ContestoDisegno& c) {
  return c.progetto.StatoSuperfici.ElencoSuperfici;
}

// The last valid index, not the element count: a list of 6 elements holds surfaces 1 to 5. Without
// the empty test an empty list would give -1.
int Quante(const std::vector<RecordSuperficie>& e) {
  return e.empty() ? 0 : static_cast<int>(e.size()) - 1;
}

// Null for 0, negative or too large an index, so callers can pass a stored index without checking
// it first. The pointer leads into ElencoSuperfici and must not be kept across a change of that
// list.
const RecordSuperficie* Superficie(const ContestoDisegno& c, int indice) {
  const auto& e = Elenco(c);
  if (indice < 1 || indice > Quante(e)) return nullptr;
  return &e[static_cast<std::size_t>(indice)];
}

// Vertices 1..n that a list both counts and holds.
int VerticiUsati(const std::vector<RecordVertice>& vertici, int16_t numero) {
  // A count of 8 on a list of 6 elements gives 5, and a negative count gives 0, so loops up to the
  // result stay inside the list.
  const int presenti = vertici.empty() ? 0 : static_cast<int>(vertici.size()) - 1;
  return std::clamp(static_cast<int>(numero), 0, presenti);
}

void Scrivi(ContestoDisegno& c, double x, double y, const std::string& testo) {
  c.superficie.CurrentX = x;
  c.superficie.CurrentY = y;
  c.superficie.Print(testo);
}

// A polyline through vertices 1..n at the pen width, not echoed: the search results.
void Spezzata(ContestoDisegno& c, const std::vector<RecordVertice>& v, int16_t penna,
              Colore colore) {
  c.superficie.DrawWidth = penna;
  // Writing the bound as i + 1 < size avoids subtracting from an unsigned size, which would wrap
  // on an empty list. Four elements give the segments 1-2 and 2-3.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    c.superficie.Line(c.t.X(v[i].X), c.t.Y(v[i].Y), c.t.X(v[i + 1].X), c.t.Y(v[i + 1].Y), colore);
  }
  c.superficie.DrawWidth = 1;
}

// The highlighted surface of modes 1 to 3: drawn again at the results pen, with what the
// display flags ask for, and its slice numbers.
void Evidenziata(ContestoDisegno& c, const ImpostazioniRisultati& r, int16_t indice) {
  const RecordAiutiDisegno& a = c.progetto.AiutiDisegno;
  // MostraTutteSuperfici goes in as tutte, so when it is set the radii and slice sides are left
  // out whatever their own flags say. The slice numbers below do not depend on it.
  DisegnaArcoScivolamento(c, indice, r.SpessoreLineeSuperfici, a.MostraTutteSuperfici,
                          a.MostraRaggi, a.MostraConci, c.superficie.ForeColor);
  DisegnaNumeriConci(c, indice, r.MostraNumeriConci);
}

// The factor of the shown circle stands under the circle itself: below the base of its middle
// slice, or below the circle's lowest point when it has no slices.
void EtichettaFsCerchio(ContestoDisegno& c, const RecordSuperficie& s) {
  double x = s.Xc, y = static_cast<double>(s.Yc) - s.R;
  if (s.Conci.size() > 1) {
    // Slices start at 1, so half the size is the middle one: 10 slices make 11 elements and pick
    // slice 5, and a single slice makes 2 elements and picks slice 1.
    const RecordConcio& q = s.Conci[(s.Conci.size()) / 2];
    x = q.XLatoCerchio;
    y = q.YSuperficieCerchio;
  }
  const std::string testo = "Fs=" + FormatoNumero(s.Fs, "0.00", c.impostazioni.SeparatoreDecimale);
  const PuntoUtente a = c.t.P(x, y);
  const double w = c.superficie.TextWidth(testo);
  // Moving left by half the text width centres the label on the point. It is written to the
  // surface only, with no echo.
  Scrivi(c, a.x - w / 2, a.y, testo);
}

void Circolari(ContestoDisegno& c, ImpostazioniRisultati& r, const ClassiMappa& classi) {
  const Progetto& p = c.progetto;
  const RecordModelloSezione& m = p.ModelloSezione;
  // Contours, circles and slices belong to the model they were computed on: a model edit
  // clears AnalisiEseguita and with it all of them.
  if (m.AnalisiEseguita != 1) return;
  // The isolines come before the circles, so the arcs and labels are drawn over them. The colour
  // map and the node values come at the end of the method instead.
  if (m.VistaRisultati == kVistaIsolinee) DisegnaIsolinee(c);
  const auto& e = Elenco(c);
  const int n = Quante(e);
  // Set only when the mode singles out one surface. It stays null in filtered mode without the
  // critical label, and for a stored index outside the list, and then no summary label is placed.
  const RecordSuperficie* etichetta = nullptr;
  if (n >= 1) {
    const int16_t critica = p.StatoSuperfici.SuperficieCritica;
    switch (m.ModoVisualizzazioneSuperfici) {
      case kVisualizzaFiltrate:
        for (int i = 1; i <= n; ++i) {
          const RecordSuperficie& s = e[static_cast<std::size_t>(i)];
          // The comparison with the marker value is exact, so the marker must be stored unchanged.
          // Surfaces hidden by Visibile are skipped in this mode only, not when one is
          // highlighted.
          if (s.Fs == kFsSenzaRisultato || s.Visibile == 0) continue;
          // The three zeros leave out radii and slice sides, so this is the bare arc in the
          // surface's own colour at pen 1.
          DisegnaArcoScivolamento(c, static_cast<int16_t>(i), 1.0f, 0, 0, 0, s.Colore);
        }
        if (m.EtichettaSuperficieCritica == 1.0f) {
          etichetta = Superficie(c, critica);
          Evidenziata(c, r, critica);
        }
        break;
      case kVisualizzaCritica:
        etichetta = Superficie(c, critica);
        Evidenziata(c, r, critica);
        break;
      case kVisualizzaCorrente: {
        const int16_t corrente = p.StatoSuperfici.SuperficieCorrente;
        etichetta = Superficie(c, corrente);
        Evidenziata(c, r, corrente);
        break;
      }
      default:
        break;
    }
  }
  // Falls back on the critical surface when the mode chose none, so the circle's factor can appear
  // even though the summary label below does not. A surface carrying the marker value gets no
  // factor here.
  if (n >= 1 && m.VistaRisultati != kVistaFsNodi) {
    const RecordSuperficie* fs =
        etichetta ? etichetta : Superficie(c, p.StatoSuperfici.SuperficieCritica);
    if (fs != nullptr && fs->Fs != kFsSenzaRisultato) EtichettaFsCerchio(c, *fs);
  }
  if (r.MostraValoriFsMaglia == 1 && etichetta) {
    std::optional<PuntoUtente> dove;
    const DatiMaglia& d = m.DatiMaglia;
    // A MagliaXMax of exactly 0 counts as no mesh corner. The label then goes to the last usable
    // vertex of the ground profile, as it does for the other search types, and is dropped if the
    // profile has no vertex.
    if (d.MagliaXMax != 0.0f &&
        (m.TipoRicerca == kRicercaMaglia || m.TipoRicerca == kRicercaPunto)) {
      dove = c.t.P(d.MagliaXMax, d.MagliaYMax);
    } else if (!m.LineeSezione.empty()) {
      const RecordLineaSezione& profilo = m.LineeSezione[0];
      const int k = VerticiUsati(profilo.Vertici, profilo.NumeroVertici);
      if (k >= 1) {
        const RecordVertice& v = profilo.Vertici[static_cast<std::size_t>(k)];
        dove = c.t.P(v.X, v.Y);
      }
    }
    if (dove) {
      // The echo gets the label in every results view, with a point as decimal separator. The
      // node-value view leaves it off the surface only.
      c.eco.Testo(EtichettaSuperficie(*etichetta, '.'), dove->x, dove->y);
      if (m.VistaRisultati != kVistaFsNodi)
        Scrivi(c, dove->x, dove->y,
               EtichettaSuperficie(*etichetta, c.impostazioni.SeparatoreDecimale));
    }
  }
  if (m.VistaRisultati == kVistaMappaColori) DisegnaMappaColori(c, classi);
  if (m.VistaRisultati == kVistaFsNodi) DisegnaValoriNodi(c);
}

// Draws in layers: the user's surfaces, the search results, the factors of the computed surfaces,
// and last the critical surface's slices. Only the last two wait for AnalisiEseguita.
void Qualsiasi(ContestoDisegno& c, const ImpostazioniRisultati& r) {
  Progetto& p = c.progetto;
  const RecordModelloSezione& m = p.ModelloSezione;
  SuperficieDisegno& sup = c.superficie;
  const auto& utente = m.SuperficiQualsiasi;
  for (std::size_t i = 1; i < utente.size(); ++i) {
    const RecordSuperficieQualsiasi& q = utente[i];
    const int k = VerticiUsati(q.Vertici, q.NumeroVertici);
    for (int j = 1; j < k; ++j) {
      const PuntoUtente a =
          c.t.P(q.Vertici[static_cast<std::size_t>(j)].X, q.Vertici[static_cast<std::size_t>(j)].Y);
      const PuntoUtente b = c.t.P(q.Vertici[static_cast<std::size_t>(j + 1)].X,
                                  q.Vertici[static_cast<std::size_t>(j + 1)].Y);
      sup.Line(a.x, a.y, b.x, b.y, q.Colore);
      c.eco.Linea(a.x, a.y, b.x, b.y, 0);
    }
    // The surface number is written at both ends, first and last vertex. With fewer than two
    // usable vertices no segment was drawn, so no number is written either.
    if (k >= 2) {
      const std::string numero = std::to_string(i);
      for (int j : {1, k}) {
        const PuntoUtente a = c.t.P(q.Vertici[static_cast<std::size_t>(j)].X,
                                    q.Vertici[static_cast<std::size_t>(j)].Y);
        Scrivi(c, a.x, a.y, numero);
        c.eco.Testo(numero, a.x, a.y);
      }
    }
  }

  const auto& ricerca = p.RisultatiRicerca;
  if (ricerca.size() > 1) {
    const int16_t penna = Penna(r.SpessoreLineeSuperfici);
    // Search result 1 is drawn first in the best-result colour. The highlighted one and those
    // flagged Mostrata follow in the other colour, so if result 1 is also one of these, the later
    // colour covers it.
    Spezzata(c, ricerca[1].Vertici, penna, kColoreRicercaMigliore);
    const int32_t evidenziata = p.SuperficieRicercaEvidenziata;
    if (evidenziata > 0 && static_cast<std::size_t>(evidenziata) < ricerca.size()) {
      Spezzata(c, ricerca[static_cast<std::size_t>(evidenziata)].Vertici, penna,
               kColoreRicercaMostrata);
    }
    for (std::size_t i = 1; i < ricerca.size(); ++i) {
      if (ricerca[i].Mostrata != 0) Spezzata(c, ricerca[i].Vertici, penna, kColoreRicercaMostrata);
    }
  }

  const auto& e = Elenco(c);
  const int n = Quante(e);
  if (m.AnalisiEseguita == 1 && !m.LineeSezione.empty()) {
    const RecordLineaSezione& profilo = m.LineeSezione[0];
    const int k = VerticiUsati(profilo.Vertici, profilo.NumeroVertici);
    if (k >= 1) {
      // The fallback list starts one section unit right of the profile's first vertex and one
      // above its last, then moves by one text height per surface: number 3 stands at ancora.y + 3
      // * h.
      const PuntoUtente ancora =
          c.t.P(profilo.Vertici[1].X + 1.0, profilo.Vertici[static_cast<std::size_t>(k)].Y + 1.0);
      const double h = std::fabs(sup.TextHeight(""));
      const std::string superficie = TestoLingua(531, "Superficie");
      for (int i = 1; i <= n; ++i) {
        const RecordSuperficie& s = e[static_cast<std::size_t>(i)];
        // Built twice per surface, because the drawing uses the user's decimal separator and the
        // echo a point.
        auto riga = [&s, &superficie](char separatore) {
          return " Fs=" + FormatoNumero(s.Fs, "0.00", separatore) + " " + superficie + " " +
                 std::to_string(s.Numero);
        };
        // Each factor stands by its surface: over the surface's highest vertex, where it meets
        // the ground; a surface without vertices keeps the list at the profile's corner.
        double x = ancora.x, y = ancora.y + i * h;
        // Numero, not the position i in ElencoSuperfici, ties a computed surface to the user's
        // surface it came from. If there is no such surface, or it has no vertices, the list
        // position set above stands.
        const RecordSuperficieQualsiasi* q =
            s.Numero >= 1 ? Elemento(m.SuperficiQualsiasi, s.Numero) : nullptr;
        if (q != nullptr && UBound(q->Vertici) >= 1) {
          const RecordVertice* alto = nullptr;
          for (std::size_t j = 1; j < q->Vertici.size(); ++j)
            if (alto == nullptr || q->Vertici[j].Y > alto->Y) alto = &q->Vertici[j];
          const PuntoUtente punto = c.t.P(alto->X, alto->Y);
          x = punto.x;
          y = punto.y + h;
        }
        Scrivi(c, x, y, riga(c.impostazioni.SeparatoreDecimale));
        c.eco.Testo(riga('.'), x, y);
      }
    }
  }
  // The critical surface indexes ElencoSuperfici; its slices go with the results when the
  // model changes.
  const int16_t critica = p.StatoSuperfici.SuperficieCritica;
  // DisegnaConci and DisegnaNumeriConci check the index but not AnalisiEseguita, so that test has
  // to be made here.
  if (m.AnalisiEseguita == 1 && critica >= 1 && critica <= n) {
    DisegnaConci(c, critica);
    DisegnaNumeriConci(c, critica, r.MostraNumeriConci);
  }
}

}  // namespace

// One instance, created at the first call and handed out by reference, so a change made by any
// caller lasts into later passes.
ImpostazioniRisultati& impostazioniRisultati() {
  static ImpostazioniRisultati r;
  return r;
}

std::string EtichettaSuperficie(const RecordSuperficie& s, char separatore) {
  return "   xc=" + FormatoNumero(s.Xc, "###.00", separatore) +
         " yc=" + FormatoNumero(s.Yc, "###.00", separatore) +
         " Rc=" + FormatoNumero(s.R, "###.00", separatore) +
         " Fs=" + FormatoNumero(s.Fs, "##0.00", separatore);
}

// Matches exact colour values only. If a class colour is changed elsewhere, its arcs are echoed
// with 0 until the matching case here is changed too.
int32_t ColoreDxfSuperficie(Colore colore) {
  switch (colore) {
    case RGB(255, 0, 0):
      return 1;
    case RGB(128, 128, 0):
      return 64;
    case RGB(0, 255, 0):
      return 3;
    case RGB(0, 0, 192):
      return 186;
    case RGB(0, 0, 255):
      return 5;
    case RGB(255, 0, 255):
      return 6;
    default:
      return 0;
  }
}

void DisegnaArcoScivolamento(ContestoDisegno& c, int16_t indice, float spessore, int16_t tutte,
                             int16_t raggi, int16_t conci, Colore colore) {
  if (c.progetto.ModelloSezione.AnalisiEseguita != 1) return;
  const RecordSuperficie* s = Superficie(c, indice);
  if (!s) return;
  SuperficieDisegno& sup = c.superficie;
  const int32_t coloreDxf = ColoreDxfSuperficie(colore);
  const PuntoUtente centro = c.t.P(s->Xc, s->Yc);
  const PuntoUtente ingresso = c.t.P(s->XIngresso, s->YIngresso);
  const PuntoUtente uscita = c.t.P(s->XUscita, s->YUscita);
  // The radii are drawn before DrawWidth is set, so they take the pen the surface already has, and
  // they are echoed with colour 0 rather than that of the arc.
  if (tutte == 0 && raggi != 0) {
    sup.Line(centro.x, centro.y, ingresso.x, ingresso.y, colore);
    sup.Line(centro.x, centro.y, uscita.x, uscita.y, colore);
    c.eco.Linea(centro.x, centro.y, ingresso.x, ingresso.y, 0);
    c.eco.Linea(centro.x, centro.y, uscita.x, uscita.y, 0);
  }
  // Both angles are measured at the centre and are in radians. The surface takes them as they are,
  // while the echo needs degrees, so pi/2 goes out as 90.
  const double inizio = AngoloVettore(s->Xc, s->Yc, s->XIngresso, s->YIngresso);
  const double fine = AngoloVettore(s->Xc, s->Yc, s->XUscita, s->YUscita);
  sup.DrawWidth = Penna(spessore);
  sup.Circle(centro.x, centro.y, c.t.L(s->R), colore, inizio, fine);
  // Back to pen 1 before the slice sides, so the wide pen applies to the arc alone.
  sup.DrawWidth = 1;
  c.eco.Arco(centro.x, centro.y, c.t.L(s->R), inizio * kGradiPerRadiante, fine * kGradiPerRadiante,
             coloreDxf);
  if (tutte == 0 && conci != 0) {
    // The sides of the surface's own slices: NumeroConci may have changed since it was stored.
    const std::size_t k = s->Conci.empty() ? 0 : s->Conci.size() - 1;
    // Stops before the last slice, whose side is left out: 10 slices give k = 10 and draw sides 1
    // to 9. DisegnaConci, by contrast, draws all 10.
    for (std::size_t i = 1; i < k; ++i) {
      const RecordConcio& q = s->Conci[i];
      const PuntoUtente a = c.t.P(q.XLatoCerchio, q.YProfiloCerchio);
      const PuntoUtente b = c.t.P(q.XLatoCerchio, q.YSuperficieCerchio);
      sup.Line(a.x, a.y, b.x, b.y, colore);
      c.eco.Linea(a.x, a.y, b.x, b.y, coloreDxf);
    }
  }
}

void DisegnaNumeriConci(ContestoDisegno& c, int16_t indice, int16_t numeri) {
  if (numeri == 0) return;
  const RecordSuperficie* s = Superficie(c, indice);
  if (!s) return;
  for (std::size_t i = 1; i < s->Conci.size(); ++i) {
    const RecordConcio& q = s->Conci[i];
    const PuntoUtente a = c.t.P(q.XMezzeria, q.YMezzeria);
    const std::string testo = std::to_string(i);
    Scrivi(c, a.x, a.y, testo);
    c.eco.Testo(testo, a.x, a.y, 0.0, 1, 0);
  }
}

// Reads XLato and its two heights, not the circle fields that DisegnaArcoScivolamento uses, and
// serves the free-form branch.
void DisegnaConci(ContestoDisegno& c, int16_t indice) {
  const RecordSuperficie* s = Superficie(c, indice);
  if (!s) return;
  for (std::size_t i = 1; i < s->Conci.size(); ++i) {
    const RecordConcio& q = s->Conci[i];
    const PuntoUtente a = c.t.P(q.XLato, q.YSuperficieLato);
    const PuntoUtente b = c.t.P(q.XLato, q.YProfiloLato);
    c.superficie.Line(a.x, a.y, b.x, b.y);
    c.eco.Linea(a.x, a.y, b.x, b.y, 0);
  }
}

void DisegnaRisultati(ContestoDisegno& c, ImpostazioniRisultati& r, const ClassiMappa& classi) {
  // Written as a negated test so that NaN is replaced too. The correction is stored in r and
  // therefore stays for later passes.
  if (!(r.SpessoreLineeSuperfici > 0)) r.SpessoreLineeSuperfici = 1.0f;
  const RecordModelloSezione& m = c.progetto.ModelloSezione;
  if (m.VistaRisultati == kVistaIsolinee && m.AnalisiEseguita == 1) DisegnaMeshIsolinee(c);
  // Must come before the two branches: their labels use this font, and Evidenziata draws with the
  // ForeColor it sets.
  ImpostaFontTesto(c.superficie, StileTesto(c.progetto, kStileRisultati), c.t.scala);
  if (m.TipoSuperficie == kSuperficiCircolari) Circolari(c, r, classi);
  if (m.TipoSuperficie == kSuperficiQualsiasi) Qualsiasi(c, r);
  if (m.AnalisiEseguita == 1 && m.TipoSuperficie == kSuperficiCircolari &&
      m.VistaRisultati == kVistaMappaColori) {
    DisegnaLegendaMappa(c, classi);
  }
  ImpostaFontBarra(c.superficie);
}

// Only the two flags are refreshed at each pass. SpessoreLineeSuperfici keeps whatever was last
// put in the shared settings.
void DisegnaRisultati(ContestoDisegno& c) {
  // The summary label and the slice numbers follow the user's display options.
  ImpostazioniRisultati& r = impostazioniRisultati();
  const RecordOpzioniVisualizzazione& v = preferenze().Visualizzazione;
  r.MostraValoriFsMaglia = v.MostraValoriFsMaglia;
  r.MostraNumeriConci = v.MostraNumeriConci;
  DisegnaRisultati(c, r, datiCurve().ClassiMappaColori);
}

}  // namespace vardo
