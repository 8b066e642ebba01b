/*
 * Writes the results of a calculation into the report's text control: a summary of the critical
 * circle, then surfaces in detail or as a short list. ReportResults picks the surfaces from the
 * display mode and hands them to DettaglioSuperficie, where the calculation method decides between
 * tabbed text rows and document tables, or to ElencoSuperficiRidotto. The project is only read;
 * the context carries the control, the decimal separator, the unit labels and the flag that keeps
 * the legend to one copy. Surfaces and slices are counted from 1, and that number is also their
 * position in the vector.
 */
#include "report/capitolo_risultati.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "report/capitoli_supporto.h"
#include "report/relazione_calcolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

constexpr uint32_t kRosso = 0xFF0000;
constexpr uint32_t kNero = 0;

// A chapter tells the user at most once, however many steps go wrong.
class AvvisoCapitolo {
 public:
  void Mostra(const std::string& testo) {
    if (mostrato_) return;
    mostrato_ = true;
    MostraMessaggio(testo);
  }

 private:
  bool mostrato_ = false;
};

const RecordSuperficie* Superficie(const Progetto& p, int indice) {
  return indice >= 1 ? Elemento(p.StatoSuperfici.ElencoSuperfici, indice) : nullptr;
}

std::string Formato(float v, const char* formato, char sep) {
  return FormatoNumero(v, formato, sep);
}

// Upper-cases byte by byte. The cast to unsigned char is needed because std::toupper is undefined
// for most negative values, which a plain char can hold for accented letters.
std::string Maiuscolo(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The description in the results heading. Choosing a standard in the general data writes its
// entry of the list of standards into the description, except the one standard that leaves the
// description as it was: a description that is the entry of a standard other than the one
// chosen is stale, and the chosen standard's entry takes its place. A description the user
// typed stays as it is.
std::string DescrizioneRisultati(const Progetto& p) {
  const std::string& d = p.DatiProgetto.DescrizioneCalcolo;
  // IndiceNormativa selects by position in this list, so the order must not change: 2 is
  // "[A1+M1+R1]", 6 is "British Standard", 7 is "EC7 - EC8".
  const std::vector<std::string> voci = {TestoLingua(30851, "Utente"),
                                         "O.P.C.M.3274",
                                         "[A1+M1+R1]",
                                         "[A2+M2+R1]",
                                         "[A2+M2+R2]",
                                         "[A2+M1+R2]",
                                         "British Standard",
                                         "EC7 - EC8",
                                         "EC7: SR EN 1997-1 Anexa A"};
  const float scelta = p.ModelloSezione.IndiceNormativa;
  if (!(scelta >= 0.0f && scelta < static_cast<float>(voci.size()))) return d;
  const std::string& voceScelta = voci[static_cast<std::size_t>(std::lround(scelta))];
  const auto a = d.find_first_not_of(' ');
  // The key is the description in capitals without outer blanks, so " ec7 - ec8 " still counts as
  // the entry "EC7 - EC8". The npos test keeps a blank description away from substr, which would
  // throw on that start.
  const std::string chiave = a == std::string::npos
                                 ? std::string()
                                 : Maiuscolo(d.substr(a, d.find_last_not_of(' ') - a + 1));
  // With choice 6 and the stored text "[A1+M1+R1]", the third entry matches and "British Standard"
  // is returned; a text such as "North slope" matches no entry and comes back unchanged. If the
  // match is the chosen entry itself, only case and outer blanks can differ.
  for (const std::string& v : voci)
    if (chiave == Maiuscolo(v)) return voceScelta;
  return d;
}

void ScriviRiepilogo(const RecordSuperficie& s, const std::string& descrizione,
                     ContestoRelazione& c) {
  ControlloTesto& t = *c.ControlloRelazione;
  const char sep = c.separatoreDecimale;
  std::string titolo = TestoLingua(568, "");
  if (!descrizione.empty()) titolo += " [" + descrizione + "]";
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, "\r\n" + titolo + "\r\n", true, 0);
  const std::string& u = c.EtichettaLunghezzaRelazione;
  std::string righe = RegolaCapitolo();
  righe += TestoLingua(570, "") + TabNumber(s.Fs, sep) + "\r\n";
  righe += TestoLingua(572, "") + TabNumber(s.Xc, sep) + "\t" + u + "\r\n";
  righe += TestoLingua(573, "") + TabNumber(s.Yc, sep) + "\t" + u + "\r\n";
  righe += TestoLingua(574, "") + TabNumber(s.R, sep) + "\t" + u + "\r\n";
  righe += RegolaCapitolo();
  AppendReportText(t, righe, false, 0);
}

