/*
 * Writes the results chapter from figures already stored in the typology's combinations.
 * RelazioneRisultati goes through the combinations and calls the section routines in printing
 * order: reinforcement checks, heading, wedge soils, thrust coefficients, forces, external checks.
 * The routines share the context c, whose CombinazioneRelazione must hold the current name before
 * the forces and the external checks, since their index entries begin with it. Borders and tab
 * stops are set on the text control before the lines they serve, so the order of these calls
 * shapes the page.
 */
#include <optional>
#include <string>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "reinforced/relazione_tr.h"
#include "reinforced/stato_motore_tr.h"
#include "reinforced/testi_relazione_tr.h"
#include "report/accoda_testo_relazione.h"
#include "report/scrittura_relazione.h"

namespace vardo {

using namespace testi_tr;

namespace {

// Only the upper bounds are tested, so i and j must not lie below the list's lower bounds. No
// value, rather than 0, lets the caller leave the line out.
std::optional<float> Cella(const ListaSingoli2D& l, int i, int j) {
  if (!l.Allocata() || i > l.Superiore1() || j > l.Superiore2()) return std::nullopt;
  return l.Valore(i, j);
}

// The upper bound is itself a valid index: with UBound 9, element 9 is read and 10 gives nothing.
std::optional<float> Elemento(const std::vector<float>& v, long i) {
  if (i < 0 || i > UBound(v)) return std::nullopt;
  return v[i];
}

// Adds the line end itself, so a text that already ends in kAcapo leaves a blank line after it.
// Note that colour comes before alignment here, the reverse of AccodaTestoRelazione.
void Riga(ContestoRelazioneTR& c, const std::string& s, bool grassetto = false, uint32_t colore = 0,
          int16_t allineamento = 0, const std::string& carattere = "", int32_t dimensione = 0) {
  AccodaTestoRelazione(*c.testo, s + kAcapo, carattere, grassetto, allineamento, colore,
                       dimensione);
}

// Calls come in pairs around the lines to be ruled; without the second one the borders would still
// be set for the text that follows.
void CorniceSopraSotto(ControlloTesto& t, bool si) {
  if (si) {
    t.ImpostaCornice(kCorniceSopra, 1);
    t.ImpostaCornice(kCorniceSotto, 1);
  } else {
    t.ImpostaCornice(kTogliCorniceSopra, 1);
    t.ImpostaCornice(kTogliCorniceSotto, 1);
  }
}

// Evenly spaced stops of one type: nine from 1 in steps of 2 stand at 1, 3, 5 and so on to 17 cm.
void TabulazioniUguali(ControlloTesto& t, int quante, float primo, float passo, int tipo) {
  std::vector<TabulazioneCm> stop;
  for (int i = 0; i < quante; ++i) stop.push_back({primo + passo * static_cast<float>(i), tipo});
  SetTabStops(t, stop);
}

}  // namespace

// Writes the legend of symbols, the ruled row of headings and one row for each wedge. dati must be
// allocated with at least cunei columns, because it is read without the tests made by Cella.
void RelazioneTerreni(ContestoRelazioneTR& c, int32_t dimensione, const std::string& carattere,
                      int16_t cunei, const ListaSingoli2D& dati, const std::string& condizione) {
  ControlloTesto& t = *c.testo;
  const char sep = c.separatore;
  auto riga = [&](const std::string& s, bool grassetto) {
    Riga(c, s, grassetto, 0, 0, carattere, dimensione);
  };
  riga(T(30697) + kAcapo + kAcapo, true);
  SetTabStops(t, {{1.5f, 1}, {3.2f, 1}});
  riga("\tQi\t" + T(30698) + ";" + kAcapo + "\t" + T(30699) + "\t" + T(30700) + kAcapo + "\t" +
           T(30089) + "\t" + T(1136) + " " + Tra(c.etichettaPesi) + ";" + kAcapo + "\t" + T(30701) +
           "\t" + T(30489) + " (\u00B0);" + kAcapo + "\t" + T(30702) + "\t" + T(2072) + ";" +
           kAcapo + "\t" + T(30507) + "\t" + T(30091) + ";" + kAcapo + "\tc\t" + T(1138) + " " +
           Tra(c.etichettaPressioni) + ";" + kAcapo + "\t\u03B2\t" + T(30703) + " (\u00B0);" +
           kAcapo,
       false);
  // Eight stops serve the headed columns and the ninth the note, which has no heading.
  TabulazioniUguali(t, 9, 1.0f, 2.0f, 3);
  CorniceSopraSotto(t, true);
  riga(
      "\tQi\tQf\t" + T(30089) + "\t" + T(30701) + "\t" + T(30702) + "\t" + T(30507) + "\tc\t\u03B2",
      false);
  CorniceSopraSotto(t, false);
  for (int j = 1; j <= cunei; ++j) {
    // Under the undrained condition the friction angle prints as 0, whatever the list holds; the
    // list itself is not changed.
    const float phi = condizione == "CU" ? 0.0f : dati.Valore(kCuneoPhi, j);
    // The note is a code kept among the floats: 1 and 2 have a text, and any other value leaves
    // the column blank.
    const int nota = static_cast<int>(dati.Valore(kCuneoNota, j));
    const std::string testoNota = nota == 1 ? T(30491) : nota == 2 ? T(30706) : "";
    riga(FormattaNumero(dati.Valore(kCuneoYSommita, j), sep) +
             FormattaNumero(dati.Valore(kCuneoYBase, j), sep) +
             FormattaNumero(dati.Valore(kCuneoGamma, j), sep) +
             FormattaNumero(dati.Valore(kCuneoBeta, j), sep) + FormattaNumero(phi, sep) +
             FormattaNumero(dati.Valore(kCuneoDelta, j), sep) +
             FormattaNumero(dati.Valore(kCuneoCoesione, j), sep) +
             FormattaNumero(dati.Valore(kCuneoRetroDaVerticale, j), sep) + "\t" + testoNota,
         false);
  }
  riga("", false);
}

// Same layout as the wedge soils, with the same need for cunei columns in k. The column headed µ
// shows the value stored under kCoefficientePsiMenoDelta.
void RelazioneCoefficienti(ContestoRelazioneTR& c, int32_t dimensione, const std::string& carattere,
                           int16_t cunei, const ListaSingoli2D& k) {
  ControlloTesto& t = *c.testo;
  const char sep = c.separatore;
  auto riga = [&](const std::string& s, bool grassetto) {
    Riga(c, s, grassetto, 0, 0, carattere, dimensione);
  };
  riga(" " + T(30653), true);
  SetTabStops(t, {{1.5f, 1}, {3.2f, 1}});
  riga(kAcapo + "\t\u00B5\t" + T(30654) + kAcapo + "\tKa\t" + T(30707) + kAcapo + "\tKd\t" +
           T(30708) + kAcapo + "\tDk\t" + T(30709) + kAcapo,
       false);
  CorniceSopraSotto(t, true);
  TabulazioniUguali(t, 8, 1.0f, 2.0f, 2);
  riga("\t\u00B5\tKa\tKd\tDk", false);
  CorniceSopraSotto(t, false);
  for (int j = 1; j <= cunei; ++j)
    riga(FormattaNumero(k.Valore(kCoefficientePsiMenoDelta, j), sep) +
             FormattaNumero(k.Valore(kCoefficienteKa, j), sep) +
             FormattaNumero(k.Valore(kCoefficienteKae, j), sep) +
             FormattaNumero(k.Valore(kCoefficienteIncrementoSismico, j), sep),
         false);
  riga("", false);
}

void RelazioneForze(ContestoRelazioneTR& c, const std::string& carattere,
                    const ListaSingoli2D& spintaTerreno, const ListaSingoli2D& incrementoSismico,
                    const ListaSingoli2D& spintaSovraccarichi,
                    const ListaSingoli2D& incrementoSismicoSovraccarichi,
                    const ListaSingoli2D& pesoProprio, float momentoStabilizzante,
                    float momentoRibaltante, const ListaSingoli2D& spintaCoesione) {
  ControlloTesto& t = *c.testo;
  const char sep = c.separatore;
  // Unlike Riga, this adds no line end, so each text must bring its own.
  auto testo = [&](const std::string& s) { AccodaTestoRelazione(t, s, carattere, false, 0, 0, 0); };
  Riga(c, "", true, 0, 0, carattere);
  // Takes the combination's name from the context, not from an argument: the caller has to set it
  // first.
  AddReportHeading(t, c.CombinazioneRelazione + "-" + T(30430), 0);
  const std::string forze = Tra(c.etichettaForze);
  testo("\tFx \t" + T(30556) + " x " + forze + ";" + kAcapo + "\tFy \t" + T(30556) + " y " + forze +
        ";" + kAcapo + "\tZ(Rpy) \t" + T(30714) + " " + Tra(c.etichettaLunghezze) + ";");
  testo(kAcapo + kAcapo);
  CorniceSopraSotto(t, true);
  // The first stop lies at 6.6 cm to leave room for the row labels; the four headings fall at 6.6,
  // 8.7, 10.8 and 12.9.
  TabulazioniUguali(t, 8, 6.6f, 2.1f, 2);
  Riga(c, "\tFx\tFy\tZ(Rpx)\tZ(Rpy)", false, 0, 0, carattere);
  CorniceSopraSotto(t, false);
  // Printing order of the rows. The lists are held by pointer, which avoids copying them and is
  // valid because they outlive the loop.
  const std::pair<std::string, const ListaSingoli2D*> righe[6] = {
      {T(30804), &spintaTerreno},
      {T(30804) + " " + TestoLingua(477, "Coesione"), &spintaCoesione},
      {T(30805), &incrementoSismico},
      {T(30806), &spintaSovraccarichi},
      {T(30807), &incrementoSismicoSovraccarichi},
      {T(2099), &pesoProprio}};
  for (const auto& [etichetta, lista] : righe) {
    std::string s = etichetta;
    bool intera = true;
    // The four values stand in the first column of the list, in the order of the headings; the
    // loop stops at the first one missing.
    for (int i = 1; i <= 4 && intera; ++i) {
      const std::optional<float> v = Cella(*lista, i, 1);
      if (v)
        s += FormattaNumero(*v, sep);
      else
        intera = false;
    }
    // A list without its four values leaves its row out.
    if (intera) Riga(c, s, false, 0, 0, carattere);
  }
  // An empty line with a border above it draws the rule that closes the table.
  t.ImpostaCornice(kCorniceSopra, 1);
  Riga(c, "", false, 0, 0, carattere);
  t.ImpostaCornice(kTogliCorniceSopra, 1);
  SetTabStops(t, {{0.5f, 1}, {8.5f, 2}, {8.7f, 1}});
  // The moment's unit is the force label followed by "m", so a label of kN reads kNm.
  testo(T(30195) + " " + FormattaNumero(momentoStabilizzante, sep) + "\t" + c.etichettaForze + "m" +
        kAcapo + T(30194) + FormattaNumero(momentoRibaltante, sep) + "\t" + c.etichettaForze + "m" +
        kAcapo);
}

void RelazioneIntestazione(ContestoRelazioneTR& c, int32_t dimensione,
                           const ReinforcedEarthTypology& g, const CombinationTR& cb) {
  // Only CD and CU have a text; any other condition prints as "1".
  const std::string condizione = g.Condizione == "CD" ? TestoLingua(1024, "Condizione drenata")
                                 : g.Condizione == "CU"
                                     ? TestoLingua(1025, "Condizione non drenata")
                                     : "1";
  const char sep = c.separatore;
  auto P = [sep](float v) { return FormatoNumero(v, "##0.0", sep); };
  Riga(c, "", true, 0, 2, "", dimensione);
  Riga(c, T(30561) + " [" + condizione + "]" + kAcapo, true, 0, 2, "", dimensione);
  const std::string L = " " + c.etichettaLunghezze;
  // The first two rotation points share their x and differ only in y.
  Riga(c, T(30562) + " (xr1,yr1) = (" + P(cb.XRotazione) + "/" + P(cb.YRotazione1) + ")" + L, false,
       0, 0, "", dimensione);
  Riga(c, T(30562) + " (xr2,yr2) = (" + P(cb.XRotazione) + "/" + P(cb.YRotazione2) + ")" + L, false,
       0, 0, "", dimensione);
  Riga(c, T(30563) + " (xro,yro) = (" + P(cb.XRotazioneO) + "/" + P(cb.YRotazioneO) + ")" + L,
       false, 0, 0, "", dimensione);
  Riga(c, "", false, 0, 0, "", dimensione);
}

namespace {

// The ruled title paragraph of a section and its index entry.
void ApriSezione(ContestoRelazioneTR& c, const std::string& voce, const std::string& titolo) {
  ControlloTesto& t = *c.testo;
  // The border is switched on before the title and off after it, so that the title alone is ruled.
  t.ImpostaCornice(kCorniceSotto, 1);
  // The combination's name goes in front because every combination opens the same sections: for
  // one named A1 the entry starts with "A1-".
  AddReportHeading(t, c.CombinazioneRelazione + "-" + voce, 0);
  Riga(c, titolo, true);
  t.ImpostaCornice(kTogliCorniceSotto, 1);
}

// "blanks" blank characters.
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

void RelazioneVerificheEsterne(ContestoRelazioneTR& c, const CombinationTR& cb,
                               const ReinforcedEarthTypology& g) {
  const char sep = c.separatore;
  const auto& v = cb.ValoriVerifica;
  auto N = [sep](float x) { return TabNumber(x, sep); };
  auto S = [sep](float x) { return Generale(x, sep); };
  const std::string F = "\t" + c.etichettaForze, Lu = "\t" + c.etichettaLunghezze;
  const std::string Pr = "\t" + c.etichettaPressioni, Pe = "\t" + c.etichettaPesi;

  Riga(c, "", true);

  ApriSezione(c, T(30431), T(30431));
  Riga(c, T(30666) + " " + N(v[kMassaH]) + F);
  Riga(c, T(30667) + " " + N(v[kMassaV]) + F);
  Riga(c, T(30668) + B(2) + N(v[kMassaTanPhi3]));
  Riga(c, T(30524) + " " + N(v[kMassaCoesione3]) + Pr);
  Riga(c, T(30670) + " " + N(v[kMassaN]) + F);
  Riga(c, T(30671) + " " + N(v[kMassaT]) + F);
  const float csd = v[kMassaSFScorrimento], rs = g.FsScorrimento;
  // -100 is a marker, not a factor, and prints as ">1". It must be tested before the comparison
  // below, which would take it for a failed check.
  if (csd == -100.0f) {
    Riga(c, T(30673) + " (Csd)\t>1");
  } else if (csd < rs) {
    Riga(c, T(30673) + " (Csd)" + N(csd));
    Riga(c, T(30674) + " Csd<" + S(rs), true, kRosso);
  } else {
    Riga(c, T(30673) + " Csd" + N(csd), true);
    Riga(c, T(30802) + " Csd>" + S(rs), true, kVerde);
  }
  Riga(c, "");

  ApriSezione(c, T(30432), T(30432));
  const std::string Fm = " " + c.etichettaForze + "m";
  Riga(c, T(30195) + B(5) + N(cb.MomentoStabilizzante) + Fm);
  Riga(c, T(30194) + B(8) + N(cb.MomentoRibaltante) + Fm);
  // Overturning follows the same three cases as sliding, marker included.
  const float csv = v[kMassaSFRibaltamento], rr = g.FsRibaltamento;
  if (csv == -100.0f) {
    Riga(c, T(30675) + " Csv\t>1");
  } else if (csv < rr) {
    Riga(c, T(30675) + " Csv" + N(csv));
    Riga(c, T(30676) + " Csv<" + S(rr), true, kRosso);
  } else {
    Riga(c, T(30675) + " Csv" + N(csv), true);
    Riga(c, T(30677) + " Csv>" + S(rr), true, kVerde);
  }
  Riga(c, "");

  ApriSezione(c, TestoLingua(2093, ""),
              kAcapo + TestoLingua(2093, "Carico limite") + ":" +
                  (g.MetodoCarico == 0 ? " TERZAGHI" : " BRINCH HANSEN - VESIC"));
  // The resultants are in column 10 of the force table, one per row; a table not filled that far
  // loses these lines and nothing else.
  auto forza = [&](int i) { return Cella(cb.TabellaForze, i, 10); };
  if (auto x = forza(1)) Riga(c, " " + T(30679) + " x  " + N(*x) + F);
  if (auto x = forza(2)) Riga(c, " " + T(30679) + " y (Fy)" + N(*x) + F);
  if (auto x = forza(3)) Riga(c, " " + T(30680) + B(17) + N(*x) + F + "m");
  // Printed in the order the reader needs, not in index order. Each element is fetched through
  // Elemento, so a shorter vector drops lines instead of being read past its end.
  const auto& fd = cb.DatiFondazione;
  if (auto x = Elemento(fd, 6)) Riga(c, " " + T(30681) + B(6) + N(*x) + Lu);
  // The length comes from the typology, not from the vector, and is shown only when it is above 0.
  if (g.LunghezzaFondazione > 0) Riga(c, " " + T(779) + B(6) + N(g.LunghezzaFondazione) + Lu);
  if (auto x = Elemento(fd, 8)) Riga(c, " " + T(30683) + " B" + B(15) + N(*x) + Lu);
  // Needs both a stored value and one above 0; the width line before it shows any stored value.
  if (auto x = Elemento(fd, 9); x && *x > 0) Riga(c, " " + T(30683) + " L" + B(15) + N(*x) + Lu);
  if (auto x = Elemento(fd, 2)) Riga(c, " " + T(30684) + B(12) + N(*x) + Pe);
  if (auto x = Elemento(fd, 1)) Riga(c, " " + T(30685) + B(2) + N(*x) + "\t\u00B0");
  if (auto x = Elemento(fd, 3)) Riga(c, " " + T(30498) + B(9) + N(*x) + Pr);
  if (auto x = Elemento(fd, 4)) Riga(c, " " + T(30686) + B(4) + N(*x) + Lu);
  if (auto x = Elemento(fd, 5)) Riga(c, " " + T(30687) + B(2) + N(*x) + Pe);
  auto fattore = [&](const std::string& simbolo, int i) {
    // Pads the symbol to 32 characters so that the values line up: "Nq" gets 30 blanks. A symbol
    // longer than 32 would make the count negative, which B turns into an enormous length.
    Riga(c, " " + simbolo + B(32 - static_cast<int>(simbolo.size())) + N(v[i]));
  };
  fattore("Nq", 2);
  fattore("Nc", 4);
  fattore("Ng", 3);
  fattore("sq", 5);
  fattore("sc", 6);
  fattore("sg", 7);
  Riga(c, "Zg (" + TestoLingua(31166, "Effetto inerziale") + ")" + N(v[kMassaZGamma]));
  fattore("iq", 8);
  fattore("ic", 9);
  fattore("ig", 10);
  Riga(c, T(30688) + " (Qlim) " + N(v[kMassaCaricoLimite]) + F);
  // Bearing has no -100 case: the factor is compared directly, and again equality passes.
  const float csq = v[kMassaSFCaricoLimite], rq = g.FsCaricoLimite;
  if (csq < rq) {
    Riga(c, " " + T(30689) + " (Csq=Qlim/Fy)" + N(csq), true);
    Riga(c, " " + T(30690) + " Csq<" + S(rq), true, kRosso);
  } else {
    Riga(c, " " + T(30692) + " (Csq=Qlim/Fy)" + N(csq), true);
    Riga(c, " " + T(30693) + " Csq>" + S(rq), true, kVerde);
  }
  Riga(c, "");
  Riga(c, "", true);

  ApriSezione(c, T(30433), T(30433));
  const ListaSingoli2D& pc = cb.PressioniContatto;
  if (auto x = Cella(pc, 1, 1)) Riga(c, T(30694) + B(3) + N(*x) + Lu);
  if (auto x = Cella(pc, 2, 1)) Riga(c, T(30695) + B(5) + N(*x) + Lu + kAcapo);
  // Columns 2 and 3 each describe one point of the base, with its position in row 2 and its
  // pressure in row 1. A point lacking either is left out.
  for (const int col : {2, 3}) {
    const auto x = Cella(pc, 2, col), q = Cella(pc, 1, col);
    if (x && q)
      Riga(c, "x = " + FormatoNumero(*x, "#0.0#", sep) + "\t" + T(30696) + "... " + N(*q) + " " +
                  c.etichettaPressioni);
  }
  Riga(c, "");
}

void RelazioneRisultati(ContestoRelazioneTR& c, const Progetto& p, int16_t t) {
  // The same tests as in the data chapter, so a typology that has no data pages gets no results
  // either.
  if (t < 1 || t > UBound(p.TerreRinforzate)) return;
  const ReinforcedEarthTypology& g = p.TerreRinforzate[t];
  if (UBound(g.Vertici) < 1) return;
  ControlloTesto& x = *c.testo;
  AppendFormattedText(x, kAcapo, true, false, 0, 2, 0);
  for (long k = 1; k <= UBound(g.Combinazioni); ++k) {
    const CombinationTR& cb = g.Combinazioni[k];
    AppendFormattedText(x, cb.Nome + kAcapo, true, false, 0, 2, 0);
    // The layers are the combination's own copy, with the products still looked up in the common
    // archive.
    RelazioneVerificheRinforzi(c, p.ArchivioRinforzi, cb.Rinforzi);
    RelazioneIntestazione(c, 0, g, cb);
    RelazioneTerreni(c, 0, " ", cb.NumeroCunei, cb.DatiCuneo, g.Condizione);
    RelazioneCoefficienti(c, 0, "", cb.NumeroCunei, cb.CoefficientiSpinta);
    SetTabStops(x, {{1.5f, 1}, {3.2f, 1}});
    Riga(c, T(30552), true);
    // Must come before the next two calls, which read it for their index entries. It keeps the
    // last combination's name after the loop.
    c.CombinazioneRelazione = cb.Nome;
    RelazioneForze(c, "", cb.SpintaTerreno, cb.IncrementoSismico, cb.SpintaSovraccarichi,
                   cb.IncrementoSismicoSovraccarichi, cb.PesoProprio, cb.MomentoStabilizzante,
                   cb.MomentoRibaltante, cb.SpintaCoesione);
    RelazioneVerificheEsterne(c, cb, g);
  }
}

}  // namespace vardo
