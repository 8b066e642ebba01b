/*
 * Finds the cover and theory documents on disk and writes the data chapter of one typology. The
 * cover is loaded first because it replaces the whole document; the theory texts are added at its
 * end, and the sections that do not suit the kind of work are then taken out. Geometry, soils,
 * reinforcements, products, surcharges and combinations follow as text and tables. A result other
 * than Ok comes from a document that would not load, while a typology that is absent or has no
 * vertices ends the chapter early with Ok.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "reinforced/relazione_tr.h"
#include "reinforced/testi_relazione_tr.h"
#include "report/capitoli_teoria_relazione.h"
#include "report/scrittura_relazione.h"

namespace vardo {

using namespace testi_tr;

namespace {

// Works byte by byte, so a letter that takes several bytes in UTF-8 is not converted as one
// character. The unsigned char matters: toupper is undefined for negative values.
std::string Maiuscolo(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return s;
}

// The file of that name in the folder, matched without regard to case; only the folder's own
// entries are candidates, so no name can lead out of it.
std::filesystem::path NelFolder(const std::filesystem::path& cartella, const std::string& nome) {
  // With an error_code these calls do not throw when the folder is absent or cannot be opened; the
  // result is then the empty path, the same as for a file not found.
  std::error_code e;
  if (!std::filesystem::is_directory(cartella, e)) return {};
  const std::string cercato = Maiuscolo(nome);
  for (const auto& voce : std::filesystem::directory_iterator(cartella, e)) {
    if (!voce.is_regular_file(e)) continue;
    // The first match wins, and directory order is unspecified: where names differ only in case,
    // either file may be returned.
    if (Maiuscolo(voce.path().filename().string()) == cercato) return voce.path();
  }
  return {};
}

// Prefers the .doc and tries the .htm only when there is none; empty when neither exists.
std::filesystem::path WordOHtml(const std::filesystem::path& cartella, const std::string& base) {
  std::filesystem::path f = NelFolder(cartella, base + ".doc");
  return f.empty() ? NelFolder(cartella, base + ".htm") : f;
}

// Admits letters, digits, underscore and hyphen. A dot, a blank or a path separator fails, so the
// name can be put into a file name without adding a folder; an empty name fails too.
bool NomeSicuro(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char ch) {
    return std::isalnum(ch) || ch == '_' || ch == '-';
  });
}

FormatoDocumento FormatoDi(const std::filesystem::path& f) {
  return Maiuscolo(f.extension().string()) == ".DOC" ? FormatoDocumento::Doc
                                                     : FormatoDocumento::Html;
}

// Tab, label, value, tab, unit: one line of a soil block.
std::string RigaTerreno(int32_t id, float v, const std::string& unita, char sep) {
  return "\t" + T(id) + TabNumber(v, sep) + "\t" + unita + kAcapo;
}

// Stops for label, value and unit, in centimetres: destra 7 gives 0.5, 7 and 7.1, so the unit
// stands right behind its number.
void Tabulazioni(ControlloTesto& t, float destra) {
  SetTabStops(t, {{0.5f, 1}, {destra, 2}, {destra + 0.1f, 1}});
}

}  // namespace

DocumentiRelazioneTR DocumentiRelazioneProgramma(const std::filesystem::path& eseguibile,
                                                 const std::filesystem::path& cartellaDati,
                                                 const std::string& linguaImpostata, bool teoria) {
  DocumentiRelazioneTR d;
  d.cartellaDati = cartellaDati;
  d.teoria = teoria;
  const std::string nome = eseguibile.stem().string();
  // A name that fails the test leaves the field at its default.
  if (NomeSicuro(nome)) d.nomeProgramma = nome;
  // The language is taken only when its code is valid and its text file exists: "it" looks for
  // Vardo_IT.csv in any case. The code is stored as it was given, not in capitals.
  if (CodiceLinguaValido(linguaImpostata) &&
      !NelFolder(cartellaDati / "Language", "Vardo_" + Maiuscolo(linguaImpostata) + ".csv").empty())
    d.lingua = linguaImpostata;
  return d;
}

std::filesystem::path DocumentoCopertinaTR(const DocumentiRelazioneTR& d) {
  return WordOHtml(d.cartellaDati / "Report", "cover");
}

std::filesystem::path DocumentoTeoriaTR(const DocumentiRelazioneTR& d, bool rpx) {
  // Tested again because the structure can be filled by other means than
  // DocumentiRelazioneProgramma. The empty path makes the chapter go on without this document.
  if (!CodiceLinguaValido(d.lingua) || !NomeSicuro(d.nomeProgramma)) return {};
  std::filesystem::path cartella = d.cartellaDati / "Report" / "DTV";
  if (rpx) cartella /= "RPX";
  // Program "vardo" and language "it" look for vardo_it.doc, then vardo_it.htm.
  return WordOHtml(cartella, d.nomeProgramma + "_" + d.lingua);
}

EsitoTesto RelazioneDati(ContestoRelazioneTR& c, const Progetto& p, int16_t t,
                         const DocumentiRelazioneTR& d) {
  ControlloTesto& x = *c.testo;
  const char sep = c.separatore;
  x.ImpostaCarattere("Times New Roman");
  Semplice(c, kAcapo, false);

  const std::filesystem::path copertina = DocumentoCopertinaTR(d);
  // A missing cover is simply left out; only one that exists and fails to load ends the chapter.
  if (!copertina.empty()) {
    const EsitoTesto e =
        x.Carica(copertina.string(), PosizioneCaricamento::Sostituisci, FormatoDi(copertina));
    if (e != EsitoTesto::Ok) return e;
  }
  if (d.teoria) {
    // The RPX document goes in before the plain one, and both are loaded when both exist. The
    // cursor is moved to the end each time because the text is inserted where it stands.
    for (const bool rpx : {true, false}) {
      const std::filesystem::path f = DocumentoTeoriaTR(d, rpx);
      if (f.empty()) continue;
      x.CursoreAllaFine();
      const EsitoTesto e = x.Carica(f.string(), PosizioneCaricamento::AlCursore, FormatoDi(f));
      if (e != EsitoTesto::Ok) return e;
    }
  }
  const long n = UBound(p.TerreRinforzate);
  // The range test comes first so that a wrong t never indexes the array; -1 then matches no case
  // and no theory section is removed.
  const int16_t tipo = t >= 1 && t <= n ? p.TerreRinforzate[t].TipoOpera : int16_t{-1};
  switch (tipo) {
    case 0:
      RemoveTheorySection(x, "Reinforced_TR", true);
      RemoveTheorySection(x, "Reinforced_block", true);
      break;
    case 1:
      RemoveTheorySection(x, "Reinforced_block", true);
      RemoveTheorySection(x, "Reinforced_Ta", true);
      break;
    case 2:
      RemoveTheorySection(x, "Reinforced_TR", true);
      RemoveTheorySection(x, "Reinforced_TA", true);
      break;
    default:
      break;
  }
  // Not a failure: the cover and theory stay, and the results chapter makes the same tests and
  // writes nothing either.
  if (t < 1 || t > n) return EsitoTesto::Ok;
  const ReinforcedEarthTypology& g = p.TerreRinforzate[t];
  const long vertici = UBound(g.Vertici);
  if (vertici < 1) return EsitoTesto::Ok;

  x.ImpostaCarattere("Times New Roman");
  x.EseguiEventi();
  Semplice(c, kAcapo, false);
  Tabulazioni(x, 10.0f);
  Semplice(c, T(890) + "\t " + Maiuscolo(g.Descrizione) + kAcapo, true);
  // Kh decides for both coefficients: Kv is not shown when Kh is 0.
  if (g.Kh > 0) {
    Semplice(c, kAcapo, false);
    Semplice(c, "\t" + T(970) + "\t" + Generale(g.Kh, sep) + kAcapo, false);
    Semplice(c, "\t" + T(971) + "\t" + Generale(g.Kv, sep) + kAcapo, false);
    Semplice(c, kAcapo, false);
  }
  Semplice(c, T(2037) + kAcapo, false);

  const std::string L = Tra(c.etichettaLunghezze);
  x.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  x.ImpostaGrassetto(false);
  // One row more than the vertices, for the headings: four vertices need five rows, and vertex 4
  // goes into row 5.
  const int geo = x.InserisciTabella(static_cast<int>(vertici) + 1, 3, false);
  // An id of 0 means that no table was made; the report carries on without it.
  if (geo != 0) {
    x.ImpostaAttributoCella(geo, 0, 0, AttributoCella::Larghezza, 1701);
    x.ImpostaTestoCella(geo, 1, 1, "Nr.");
    x.ImpostaTestoCella(geo, 1, 2, "X " + kAcapo + L);
    x.ImpostaTestoCella(geo, 1, 3, "Y " + kAcapo + L);
    for (long i = 1; i <= vertici; ++i) {
      const int r = static_cast<int>(i) + 1;
      x.ImpostaTestoCella(geo, r, 1, std::to_string(i));
      // The pattern asks for at least one decimal and at most two, so 3 shows as 3.0 and 2.25
      // keeps both.
      x.ImpostaTestoCella(geo, r, 2, FormatoNumero(g.Vertici[i].X, "####0.0#", sep));
      x.ImpostaTestoCella(geo, r, 3, FormatoNumero(g.Vertici[i].Y, "####0.0#", sep));
    }
    StyleReportTable(x, c.coloreIntestazione, c.stileCelle, geo);
  }
  Semplice(c, kAcapo, false);

  Tabulazioni(x, 7.0f);
  const std::string righe(80, '-');
  const std::string pesi = c.etichettaPesi, pressioni = c.etichettaPressioni, gradi = "\u00B0";
  // The lines every soil block shows: unit weights, friction and cohesion.
  const auto righeComuni = [&](const SoilTR& s) {
    return RigaTerreno(1136, s.PesoVolume, pesi, sep) + RigaTerreno(1135, s.PesoSaturo, pesi, sep) +
           RigaTerreno(2072, s.Attrito, gradi, sep) + RigaTerreno(1138, s.Coesione, pressioni, sep);
  };
  const SoilTR& rinf = g.TerrenoRinforzato;
  // The reinforced soil adds one angle to the common lines and the fill adds a different one
  // below; the foundation soil has the common lines alone.
  Semplice(c, righeComuni(rinf) + RigaTerreno(2149, rinf.Extra1, gradi, sep), false);
  Semplice(c, righe + kAcapo, false);
  Semplice(c, kAcapo, false);
  const SoilTR& riemp = g.TerrenoRiempimento;
  Semplice(c, T(2075) + kAcapo, true);
  Semplice(c, righe + kAcapo, false);
  Semplice(c, righeComuni(riemp) + RigaTerreno(2153, riemp.Extra2, gradi, sep), false);
  Semplice(c, righe + kAcapo, false);
  Semplice(c, kAcapo, false);
  const SoilTR& fond = g.TerrenoFondazione;
  Semplice(c, T(2076) + kAcapo, true);
  Semplice(c, righe + kAcapo, false);
  Semplice(c, righeComuni(fond), false);
  Semplice(c, righe + kAcapo, false);
  Semplice(c, kAcapo, false);

  // Uses the typology's own layers; the results chapter calls the same routine with the copies
  // held by each combination.
  RelazioneVerificheRinforzi(c, p.ArchivioRinforzi, g.Rinforzi);

  // The whole archive is listed, whether or not this typology uses a product.
  const long prodotti = UBound(p.ArchivioRinforzi);
  if (prodotti >= 1) {
    Semplice(c, T(2071) + kAcapo, false);
    const int id = x.InserisciTabella(static_cast<int>(prodotti) + 1, 4, true);
    if (id != 0) {
      x.ImpostaTestoCella(id, 1, 1, T(2062));
      x.ImpostaTestoCella(id, 1, 2, T(890));
      x.ImpostaTestoCella(id, 1, 3, T(2026) + kAcapo + "(mm)");
      x.ImpostaTestoCella(id, 1, 4, T(107002));
      for (long i = 1; i <= prodotti; ++i) {
        const ReinforcementProduct& pr = p.ArchivioRinforzi[i];
        const int r = static_cast<int>(i) + 1;
        x.ImpostaTestoCella(id, r, 1, std::to_string(pr.Id));
        x.ImpostaTestoCella(id, r, 2, pr.Descrizione);
        std::string dimensioni, resistenza;
        // The kind is itself the index of its strength: kind 2 reads Resistenza[2]. A kind outside
        // 0 to 6 shows 0 instead of reading past the entries.
        const float valore = pr.Tipo >= 0 && pr.Tipo < 7 ? pr.Resistenza[pr.Tipo] : 0.0f;
        // The unit follows the kind: N/mm² for 0 and 1, kN/m for 2, none for the others.
        switch (pr.Tipo) {
          case 0:
            // Width before thickness: 50 and 4 end the cell with "=50/4".
            dimensioni = T(2038) + kAcapo + T(2029) + "=" + Generale(pr.Larghezza, sep) + "/" +
                         Generale(pr.Spessore, sep);
            resistenza = Generale(valore, sep) + " N/mm\u00B2";
            break;
          case 1:
            dimensioni = T(2039) + kAcapo + T(780) + "=" + Generale(pr.Diametro, sep);
            resistenza = Generale(valore, sep) + " N/mm\u00B2";
            break;
          case 2:
            dimensioni = T(2040);
            resistenza = Generale(valore, sep) + " kN/m";
            break;
          default:
            // Another kind has no sizes we know of; its own strength entry still shows.
            resistenza = Generale(valore, sep);
            break;
        }
        x.ImpostaTestoCella(id, r, 3, dimensioni);
        x.ImpostaTestoCella(id, r, 4, resistenza);
      }
      StyleReportTable(x, c.coloreIntestazione, c.stileCelle, id);
    }
    Semplice(c, kAcapo, false);
  }

  const long sovraccarichi = UBound(g.Sovraccarichi);
  // Without surcharges the title is left out together with the table.
  if (sovraccarichi >= 1) {
    Semplice(c, T(890) + kAcapo, false);
    const int id = x.InserisciTabella(static_cast<int>(sovraccarichi) + 1, 7, true);
    if (id != 0) {
      const std::string intestazioni[7] = {"Nr.",
                                           T(590),
                                           "X" + kAcapo + L,
                                           "Y" + kAcapo + L,
                                           "Lx" + kAcapo + L,
                                           "Ly" + kAcapo + L,
                                           "Q" + kAcapo + Tra(c.etichettaPressioni)};
      for (int k = 0; k < 7; ++k) x.ImpostaTestoCella(id, 1, k + 1, intestazioni[k]);
      for (long i = 1; i <= sovraccarichi; ++i) {
        const SurchargeTR& s = g.Sovraccarichi[i];
        const int r = static_cast<int>(i) + 1;
        // Same order as intestazioni, column by column; a change to one array needs the same
        // change in the other.
        const std::string celle[7] = {std::to_string(i),   s.Nome,
                                      Generale(s.X, sep),  Generale(s.Y, sep),
                                      Generale(s.Lx, sep), Generale(s.Ly, sep),
                                      Generale(s.Q, sep)};
        for (int k = 0; k < 7; ++k) x.ImpostaTestoCella(id, r, k + 1, celle[k]);
      }
      StyleReportTable(x, c.coloreIntestazione, c.stileCelle, id);
    }
    Semplice(c, kAcapo, false);
  }

  RelazioneCombinazioni(c, g.Combinazioni);
  return EsitoTesto::Ok;
}

}  // namespace vardo