// One column of a slice table: its header cell and the slice value with its picture. Without a
// field the column holds the slice number, or the fixed text when one is given.
struct ColonnaConci {
  // The order of the members matters, since the tables below fill their columns by position:
  // heading, field, picture, fixed text.
  std::string intestazione;
  float RecordConcio::*campo = nullptr;
  const char* formato = "";
  const char* fisso = nullptr;
};

// Builds a document table with a header row and n slice rows. Slice i is read from conci[i] and
// written to row i + 1, so slice 3 lands in row 4 and element 0 is never read; conci must
// therefore hold at least n + 1 elements. With n = 0 only the header row is made.
void TabellaConci(ContestoRelazione& c, const std::vector<RecordConcio>& conci, long n,
                  const std::vector<ColonnaConci>& colonne) {
  ControlloTesto& t = *c.ControlloRelazione;
  t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  t.ImpostaGrassetto(false);
  const int id =
      t.InserisciTabella(static_cast<int>(n) + 1, static_cast<int>(colonne.size()), false, 0);
  if (id == 0) return;
  const char sep = c.separatoreDecimale;
  for (std::size_t k = 0; k < colonne.size(); ++k)
    t.ImpostaTestoCella(id, 1, static_cast<int>(k) + 1, colonne[k].intestazione);
  for (long i = 1; i <= n; ++i) {
    const RecordConcio& s = conci[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < colonne.size(); ++k) {
      const ColonnaConci& col = colonne[k];
      const double valore = !col.campo ? 0.0 : s.*col.campo;
      const std::string v = col.campo   ? FormatoNumero(valore, col.formato, sep)
                            : col.fisso ? std::string(col.fisso)
                                        : std::to_string(i);
      t.ImpostaTestoCella(id, static_cast<int>(i) + 1, static_cast<int>(k) + 1, v);
    }
  }
  StyleReportTable(t, c.ColoreIntestazioneRelazione, static_cast<int16_t>(c.StileCelleRelazione),
                   id);
}

std::string Intestazione(const std::string& nome, const std::string& unita) {
  return nome + "\r\n" + unita;
}

// The legend: nine clauses of the method's group, "; " between them, "." at the end.
std::string Legenda(int16_t metodo) {
  const int comuni[] = {870, 871, 872, 857, 856, 854, 855};
  std::string s;
  for (const int id : comuni) s += TestoLingua(id, "") + "; ";
  if (metodo <= kMetodoBell)
    s += TestoLingua(866, "") + "; " + TestoLingua(867, "");
  else
    s += TestoLingua(853, "") + "; " + TestoLingua(888, "");
  return s + ".\r\n";
}

// The text table's rows reach 16.1 cm (Ti's right-aligned stop) and its rule of 140 dashes
// about 16.5 cm in the 10-point serif face; on a page whose text is narrower (A4 with 2.5 cm
// margins leaves 16 cm) every row would wrap, Ti on a line of its own. The stops then close up
// and the rule shortens in proportion, so that each slice stays on one line.
constexpr double kLarghezzaTabellaConciCm = 16.5;

// Gives the factor for the stops and the rule, never above 1. Page sizes are divided by 567 twips
// to the centimetre: a 21 cm page with two 2.5 cm margins leaves 16 cm, and 16 / 16.5 is about
// 0.97. Wider text is not stretched, and margins that leave no width give 1 instead of a zero or
// negative factor.
double RestringimentoTabellaConci(const ControlloTesto& t) {
  const MarginiPagina m = t.Margini();
  const double larghezza = (t.LarghezzaPagina() - m.sinistro - m.destro) / 567.0;
  return larghezza > 0 && larghezza < kLarghezzaTabellaConciCm
             ? larghezza / kLarghezzaTabellaConciCm
             : 1.0;
}

