/*
 * Works out which program mode applies, from the keyword at the start of a file's content or from
 * a path's extension, and composes the command line and the version texts. ParolaChiaveModo and
 * EstensionePercorso return upper-case keys, which VoceModo and VoceDaEstensione compare exactly
 * with two constant tables. Each table ends with an entry whose key is empty, and that one answers
 * for every key not found.
 */
#include "model/modo_programma.h"

#include <cctype>

#include "model/archivio_impostazioni.h"
#include "model/codici.h"
#include "model/numeri.h"

namespace vardo {
namespace {

std::string_view Rifila(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Maiuscolo(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// The program's own registry name stands for the standard product's one.
const VoceModoFile kModi[] = {
    {"K-VOR", kModoKVor, "K-VOR - ZELT S.R.L.", "K-VOR", "53"},
    {"CALVOM", kModoCalvom, "VARDO - CALVOM", "VARDO - CALVOM", "54"},
    {"", kModoProfessionale, "Vardo", "Vardo", "9"},
};

// Keys include the dot and are in capitals, as EstensionePercorso delivers them; a lower-case key
// here would never match. The entry with the empty key has to stay last, since the lookup falls
// back on the last element.
const VoceEstensione kEstensioni[] = {
    {".RPXTOVARDO", kModoRPX, "Vardo/RPX", "BRENNIK RPX"},
    {".QLNTOVARDO", kModoQLN, "Vardo/QLN", "BRENNIK QLN"},
    {".HZTTOVARDO", kModoHZT, "Vardo/HZT", "BRENNIK HZT"},
    {".ESP", kModoSezioni, "Vardo/Section", kNomeApplicazione},
    {".TERMOLATOVARDO", kModoTermola, "Vardo/Termola", "BRENNIK TERMOLA"},
    {"", kModoProfessionale, "Vardo", kNomeApplicazione},
};

}  // namespace

// Only the first line counts. A quoted field runs to the next quote, commas included, or to the
// line's end when none follows; an unquoted one stops at the comma. Both "k-vor",1 and k-vor ,1
// give K-VOR, and empty content gives "".
std::string ParolaChiaveModo(std::string_view contenuto) {
  std::string_view riga = contenuto.substr(0, contenuto.find_first_of("\r\n"));
  while (!riga.empty() && (riga.front() == ' ' || riga.front() == '\t')) riga.remove_prefix(1);
  std::string_view campo;
  if (!riga.empty() && riga.front() == '"') {
    riga.remove_prefix(1);
    campo = riga.substr(0, riga.find('"'));
  } else {
    campo = riga.substr(0, riga.find(','));
  }
  return Maiuscolo(Rifila(campo));
}

// The empty key is skipped in the search and reached only as the fallback. The reference is to a
// constant table, so it stays valid for the whole run.
const VoceModoFile& VoceModo(std::string_view parolaChiave) {
  for (const VoceModoFile& v : kModi)
    if (*v.parolaChiave && parolaChiave == v.parolaChiave) return v;
  return kModi[std::size(kModi) - 1];
}

std::string EstensionePercorso(std::string_view percorso) {
  const std::size_t p = percorso.rfind('.');
  return p == std::string_view::npos ? std::string() : Maiuscolo(percorso.substr(p));
}

const VoceEstensione& VoceDaEstensione(std::string_view estensione) {
  for (const VoceEstensione& v : kEstensioni)
    if (*v.estensione && estensione == v.estensione) return v;
  return kEstensioni[std::size(kEstensioni) - 1];
}

// Arguments are rejoined with single blanks, so a path split at its blank becomes one again: "my"
// and "job.esp" give "my job.esp". Quotes are dealt with after joining, on the whole line.
std::string RigaComando(const std::vector<std::string>& argomenti) {
  std::string riga;
  for (std::size_t i = 0; i < argomenti.size(); ++i) {
    if (i) riga += ' ';
    riga += argomenti[i];
  }
  return TogliVirgolette(riga);
}

std::string NumeriVersione(int maggiore, int minore, int build, int revisione) {
  return std::to_string(maggiore) + "." + std::to_string(minore) + "." + std::to_string(build) +
         "." + std::to_string(revisione);
}

std::string TestoVersione(const std::string& titolo, int maggiore, int minore, int build,
                          int revisione) {
  return " " + titolo + " " + NumeriVersione(maggiore, minore, build, revisione) + "  ";
}

std::string RigaTitoloSplash(const std::string& titolo, int maggiore) {
  std::string_view t = Rifila(titolo);
  // The title is cut at its first "*", or kept whole without one: "Vardo*demo" with major version
  // 4 gives "Vardo 4".
  t = t.substr(0, t.find('*'));
  return std::string(t) + " " + std::to_string(maggiore);
}

std::string RigaIdentificazione(const std::string& codiceArticolo, int maggiore, int minore,
                                int build, int revisione) {
  // Without an article code the whole line is dropped, version included.
  if (codiceArticolo.empty()) return {};
  return "ID:" + codiceArticolo + " - V:" + NumeriVersione(maggiore, minore, build, revisione);
}

}  // namespace vardo
