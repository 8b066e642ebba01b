#include "shell/ribbon_tabelle.h"

#include <map>
#include <set>

namespace vardo {
namespace {

constexpr Icone N = Icone::Nessuna;
constexpr Icone I16 = Icone::I16;
constexpr Icone I32 = Icone::I32;
constexpr Icone I1632 = Icone::I16e32;
constexpr Disposizione Libera = Disposizione::Nessuna;
constexpr Disposizione Riga = Disposizione::Raggruppata;
constexpr Disposizione Centro = Disposizione::Centrata;

constexpr RigaComando Riga_(int tipo, int32_t id, Icone icone, bool inizia) {
  RigaComando r;
  r.id = id;
  r.tipo = tipo;
  r.icone = icone;
  r.iniziaGruppo = inizia;
  return r;
}
constexpr RigaComando B(int32_t id, Icone icone, bool inizia = false) {
  return Riga_(kBottone, id, icone, inizia);
}
constexpr RigaComando Menu(int32_t id, Icone icone, bool inizia = false) {
  return Riga_(kMenuComando, id, icone, inizia);
}
// Combo boxes go straight into their group with the caption of their notes.
constexpr RigaComando Combo(int32_t id, int larghezza, int lista, bool inizia = false) {
  return Riga_(kComboComando, id, N, inizia).Diretta().Larghezze(larghezza, lista);
}
constexpr RigaComando Edit(int32_t id, bool inizia = false) {
  return Riga_(kEditComando, id, N, inizia);
}
constexpr RigaComando Check(int32_t id) { return Riga_(kCheckComando, id, N, false); }

constexpr TestoRibbon T(int32_t id, const char* predefinito = "") { return {id, predefinito, nullptr}; }
constexpr TestoRibbon Fisso(const char* testo) { return {0, "", testo}; }

// ---- tab 1: general data, text font, profile, strata, elevation marks
TabellaTab TabDati() {
  return {2162, {T(2162)}, "Home",
          {
              {2003, T(594), Centro, {B(30884, I1632, true)}},
              {704, T(704, "Carattere"), Riga,
               {Combo(2006, 130, 130).Fissa("Font").Modificabile().In(Membro::ComboFont),
                Combo(2005, 50, 50).Fissa("Font Dim.").Modificabile().Testo("8").In(
                    Membro::ComboFontSize)}},
              {2162, T(2162), Libera, {B(252, I32).Caption(442, "Dati generali")}},
              {414, T(414), Centro, {B(414, I32, true)}},
              {258, T(258), Centro,
               {B(387, I1632).Caption(1145, "Inserisci"), B(400, I1632).Caption(1147, "Cancella"),
                B(258, I32, true).Caption(626, "Tabella"), B(969, I32, true), B(968, I32)}},
              {474, T(474), Centro,
               {B(257, I1632).Suffisso("(CTRL+G)"),
                Combo(113, 150, 150, true).Caption(475, "Strato").In(Membro::ComboSelezionaStrato),
                B(389, I1632, true).Caption(1145), B(402, I1632).Caption(1147),
                B(261, I32, true).Caption(626), B(240, I32, true)}},
              {430, T(430), Libera, {B(949, I1632, true)}},
          }};
}

// ---- tab 2: water tables, piezometers, piezometric lines
TabellaTab TabFalda() {
  return {955, {T(955)}, nullptr,
          {
              {259, T(259), Centro,
               {B(31105, I32, true),
                Combo(31104, 120, 90, true).Caption(31104).In(Membro::ComboFalde),
                B(388, I1632, true).Caption(1145, "Inserisci"),
                B(401, I1632).Caption(1147, "Cancella"),
                B(259, I32, true).Caption(626, "Tabella")}},
              {237, T(237), Centro, {B(30931, I32, true), B(245, I32)}},
              {31106, T(31106), Centro,
               {B(31106, I32, true),
                Combo(110, 100, 100, true).Caption(31106).In(Membro::ComboPiezometri),
                B(31107, I32, true)}},
              {893, T(893), Centro,
               {B(1033, I32),
                Combo(111, 150, 150, true).Caption(893).In(Membro::ComboPiezometrica),
                B(957, I1632, true).Caption(1145, "Inserisci"),
                B(959, I1632).Caption(1147, "Cancella"),
                B(1038, I32, true).Caption(626, "Tabella"),
                Combo(99, 200, 200, true).Caption(1035).In(Membro::ComboPiezometricaStrato)}},
          }};
}

// ---- tab 3: in-situ tests, loads, works
TabellaTab TabCarichiOpere() {
  return {527, {T(1066, "Prove"), T(527), T(526)}, nullptr,
          {
              {1066, T(1066, "Prove"), Libera,
               {B(1100, I1632, true).Caption(1145, "Inserisci"),
                B(1101, I1632, true).Caption(312, "Opzioni")}},
              {567, T(567), Centro,
               {B(381, I1632).Caption(1145), B(382, I1632).Caption(1146, "Modifica"),
                B(383, I1632).Caption(1147, "Cancella")}},
              {566, T(566), Centro,
               {B(384, I1632).Caption(1145), B(385, I1632).Caption(1146),
                B(386, I1632).Caption(1147)}},
              {526, T(526), Centro,
               {B(31042, I1632, true), B(698, I1632, true), B(31121, I32, true),
                B(526, I1632, true)}},
          }};
}

// ---- tab 4: slip-surface shape, centre grid, free-form surfaces
TabellaTab TabSuperfici() {
  return {531, {T(31044, "Superfici di scorrimento")}, nullptr,
          {
              {31045, T(31045, "Forma superficie"), Libera, {B(31046, I32), B(31047, I32)}},
              {547, T(547), Libera,
               {B(263, I1632).Caption(1145, "Inserisci"), B(264, I1632).Caption(232, "Sposta"),
                B(265, I1632).Caption(1147, "Cancella")}},
              {267, T(267), Centro,
               {B(925, I32, true),
                Combo(114, 150, 150, true).Caption(924).In(Membro::ComboSuperficie),
                B(2010, I1632, true).Caption(1145), B(2011, I1632).Caption(1147),
                B(742, I32, true).Caption(626, "Tabella"), B(588, I1632, true),
                B(1043, I1632, true)}},
          }};
}

// ---- tab 5: undo, clipboard, raster images
TabellaTab TabModifica() {
  return {223, {T(223)}, nullptr,
          {
              {223, T(223), Centro,
               {B(728, I1632), B(729, I1632), B(30885, I32), B(225, I1632, true), B(226, I1632),
                B(228, I1632, true)}},
          }};
}

// ---- tab 6: zoom, pan, grid, snap, strata fill
TabellaTab TabVisualizza() {
  return {229, {T(229)}, nullptr,
          {
              {229, T(229), Centro,
               {B(230, I1632), B(379, I1632, true), B(376, I1632), B(377, I1632), B(730, I1632),
                B(731, I1632), B(378, I1632), B(232, I1632, true), B(234, I32, true),
                B(418, I32), B(239, I32, true)}},
          }};
}

// ---- tab 7: drawing objects, distance, raster images, tower template
TabellaTab TabStrumenti() {
  return {237, {T(237)}, nullptr,
          {
              {237, T(237), Centro,
               {B(998, I1632), B(230, I1632, true), B(607, I1632, true).Suffisso("(CTRL+D)"),
                B(246, I1632, true), B(703, I32), B(994, I1632, true), B(995, I1632),
                B(997, I1632), B(996, I1632), B(999, I1632, true), B(1000, I1632),
                B(2043, I1632, true)}},
              {606, T(606), Libera,
               {B(606, I32).Caption(1145, "Inserisci"), B(935, I1632).Caption(608, "Calibra"),
                B(228, I1632).Caption(1147, "Cancella")}},
          }};
}

// ---- tab 8: analysis
TabellaTab TabCalcolo() {
  TabellaGruppo opzioni{782, T(782), Libera,
                        {B(279, I1632), B(782, I32, true), B(286, I32, true), B(1153, I32),
                         Menu(31043, I32, true)}};
  bool primo = true;
  for (const MetodoElenco& m : ElencoMetodi()) {
    opzioni.righe.push_back(B(m.id, N, primo).Sotto().Anno(m.anno));
    primo = false;
  }
  opzioni.membro = Membro::GroupOpzioniAnalisi;
  opzioni.bottoneOpzioni = true;
  return {278, {T(278)}, nullptr,
          {
              opzioni,
              {790, T(790), Centro, {B(790, I32, true)}},
              {719, T(719), Libera,
               {B(2160, I1632, true), B(2161, I1632), B(2163, I1632), B(30816, I1632)}},
              {278, T(278), Libera,
               {B(604, I1632, true).Suffisso(" (F5)"), B(30817, I32, true), B(292, I1632, true),
                B(296, I1632), B(1018, I1632, true), B(30947, I32, true), B(941, I32, true)}},
              {31078, T(31078, " Sisma analisi avanzata"), Centro,
               {B(31041, I32, true), B(2001, I32, true), B(31150, I32, true)}},
          }};
}

// ---- tab 9: preferences and templates
TabellaTab TabPreferenze() {
  TabellaGruppo modelli{130, Fisso("Template"), Libera, {}};
  modelli.membro = Membro::TemplateGroup;
  modelli.galleria = true;
  return {308, {T(308)}, nullptr,
          {
              {308, T(308), Centro, {B(901, I32, true), B(312, I32, true)}},
              modelli,
          }};
}

// ---- tab 10: drawings and the calculation report
TabellaTab TabEsporta() {
  auto margine = [](int32_t id, const char* predefinito, bool inizia) {
    return Edit(id, inizia).Diretta().Caption(id, predefinito).Larghezze(133, 0).Spin();
  };
  return {301, {T(301)}, "Output",
          {
              {31133, T(31133, "Disegni"), Libera,
               {B(216, I32), B(217, I1632), B(304, I1632, true), B(305, I32)}},
              {31134, T(31134, "Relazione"), Centro,
               {Edit(251).Larghezze(200, 0), Check(641), Check(638),
                margine(634, "Superiore", true), margine(635, "Bottom", false),
                margine(636, "Sinistra", true), margine(637, "Right", false), B(1159, I32, true),
                B(31126, I32, true), B(302, I1632, true)}},
          }};
}

// ---- tab 11: update, converter, support, suggestions, help
TabellaTab TabHelp() {
  return {319, {T(319)}, nullptr,
          {
              {319, T(319), Centro,
               {B(2146, I32, true).In(Membro::CercaAggiornamenti),
                B(95, I32, true).Caption(106050, "Converter"), B(2147, I32, true), B(1118, I1632, true),
                B(320, I1632, true)}},
          }};
}

void Raccogli(const std::vector<RigaComando>& righe, std::set<int32_t>& ids) {
  for (const RigaComando& r : righe) {
    if (r.id > 0 && !r.diretta) ids.insert(r.id);
    if (r.caption.id > 0 && !r.caption.fissa) ids.insert(r.caption.id);
  }
}

}  // namespace

const std::vector<MetodoElenco>& ElencoMetodi() {
  static const std::vector<MetodoElenco> elenco = {
      {280, 1, 1936, "Fellenius (1936)"},  {281, 2, 1955, "Bishop (1955)"},
      {282, 3, 1967, "Janbu (1967)"},      {1014, 8, 1965, "Morgenstern Price (1965)"},
      {1013, 7, 1967, "Spencer (1967)"},   {283, 4, 1968, "Bell (1968)"},
      {284, 6, 1973, "Sarma (1973)"},      {285, 5, 1992, "DEM (1992)"},
      {30970, 9, 1995, "Zeng Liang (1995)"},
  };
  return elenco;
}

const std::vector<RigaComando>& TabellaMenuSistema() {
  static const std::vector<RigaComando> righe = {
      B(211, I1632),
      B(212, I1632).Suffisso(" (CTRL+F12)"),
      B(213, I1632),
      B(214, I1632).Suffisso(" (F12)"),
      B(30927, I1632, true),
      Menu(1030, N, true),
      B(30964, N, true).Sotto(),
      B(253, N, true).Sotto().Tooltip("VERTEXSEC,X,Y"),
      B(254, N, true).Sotto(),
      B(1099, N, true).Sotto(),
      B(31034, N, true).Sotto(),
      Menu(301, N, true),
      B(30965, I16, true).Sotto(),
      B(2000, I32, true).Sotto(),
      B(216, I32, true),
      B(217, I1632),
      B(31079, I32, true),
      B(22100, N, true).Recente(1),
      B(22101, N).Recente(2),
      B(22102, N).Recente(3),
      B(22103, N).Recente(4),
      B(222, I1632, true),
  };
  return righe;
}

const std::vector<RigaComando>& TabellaAccessoRapido() {
  static const std::vector<RigaComando> righe = [] {
    std::vector<RigaComando> r;
    for (int32_t id : {211, 212, 213, 728, 729, 379, 730, 731, 376, 378, 232, 607, 257})
      r.push_back(B(id, I1632).Diretta().Caption(id));
    return r;
  }();
  return righe;
}

const std::vector<RigaComando>& TabellaMenuOpzioni() {
  static const std::vector<RigaComando> righe = {
      Menu(308, N, true).Diretta().Caption(308),
      B(312, I32).Sotto().Diretta().Caption(312),
      B(901, I32).Sotto().Diretta().Caption(901).ConCodiceLingua(),
  };
  return righe;
}

const std::vector<TabellaTab>& TabelleTab() {
  static const std::vector<TabellaTab> tab = {
      TabDati(),     TabFalda(),      TabCarichiOpere(), TabSuperfici(),
      TabModifica(), TabVisualizza(), TabStrumenti(),    TabCalcolo(),
      TabPreferenze(), TabEsporta(),  TabHelp(),
  };
  return tab;
}

std::vector<int32_t> IdTestiRibbon() {
  std::set<int32_t> ids;
  Raccogli(TabellaMenuSistema(), ids);
  Raccogli(TabellaAccessoRapido(), ids);
  Raccogli(TabellaMenuOpzioni(), ids);
  ids.insert(31043);  // the description of the method launcher
  for (const TabellaTab& t : TabelleTab()) {
    for (const TestoRibbon& p : t.parti)
      if (p.id > 0 && !t.captionFissa) ids.insert(p.id);
    for (const TabellaGruppo& g : t.gruppi) {
      if (g.caption.id > 0 && !g.caption.fissa) ids.insert(g.caption.id);
      Raccogli(g.righe, ids);
    }
  }
  return {ids.begin(), ids.end()};
}

Icone IconeComando(int32_t id) {
  static const std::map<int32_t, Icone> mappa = [] {
    std::map<int32_t, int> bit;
    auto aggiungi = [&bit](const std::vector<RigaComando>& righe) {
      for (const RigaComando& r : righe) {
        const int b = r.icone == Icone::I16 ? 1 : r.icone == Icone::I32 ? 2
                      : r.icone == Icone::I16e32 ? 3 : 0;
        bit[r.id] |= b;
      }
    };
    aggiungi(TabellaMenuSistema());
    aggiungi(TabellaAccessoRapido());
    aggiungi(TabellaMenuOpzioni());
    for (const TabellaTab& t : TabelleTab())
      for (const TabellaGruppo& g : t.gruppi) aggiungi(g.righe);
    std::map<int32_t, Icone> m;
    for (auto [k, b] : bit)
      m[k] = b == 3 ? Icone::I16e32 : b == 2 ? Icone::I32 : b == 1 ? Icone::I16 : Icone::Nessuna;
    return m;
  }();
  const auto it = mappa.find(id);
  return it == mappa.end() ? Icone::Nessuna : it->second;
}

}  // namespace vardo