// Writes the slices as tabbed text: two header lines between rules, then one line per slice.
// Headings, units, values and both sets of stops share one column order, so a column added or
// moved in one must be changed in the others. The widths assume the font size of 10 that the
// caller sets first.
void BloccoTestoConci(const Progetto& p, ContestoRelazione& c,
                      const std::vector<RecordConcio>& conci, long n, const std::string& f,
                      const std::string& pr) {
  ControlloTesto& t = *c.ControlloRelazione;
  const char sep = c.separatoreDecimale;
  const std::string& l = c.EtichettaLunghezzaRelazione;
  const std::string gradi = "(\u00B0)";
  const double k = RestringimentoTabellaConci(t);
  std::vector<TabulazioneCm> centrate;
  for (const float x :
       {1.3f, 2.8f, 4.3f, 5.8f, 7.3f, 8.8f, 10.3f, 11.8f, 13.1f, 14.2f, 15.7f, 17.3f})
    centrate.push_back({static_cast<float>(x * k), 3});
  SetTabStops(t, centrate);
  // The cast drops the fraction: with k = 0.97 the product is 135.8 and the rule has 135 dashes.
  const std::string linea = std::string(static_cast<std::size_t>(140 * k), '-') + "\r\n";
  std::string testa = linea + "Nr.";
  for (const char* h :
       {"B", "Alfa", "Li", "Wi", "Kh\u2022Wi", "Kv\u2022Wi", "c ", "Fi", "Ui", "N'i", "Ti"})
    testa += std::string("\t") + h;
  testa += "\r\n";
  for (const std::string& u : {l, gradi, l, f, f, f, pr, gradi, f, f, f}) testa += "\t" + u;
  testa += "\r\n" + linea;
  AppendReportText(t, testa, false, 0);

  std::vector<TabulazioneCm> destre;
  for (const float x :
       {1.3f, 2.9f, 4.6f, 5.9f, 7.6f, 9.3f, 10.6f, 12.2f, 13.3f, 14.5f, 16.1f, 17.3f})
    destre.push_back({static_cast<float>(x * k), 2});
  // The numbers need right-aligned stops to line up. They are set only after the header has been
  // appended, because the header uses the centred ones.
  SetTabStops(t, destre);
  const float kh = p.ModelloSezione.CoefficienteSismicoKh;
  const float kv = p.ModelloSezione.CoefficienteSismicoKv;
  std::string righe = " ";
  righe.reserve(static_cast<std::size_t>(n) * 110 + 1);
  for (long i = 1; i <= n; ++i) {
    const RecordConcio& s = conci[static_cast<std::size_t>(i)];
    righe += std::to_string(i);
    righe += "\t" + Formato(s.Larghezza, "####0.0#", sep);
    righe += "\t" + Formato(s.Alfa, "#0.0", sep);
    righe += "\t" + Formato(s.LunghezzaBase, "###0.0#", sep);
    const double peso = static_cast<double>(s.Peso);
    righe += "\t" + FormatoNumero(peso, "#####0.0#", sep);
    // Both seismic forces are worked out here from the slice's weight and the section's
    // coefficients, which are the same for every slice: a weight of 200 with kh = 0.05 gives 10.0.
    righe += "\t" + FormatoNumero(kh * peso, "###0.0#", sep);
    righe += "\t" + FormatoNumero(kv * peso, "#####0.0#", sep);
    righe += "\t" + Formato(s.C, "#####0.0#", sep);
    righe += "\t" + Formato(s.Phi, "#####0.0", sep);
    // The base forces up to the display decimals as the weight beside them: in kips per foot
    // one decimal leaves little of a small slice's force.
    righe += "\t" + Formato(s.ForzaNeutra, "#####0.0#", sep);
    righe += "\t" + Formato(s.ForzaNormale, "#####0.0#", sep);
    righe += "\t" + Formato(s.ForzaTangenziale, "#####0.0#", sep);
    righe += "\r\n";
  }
  AppendReportText(t, righe, false, 0);
  t.ImpostaDimensione(11);
}

