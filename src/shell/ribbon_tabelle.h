#pragma once
// The ribbon as data: one constant table per tab, and the system menu, the tab order and the
// quick-access bar. One generic builder (ribbon_costruttore.h) reads them, so what stands where
// is written once, here.
#include <cstdint>
#include <vector>

namespace vardo {

// The kit's kinds, with the numbers the ribbon takes.
enum TipoComando : int {
  kBottone = 1,
  kMenuComando = 3,  // drop-down button
  kComboComando = 5,
  kEditComando = 6,
  kCheckComando = 9,
  kGalleriaComando = 10,
};

// The pictures the image store holds for an id.
enum class Icone : uint8_t { Nessuna, I16, I32, I16e32 };

enum class Disposizione : uint8_t { Nessuna, Raggruppata, Centrata };

// Ribbon objects the main window keeps for other parts to reach.
enum class Membro : uint8_t {
  Nessuno,
  ComboFont,
  ComboFontSize,
  ComboSelezionaStrato,
  ComboSuperficie,
  ComboFalde,
  ComboPiezometri,
  ComboPiezometrica,
  ComboPiezometricaStrato,
  CercaAggiornamenti,
  GroupOpzioniAnalisi,
  TemplateGroup,
};

// A text looked up by id (with its default) or, when fissa is set, a fixed text.
struct TestoRibbon {
  int32_t id = 0;
  const char* predefinito = "";
  const char* fissa = nullptr;
};

struct RigaComando {
  int32_t id = 0;
  int tipo = kBottone;
  Icone icone = Icone::Nessuna;
  bool iniziaGruppo = false;
  int livello = 1;        // 2: an entry of the sub-menu of the last drop-down above it
  bool diretta = false;   // added straight through the kit: a caption and nothing else
  TestoRibbon caption{};  // diretta: the caption; otherwise the caption that replaces the id's
  const char* suffissoTooltip = nullptr;
  const char* tooltipFisso = nullptr;
  int larghezza = 0;
  int larghezzaLista = 0;
  bool modificabile = false;  // combo box that takes typed text
  bool spin = false;
  const char* testoIniziale = nullptr;
  int anno = 0;                  // method list: the year shown in the tooltip
  int recente = 0;               // recent-file entry 1..4: the caption is that path, shortened
  bool conCodiceLingua = false;  // caption + "-" + language code
  Membro membro = Membro::Nessuno;

  constexpr RigaComando& Inizia() {
    iniziaGruppo = true;
    return *this;
  }
  constexpr RigaComando& Sotto() {
    livello = 2;
    return *this;
  }
  constexpr RigaComando& Diretta() {
    diretta = true;
    return *this;
  }
  constexpr RigaComando& Caption(int32_t idTesto, const char* predef = "") {
    caption = {idTesto, predef, nullptr};
    return *this;
  }
  constexpr RigaComando& Fissa(const char* testo) {
    caption = {0, "", testo};
    return *this;
  }
  constexpr RigaComando& Suffisso(const char* s) {
    suffissoTooltip = s;
    return *this;
  }
  constexpr RigaComando& Tooltip(const char* s) {
    tooltipFisso = s;
    return *this;
  }
  constexpr RigaComando& Larghezze(int w, int lista) {
    larghezza = w;
    larghezzaLista = lista;
    return *this;
  }
  constexpr RigaComando& Modificabile() {
    modificabile = true;
    return *this;
  }
  constexpr RigaComando& Spin() {
    spin = true;
    return *this;
  }
  constexpr RigaComando& Testo(const char* s) {
    testoIniziale = s;
    return *this;
  }
  constexpr RigaComando& Anno(int a) {
    anno = a;
    return *this;
  }
  constexpr RigaComando& Recente(int n) {
    recente = n;
    return *this;
  }
  constexpr RigaComando& ConCodiceLingua() {
    conCodiceLingua = true;
    return *this;
  }
  constexpr RigaComando& In(Membro m) {
    membro = m;
    return *this;
  }
};

struct TabellaGruppo {
  int32_t id = 0;
  TestoRibbon caption{};
  Disposizione disposizione = Disposizione::Nessuna;
  std::vector<RigaComando> righe;
  Membro membro = Membro::Nessuno;
  bool bottoneOpzioni = false;  // the launcher with the method list in its tooltip
  bool galleria = false;        // holds the template gallery
};

struct TabellaTab {
  int32_t id = 0;
  std::vector<TestoRibbon> parti;      // caption: the parts joined by "-"
  const char* captionFissa = nullptr;  // replaces the caption after the tab is made
  std::vector<TabellaGruppo> gruppi;
};

// One row of the method list, in list order.
struct MetodoElenco {
  int32_t id;
  int16_t valore;  // MetodoCalcolo
  int anno;
  const char* nomeRiga;  // line of the option button's tooltip
};

const std::vector<RigaComando>& TabellaMenuSistema();    // table A
const std::vector<TabellaTab>& TabelleTab();             // table B, in order, with their contents
const std::vector<RigaComando>& TabellaAccessoRapido();  // table C
const std::vector<RigaComando>& TabellaMenuOpzioni();    // drop-down 308 and its two entries
const std::vector<MetodoElenco>& ElencoMetodi();

// Every id that the ribbon shows a text for (controls, tabs, groups, caption replacements).
std::vector<int32_t> IdTestiRibbon();

// Icon pictures held for an id, the union of the tables' styles.
Icone IconeComando(int32_t id);

}  // namespace vardo
