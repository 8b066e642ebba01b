/*
 * Appends the two seismic sections of the calculation report to a text control, one for the zone
 * method and one for the N.T.C. parameters. A writer first checks that its record holds data and
 * returns false without writing if it does not; otherwise it adds lines, and for N.T.C. also
 * tables, in reading order and returns true. InstallaRelazioneSismica hands both writers to the
 * report module as callbacks, so it must run before a report that should contain these sections.
 */
#include "seismic/relazione_sismica.h"

#include <array>

#include "model/controllo_testo.h"
#include "model/numeri.h"
#include "report/relazione_calcolo.h"
#include "report/relazione_dati_generali.h"
#include "report/scrittura_relazione.h"
#include "seismic/zona_sismica.h"

namespace vardo {
namespace {

constexpr const char* kCrLf = "\r\n";
// Below this the first limit state's ag counts as absent and the N.T.C. section is left out.
constexpr double kAgMinimo = 1e-8;

// Every line of these sections is black and left-aligned.
void ScriviRigaRelazione(ControlloTesto& t, const std::string& s, bool grassetto) {
  t.ImpostaColore(0);
  AppendReportText(t, s, grassetto, 0);
}

// Counts from 1, like the stored codes; a code outside the list gives an empty text, so the label
// is printed with nothing after it.
std::string VoceElenco(int indice, std::initializer_list<const char*> voci) {
  int i = 1;
  for (const char* v : voci)
    if (i++ == indice) return v;
  return {};
}

// A 5 × 5 table at the end, centred, bordered, its heading row white.
void TabellaStatiLimite(ControlloTesto& t, const std::array<std::string, 5>& intestazioni,
                        const std::array<std::array<double, 4>, 4>& valori, char sep) {
  static const char* const kStati[] = {"S.L.O.", "S.L.D.", "S.L.V.", "S.L.C."};
  // The table goes in at the cursor, which must first be behind the lines already written.
  t.CursoreAllaFine();
  t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  const int id = t.InserisciTabella(5, 5, false);
  if (id <= 0) return;
  // Index 0 addresses a whole row or the whole table: (1, 0) is the heading row, (0, 0) every
  // cell.
  t.ImpostaAttributoCella(id, 1, 0, AttributoCella::Sfondo, 0xFFFFFF);
  t.ImpostaAttributoCella(id, 0, 0, AttributoCella::Bordo, 1);
  for (int c = 1; c <= 5; ++c)
    t.ImpostaTestoCella(id, 1, c, intestazioni[static_cast<std::size_t>(c - 1)]);
  for (int r = 2; r <= 5; ++r) {
    t.ImpostaTestoCella(id, r, 1, kStati[r - 2]);
    // Cells count from 1 and the arrays from 0, after a heading row and a name column: cell (4, 3)
    // shows valori[2][1], the second value of S.L.V.
    for (int c = 2; c <= 5; ++c)
      t.ImpostaTestoCella(
          id, r, c,
          FormatoNumeroSismico(
              valori[static_cast<std::size_t>(r - 2)][static_cast<std::size_t>(c - 2)], sep));
  }
}

}  // namespace

// One to four decimals: with a point as separator 475 prints as 475.0 and 2.45678 as 2.4568.
std::string FormatoNumeroSismico(double valore, char separatore) {
  return FormatoNumero(valore, "0.0###", separatore);
}

bool RelazioneSismicaOPCM(ControlloTesto& t, const RecordDatiSismiciZona& z, char sep) {
  const int zona = z.ZonaSismicaOpcm;
  // Zone -1, stored when nothing was selected, and a NaN amax also end here, before any text is
  // written.
  if (!(z.AmaxOpcm > 0 && zona > 0)) return false;
  // These three numbers are the seismicity degrees; zona - 5 below turns 6, 7 and 8 into entries
  // 1, 2 and 3.
  const bool dm88 = zona >= 6 && zona <= 8;
  ScriviRigaRelazione(t,
                      std::string(kCrLf) +
                          (dm88 ? "Coefficienti sismici DM 88" : "Coefficienti sismici OPCM 3274") +
                          kCrLf,
                      true);
  ScriviRigaRelazione(t, std::string(54, '=') + kCrLf, false);
  if (ZonaConAccelerazione(zona)) {
    ScriviRigaRelazione(t, "Zona sismica\t" + std::to_string(zona) + kCrLf, false);
    ScriviRigaRelazione(
        t, "Accelerazione massima / g \t" + TestoSingoloRegionale(z.AmaxOpcm, sep) + kCrLf, false);
  }
  // The report names the degrees with two blanks after "I", as the 1988 rules print them.
  if (dm88)
    ScriviRigaRelazione(
        t, "Zona sismica\t" + VoceElenco(zona - 5, {"I  (S=12)", "II  (S=9)", "III (S=6)"}) + kCrLf,
        false);
  // The list position is the zone number, as in the dialog's list, so the report repeats the
  // wording the user picked.
  if (zona == kZonaNtc4)
    ScriviRigaRelazione(t, "Zona sismica\t" + VociZonaSismica()[kZonaNtc4] + kCrLf, false);
  // Soil category and topographic factor are reported just for zones 1 to 4; the heading is
  // already written, hence true.
  if (zona > 4) return true;
  ScriviRigaRelazione(
      t, "Categoria profilo stratigrafico\t" + LetteraCategoriaSuolo(z.CategoriaSuoloOpcm) + kCrLf,
      false);
  if (z.FattoreTopograficoOpcm > 0)
    ScriviRigaRelazione(t,
                        "Coefficiente di amplificazione topografica\t" +
                            TestoSingoloRegionale(z.FattoreTopograficoOpcm, sep) + kCrLf,
                        false);
  return true;
}

bool RelazioneSismicaNTC(ControlloTesto& t, const RecordParametriSismiciSito& s, bool separatore,
                         char sep) {
  // Element 1 is S.L.O., the first limit state. Written as a negated comparison, the test also
  // rejects NaN.
  if (!(s.StatiLimite[1].StatiLimiteAg >= kAgMinimo)) return false;
  ScriviRigaRelazione(t, "\r\nCoefficienti sismici [N.T.C.]\r\n", true);
  // The flag chooses between a ruled line and an empty one under the title.
  ScriviRigaRelazione(t, separatore ? std::string(72, '=') + kCrLf : std::string(kCrLf), false);
  ScriviRigaRelazione(t, "Dati generali\r\n", true);
  // Set before the lines below, which use up to three tabs: label, value and unit.
  SetTabStops(t, {{1.0f, 1}, {10.0f, 2}, {10.1f, 1}});
  ScriviRigaRelazione(
      t,
      "\tTipo opera:\t" +
          VoceElenco(s.TipoCostruzione,
                     {"1 - Opere provvisorie", "2 - Opere ordinarie", "3 - Grandi opere"}) +
          kCrLf + "\tClasse d'uso:\t" +
          VoceElenco(s.ClasseUso, {"Classe I", "Classe II", "Classe III", "Classe IV"}) + kCrLf +
          "\tVita nominale:\t" + FormatoNumeroSismico(s.VitaNominale, sep) + "\t[anni]" + kCrLf +
          "\tVita di riferimento:\t" + FormatoNumeroSismico(s.VitaRiferimento, sep) + "\t[anni]" +
          kCrLf,
      false);
  ScriviRigaRelazione(t, "\r\nParametri sismici su sito di riferimento\r\n", true);
  ScriviRigaRelazione(t,
                      "\tCategoria sottosuolo:\t" + s.CategoriaSottosuolo + kCrLf +
                          "\tCategoria topografica:\t" + s.CategoriaTopografica + kCrLf + kCrLf,
                      false);

  std::array<std::array<double, 4>, 4> sito{}, coefficienti{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Shifted by one: row 0 of both tables comes from element 1. Element 0 is no limit state here;
    // it supplies alfa further down.
    const RecordStatoLimite& sl = s.StatiLimite[i + 1];
    sito[i] = {sl.StatiLimiteTR, sl.StatiLimiteAg, sl.StatiLimiteF0, sl.StatiLimiteTc};
    coefficienti[i] = {sl.StatiLimiteAmax, sl.StatiLimiteBeta, sl.StatiLimiteKh, sl.StatiLimiteKv};
  }
  TabellaStatiLimite(t,
                     {"S.L.\r\nStato limite", "TR\r\nTempo ritorno\r\n[anni]",
                      "ag\r\n[m/s\xC2\xB2]", "F0\r\n[-]", "TC*\r\n[sec]"},
                     sito, sep);
  ScriviRigaRelazione(t, "   \r\n", false);

  ScriviRigaRelazione(t, "Coefficienti sismici orizzontali e verticali", true);
  ScriviRigaRelazione(t, kCrLf, false);
  std::string opera =
      "\tOpera:\t" +
      VoceElenco(s.TipoOperaSismica,
                 {"Opere di sostegno", "Stabilit\xC3\xA0 dei pendii e Fondazioni", "Paratia"}) +
      kCrLf;
  // Height, admissible displacement and alfa are printed for a Paratia alone; the other kinds get
  // just the Opera line.
  if (s.TipoOperaSismica == 3)
    opera += "\tAltezza paratia:\t" + TestoDoppioRegionale(s.AltezzaParatia, sep) + "\t[m]" +
             kCrLf + "\tUs [Spost. ammissibile]:\t" +
             TestoDoppioRegionale(s.SpostamentoAmmissibile, sep) + "\t[m]" + kCrLf +
             "Coefficiente di deformabilit\xC3\xA0 alfa (funzione di altezza e categoria suolo)\t" +
             TestoDoppioRegionale(s.StatiLimite[0].StatiLimiteAlfa, sep) + kCrLf + kCrLf;
  ScriviRigaRelazione(t, opera + kCrLf, false);
  TabellaStatiLimite(
      t, {"S.L.\r\nStato limite", "amax\r\n[m/s\xC2\xB2]", "beta\r\n[-]", "kh\r\n[-]", "kv\r\n[-]"},
      coefficienti, sep);
  ScriviRigaRelazione(t, "   \r\n", false);
  return true;
}

// Replaces the writers held in the shared structure. The lambdas capture nothing: project and
// context come in at each call, and a context with no control gives false.
void InstallaRelazioneSismica() {
  ScrittoriSismiciRelazione& s = scrittoriSismiciRelazione();
  s.RelazioneSismicaOPCM = [](const Progetto& p, ContestoRelazione& c) {
    return c.ControlloRelazione &&
           RelazioneSismicaOPCM(*c.ControlloRelazione, p.DatiSismiciZona, c.separatoreDecimale);
  };
  s.RelazioneSismicaNTC = [](const Progetto& p, ContestoRelazione& c, uint32_t, int,
                             bool separatore) {
    return c.ControlloRelazione &&
           RelazioneSismicaNTC(*c.ControlloRelazione, p.ParametriSismiciSito, separatore,
                               c.separatoreDecimale);
  };
}

}  // namespace vardo