// The type of surface picks the heading line, while the method picks the lambda line and the
// tables; the two choices are independent. The caller owns avviso, so a run over many surfaces
// still shows one message at most.
void DettaglioSuperficie(const Progetto& p, ContestoRelazione& c, int indice,
                         AvvisoCapitolo& avviso) {
  const RecordSuperficie* s = Superficie(p, indice);
  // Leaves before the legend flag is touched, so a missing surface does not use up the legend
  // meant for the first surface that is written.
  if (!s) {
    avviso.Mostra(
        TestoLingua(97801, "The surface to be described is not among the stored surfaces."));
    return;
  }
  ControlloTesto& t = *c.ControlloRelazione;
  const RecordModelloSezione& m = p.ModelloSezione;
  const char sep = c.separatoreDecimale;
  if (!c.LegendaConciScritta) {
    // The flag lives in the context, so the legend stays single across all the surfaces written
    // with that context.
    c.LegendaConciScritta = true;
    AppendReportText(t, " \r\n" + Legenda(m.MetodoCalcolo) + " \r\n", false, 0);
  }
  AppendReportText(t, "\r\n", false, 0);
  if (m.TipoSuperficie == kSuperficiCircolari) {
    // The heading shows FS to three decimals; its colour is judged on the value itself.
    const std::string riga =
        "xc = " + Formato(s->Xc, "###0.00#", sep) + " yc = " + Formato(s->Yc, "###0.00#", sep) +
        " Rc = " + Formato(s->R, "###0.00#", sep) +
        "   Fs=" + FormatoNumero(ArrotondaPari(s->Fs, 3), "##0.00##", sep) + "\r\n";
    // The unrounded FS is compared: with 1.3 required, 1.2996 prints as 1.30 and is still red.
    // Black is set again after the line so that the colour does not run on into the tables.
    t.ImpostaColore(s->Fs < m.FattoreSicurezzaRichiesto ? kRosso : kNero);
    AppendReportText(t, riga, true, 0);
    t.ImpostaColore(kNero);
  } else if (m.TipoSuperficie == kSuperficiQualsiasi) {
    AppendReportText(t,
                     TestoLingua(531, "") + " Nr..." + std::to_string(s->Numero) + " " +
                         TestoLingua(413, "") + "=" + Formato(s->Fs, "0.00", sep) + "\r\n",
                     false, 0);
  }
  if (m.MetodoCalcolo == kMetodoSpencer || m.MetodoCalcolo == kMetodoMorgensternPrice)
    AppendReportText(t, "Lambda = " + Formato(s->Lambda, "###0.00#", sep) + "\r\n\r\n", false, 0);
  t.ImpostaDimensione(10);

  // The rows follow the slices this surface stored, whatever the slice count is now.
  const long n = std::max(UBound(s->Conci), 0L);
  const std::string f = UnitaTraParentesi(EtichettaForze());
  const std::string pr = UnitaTraParentesi(EtichettaPressioni());
  const std::string& l = c.EtichettaLunghezzaRelazione;
  const std::string lp = UnitaTraParentesi(l);
  const std::string gradi = "(\u00B0)";
  const std::string numero = "Nr.";
  const int16_t metodo = m.MetodoCalcolo;
  // These tests rely on the numeric order of the method constants: Fellenius to Bell take the text
  // block, Sarma to Morgenstern-Price two document tables, DEM a pair of its own. A value outside
  // them writes no slice data, so a new method needs a constant inside the right range or its own
  // branch.
  if (metodo >= kMetodoFellenius && metodo <= kMetodoBell) {
    BloccoTestoConci(p, c, s->Conci, n, f, pr);
  } else if (metodo >= kMetodoSarma && metodo <= kMetodoMorgensternPrice) {
    TabellaConci(c, s->Conci, n,
                 {{numero},
                  {Intestazione("B", l), &RecordConcio::Larghezza, "####0.0#"},
                  {Intestazione("Alfa", gradi), &RecordConcio::Alfa, "#0.0#"},
                  {Intestazione("Li", l), &RecordConcio::LunghezzaBase, "###0.0#"},
                  {Intestazione("Wi", f), &RecordConcio::Peso, "#####0.0#"}});
    AppendReportText(t, "\r\n" + TestoLingua(707, "") + "\r\n", true, 0);
    // The right-hand forces of slice i are printed as Xi and Ei, its left-hand ones as Xi-1 and
    // Ei-1; all four come from the same record, so the first slice needs no neighbour.
    TabellaConci(c, s->Conci, n,
                 {{numero},
                  {Intestazione("Xi", f), &RecordConcio::XDestro, "####0.0#"},
                  {Intestazione("Ei", f), &RecordConcio::EDestro, "#0.0#"},
                  {Intestazione("Xi-1", f), &RecordConcio::XSinistro, "###0.0#"},
                  {Intestazione("Ei-1", f), &RecordConcio::ESinistro, "###0.0#"},
                  {Intestazione("N'i", f), &RecordConcio::ForzaNormale, "###0.0#"},
                  {Intestazione("Ti", f), &RecordConcio::ForzaTangenziale, "###0.0#"},
                  {Intestazione("Ui", f), &RecordConcio::ForzaNeutra, "##0.0#"}});
  } else if (metodo == kMetodoDEM) {
    AppendReportText(t, TestoLingua(412, "") + "\r\n", true, 0);
    TabellaConci(c, s->Conci, n,
                 {{TestoLingua(863, "") + numero},
                  {Intestazione("Xg", lp), &RecordConcio::XDem, "###0.0###"},
                  {Intestazione("Yg", lp), &RecordConcio::YDem, "###0.0###"},
                  {Intestazione("Ux", lp), &RecordConcio::UDem, "####0.0###"},
                  {Intestazione("Uy", lp), &RecordConcio::VDem, "####0.0###"},
                  {Intestazione("\u00DF", gradi), nullptr, "", "--"}});
    AppendReportText(t, "\r\n" + TestoLingua(707, "") + "\r\n", true, 0);
    // This table has no number column; its rows match those of the table above by position.
    TabellaConci(c, s->Conci, n,
                 {{Intestazione("Wi", f), &RecordConcio::Peso, "####0.0#"},
                  {Intestazione("Xi", f), &RecordConcio::XDestro, "###0.0#"},
                  {Intestazione("Ei", f), &RecordConcio::EDestro, "###0.0#"},
                  {Intestazione("Xi-1", f), &RecordConcio::XSinistro, "###0.0#"},
                  {Intestazione("Ei-1", f), &RecordConcio::ESinistro, "###0.0#"},
                  {Intestazione("Ti", f), &RecordConcio::ForzaTangenziale, "###0.0#"},
                  {Intestazione("Ni", f), &RecordConcio::ForzaNormale, "###0.0#"},
                  {Intestazione("Ui", f), &RecordConcio::ForzaNeutra, "#####0.0#"}});
  }
}

