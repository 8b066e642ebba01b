/*
 * Finds bookmarks by walking the document's fields, cuts the text between a pair of them, and
 * afterwards brings the page numbers of index and contents up to date. The functions talk to each
 * other through the control's current field: the search leaves its match selected, and the callers
 * then read or delete that field. Pages are refreshed after the cuts, because removing text moves
 * what follows.
 */
#include "report/capitoli_teoria_relazione.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "report/class_indice.h"

namespace vardo {
namespace {

std::string Maiuscolo(std::string s) {
  // The unsigned char parameter matters: toupper is undefined for negative values, which accented
  // bytes can give in a signed char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The id of the bookmark with that name, made current; 0 when there is none.
int CercaSegnalibro(ControlloTesto& testo, const std::string& nome, bool esatto = false) {
  const std::string cercato = esatto ? nome : Maiuscolo(nome);
  const int maschera = static_cast<int>(TipoCampo::Segnalibro);
  // Enumeration starts from 0 and continues from the last id until 0 comes back; the first match
  // wins and stays current.
  for (int id = testo.CampoSuccessivo(0, maschera); id != 0;
       id = testo.CampoSuccessivo(id, maschera)) {
    if (testo.SelezionaCampo(id) != EsitoTesto::Ok) continue;
    const std::string n = testo.NomeCollegamento();
    if ((esatto ? n : Maiuscolo(n)) == cercato) return id;
  }
  return 0;
}

}  // namespace

int FindMarkerField(ControlloTesto& testo, const std::string& nome) {
  if (CercaSegnalibro(testo, nome) == 0) return kMarcatoreAssente;
  // The control counts from 1, the callers from 0: a field starting at 1 gives position 0.
  return testo.InizioCampo() - 1;
}

int EraseMarkerField(ControlloTesto& testo, const std::string& nome, bool esatto) {
  const int id = CercaSegnalibro(testo, nome, esatto);
  if (id == 0) return 0;
  testo.EliminaCampo(true);
  return id;
}

void RemoveTheorySection(ControlloTesto& testo, const std::string& nome, bool marcatoriEsatti) {
  // Both positions are taken before any edit, since replacing the text would shift the end marker.
  const int a = FindMarkerField(testo, nome);
  const int b = FindMarkerField(testo, nome + "_end");
  if (a == kMarcatoreAssente || b == kMarcatoreAssente || a >= b) return;
  testo.ImpostaCursore(a);
  // With a = 100 and b = 150 the selection is 49 long, positions 100 to 148, so the character at
  // 149 survives.
  testo.ImpostaLunghezzaSelezione(b - a - 1);
  testo.InserisciTesto("  ");
  EraseMarkerField(testo, nome, marcatoriEsatti);
  EraseMarkerField(testo, nome + "_end", marcatoriEsatti);
}

void AggiornaPagineIndice(ControlloTesto& testo, ClassIndice& indice) {
  for (int i = 1; i <= indice.CountElenco(); ++i) {
    if (testo.SelezionaCampo(indice.GetFieldID(i)) != EsitoTesto::Ok) continue;
    indice.ImpostaPagina(i, std::to_string(testo.PaginaDi(testo.InizioCampo() - 1)));
  }

  const int maschera = static_cast<int>(TipoCampo::Collegamento);
  // Ids are collected first because the loop below deletes and inserts link fields, which would
  // disturb a running enumeration.
  std::vector<int> righe;
  for (int id = testo.CampoSuccessivo(0, maschera); id != 0;
       id = testo.CampoSuccessivo(id, maschera))
    righe.push_back(id);
  for (const int id : righe) {
    if (testo.SelezionaCampo(id) != EsitoTesto::Ok) continue;
    const std::string nome = testo.NomeCollegamento();
    testo.SelezionaTestoCampo();
    const std::string riga = testo.TestoSelezionato();
    // The last tab separates the page, so tabs within the title survive: a line ending in tab and
    // 12 keeps all up to the tab and gets the new number.
    const auto tab = riga.rfind('\t');
    if (tab == std::string::npos) continue;
    const int posizione = FindMarkerField(testo, nome);
    if (posizione == kMarcatoreAssente) continue;
    const std::string nuova = riga.substr(0, tab + 1) + std::to_string(testo.PaginaDi(posizione));
    // The bookmark search has changed the current field, so the link is selected again before it
    // is replaced; unchanged lines are left alone.
    if (nuova == riga || testo.SelezionaCampo(id) != EsitoTesto::Ok) continue;
    // The line is written again as a new link in the old one's place.
    const int inizio = testo.InizioCampo() - 1;
    testo.EliminaCampo(false);
    testo.ImpostaCursore(inizio);
    if (!testo.InserisciCampo(nuova)) continue;
    testo.ImpostaTipoCampo(TipoCampo::Collegamento);
    testo.ImpostaNomeCollegamento(nome);
  }
}

}  // namespace vardo