// Numbers the surfaces by their place in the list, not by the stored Numero. The rows are built as
// one string between rules and appended in a single call.
void ElencoSuperficiRidotto(const Progetto& p, ContestoRelazione& c) {
  ControlloTesto& t = *c.ControlloRelazione;
  const char sep = c.separatoreDecimale;
  const std::vector<RecordSuperficie>& elenco = p.StatoSuperfici.ElencoSuperfici;
  const long n = std::max(UBound(elenco), 0L);
  const int posizioni[] = {567, 2268, 3969, 5670, 7371};
  // Five right-aligned stops serve the five values of a row, which is why each line opens with a
  // tab. At 567 twips to the centimetre they stand at 1, 4, 7, 10 and 13 cm.
  for (int k = 0; k < 5; ++k) t.ImpostaTabulazione(k + 1, posizioni[k], TipoTabulazione::Destra);
  AppendReportText(t, "\r\n" + TestoLingua(569, "") + "....(" + std::to_string(n) + ")\r\n", true,
                   0);
  std::string righe = RegolaCapitolo() + "\tN\u00B0\tXo\tYo\tRo\tFs\r\n" + RegolaCapitolo();
  for (long i = 1; i <= n; ++i) {
    const RecordSuperficie& s = elenco[static_cast<std::size_t>(i)];
    righe += "\t" + std::to_string(i) + "\t" + Formato(s.Xc, "###0.0", sep) + "\t" +
             Formato(s.Yc, "###0.0", sep) + "\t" + Formato(s.R, "###0.0", sep) + "\t" +
             Formato(s.Fs, "##0.#0", sep) + "\r\n";
  }
  righe += RegolaCapitolo();
  AppendReportText(t, righe, false, 0);
}

}  // namespace

// Does nothing without a text control. Unlike the other two entry points it catches nothing, so an
// exception reaches the caller.
void ReportSurfaceList(const Progetto& p, ContestoRelazione& c) {
  if (c.ControlloRelazione) ElencoSuperficiRidotto(p, c);
}

void ReportSurfaceDetail(const Progetto& p, ContestoRelazione& c, int indice) {
  if (!c.ControlloRelazione) return;
  AvvisoCapitolo avviso;
  try {
    DettaglioSuperficie(p, c, indice, avviso);
  } catch (const std::exception& e) {
    avviso.Mostra(e.what());
  }
}

void ReportResults(const Progetto& p, ContestoRelazione& c) {
  if (!c.ControlloRelazione) return;
  ControlloTesto& t = *c.ControlloRelazione;
  const RecordModelloSezione& m = p.ModelloSezione;
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  // Shared by the whole chapter: if the critical index names no surface, the summary's message
  // uses it up, and the detail call for kVisualizzaCritica with the same index then returns
  // without a second message.
  AvvisoCapitolo avviso;
  try {
    AppendReportText(t, "\r\n", false, 0);
    if (m.TipoSuperficie == kSuperficiCircolari) {
      if (const RecordSuperficie* critica = Superficie(p, st.SuperficieCritica))
        ScriviRiepilogo(*critica, DescrizioneRisultati(p), c);
      else
        avviso.Mostra(
            TestoLingua(97800,
                        "The critical surface is not among the stored surfaces, so the summary of "
                        "the results is left out."));
    }
    // The reduced report changes only the filtered mode for circles, which then become the short
    // list. Surfaces of type kSuperficiQualsiasi are detailed there either way, and the critical
    // and current modes do not look at it.
    const bool ridotta = preferenze().Generali.RelazioneRidotta == 1;
    switch (m.ModoVisualizzazioneSuperfici) {
      case kVisualizzaFiltrate:
        if ((!ridotta && m.TipoSuperficie == kSuperficiCircolari) ||
            m.TipoSuperficie == kSuperficiQualsiasi) {
          const long n = UBound(st.ElencoSuperfici);
          for (long i = 1; i <= n; ++i) {
            // Runs for hidden surfaces too, as it stands ahead of the visibility test, so a long
            // list gives events a turn at each step.
            t.EseguiEventi();
            if (st.ElencoSuperfici[static_cast<std::size_t>(i)].Visibile != kVero) continue;
            AppendReportText(t, "\r\n", false, 0);
            DettaglioSuperficie(p, c, static_cast<int>(i), avviso);
            AppendReportText(t, "\r\n", false, 0);
          }
        } else if (ridotta && m.TipoSuperficie == kSuperficiCircolari) {
          ElencoSuperficiRidotto(p, c);
        }
        break;
      case kVisualizzaCritica:
        DettaglioSuperficie(p, c, st.SuperficieCritica, avviso);
        break;
      case kVisualizzaCorrente:
        DettaglioSuperficie(p, c, st.SuperficieCorrente, avviso);
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    avviso.Mostra(e.what());
  }
}

}  // namespace vardo
