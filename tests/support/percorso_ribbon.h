/*
 * Turns a ribbon into lines of text and checks them against lines read from a file. Percorso
 * gathers the lines in righe and the control ids in id as Tutto goes through the system button,
 * the tabs, the tab row and the quick-access bar, with Controlli descending into menus.
 * LeggiAttesa loads the expected lines, and ConfrontaRighe pairs the two lists by position, so the
 * order of the walk is part of what is compared.
 */
#pragma once
// A built ribbon written as plain lines, to compare with a layout transcribed apart from the
// code tables (format in tests/data/ribbon_layout.FORMAT.txt).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/lingua.h"
#include "platform/ribbon.h"

namespace vardo::prova {

// Every id reads "#<id>", so a line shows which text id a caption came from.
inline TabellaLingua TabellaSegnaposto() {
  TabellaLingua t;
  // Entry 0 is a filler, so each id sits at its own index: voci[5] holds id 5 with the text "#5".
  t.voci.resize(1);
  for (int32_t id = 1; id <= 32000; ++id) t.voci.push_back({id, "#" + std::to_string(id)});
  return t;
}

// Escaping line breaks keeps a control on one line. The closing quote also shields blanks at the
// end of a caption from the trimming in LeggiAttesa.
inline std::string Citato(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        r += "\\\"";
        break;
      case '\\':
        r += "\\\\";
        break;
      case '\r':
        r += "\\r";
        break;
      case '\n':
        r += "\\n";
        break;
      default:
        r += c;
    }
  }
  return r + "\"";
}

inline const char* NomeTipo(int t) {
  switch (t) {
    case kRibbonButton:
      return "button";
    case kRibbonPopup:
      return "popup";
    case kRibbonComboBox:
      return "combo";
    case kRibbonEdit:
      return "edit";
    case kRibbonCheckBox:
      return "check";
    case kRibbonGallery:
      return "gallery";
    // An unlisted type still gives a line, so it turns up as a difference instead of stopping the
    // walk.
    default:
      return "?";
  }
}

class Percorso {
 public:
  // The ribbon is held by reference and must outlive the walker.
  explicit Percorso(const Ribbon& r) : ribbon_(r) {}
  std::vector<std::string> righe;
  std::vector<int> id;  // every control met, in walk order

  void Controlli(const RibbonControls& cs, int livello) {
    for (int i = 0; i < cs.Count(); ++i) {
      const RibbonControl& c = *cs.At(i);
      Controllo(c, livello);
      // A menu's controls follow their owner at once, one level deeper. CommandBar() is asked for
      // only after HasCommandBar() has said there is one.
      if (c.HasCommandBar()) Controlli(const_cast<RibbonControl&>(c).CommandBar(), livello + 1);
    }
  }

  void Controllo(const RibbonControl& c, int livello) {
    id.push_back(c.Id());
    const bool i16 = !ribbon_.Icon(c.Id(), 16).isNull();
    const bool i32 = !ribbon_.Icon(c.Id(), 32).isNull();
    std::ostringstream o;
    o << "CTRL " << livello << ' ' << NomeTipo(c.Type()) << ' ' << c.Id() << ' '
      << (i16 && i32 ? "16+32"
          : i16      ? "16"
          : i32      ? "32"
                     : "-")
      << ' ' << (c.BeginGroup() ? 1 : 0) << ' ' << Citato(c.Caption()) << ' ' << Citato(c.ToolTip())
      << ' ' << Citato(c.Description());
    // From here on a property is written only when set. Whole lines are compared, so the order of
    // these additions is fixed by the expected file.
    if (c.Width() > 0) o << " width=" << c.Width();
    if (c.ListWidth() > 0) o << " listwidth=" << c.ListWidth();
    if (c.Height() > 0) o << " height=" << c.Height();
    if (c.Type() == kRibbonComboBox && c.Editable()) o << " editable";
    if (c.SpinButtons()) o << " spin";
    if (!c.Text().empty()) o << " text=" << Citato(c.Text());
    if (c.GalleryItems()) {
      o << " items=" << c.GalleryItems()->Count() << " itemsize=" << c.GalleryItems()->ItemWidth()
        << 'x' << c.GalleryItems()->ItemHeight();
    }
    if (!c.Visible()) o << " hidden";
    if (!c.Enabled()) o << " disabled";
    righe.push_back(o.str());
  }

  // The system button and its menu, the tabs with their groups, the options drop-down 308 of
  // the tab row and the quick-access bar.
  void Tutto(Ribbon& r) {
    righe.push_back("SYSTEM " + Citato(r.SystemButton().Caption()));
    Controlli(r.SystemButton().CommandBar(), 1);
    for (int t = 0; t < r.TabCount(); ++t) {
      // Found again by id, as other parts reach them.
      RibbonTab* tab = r.FindTab(r.Tab(t)->Id());
      // When the search by id gives null or another tab, the walk goes on with the tab at position
      // t, so each position is still visited once.
      if (tab != r.Tab(t)) tab = r.Tab(t);
      righe.push_back("TAB " + std::to_string(t + 1) + " " + std::to_string(tab->Id()) + " " +
                      Citato(tab->Caption()));
      for (int g = 0; g < tab->GroupCount(); ++g) {
        RibbonGroup* gr = tab->Group(g);
        EXPECT_EQ(tab->FindGroup(gr->Id()) != nullptr, true);
        // Centring wins when a group has both flags.
        const char* disp = gr->ControlsCentering()  ? "centred"
                           : gr->ControlsGrouping() ? "grouped"
                                                    : "-";
        righe.push_back("GROUP " + std::to_string(gr->Id()) + " " + Citato(gr->Caption()) + " " +
                        disp);
        if (gr->OptionButtonVisible()) {
          righe.push_back("OPTION " + Citato(gr->OptionButton().ToolTip()) + " " +
                          Citato(gr->OptionButton().Description()));
        }
        Controlli(gr->Controls(), 1);
      }
    }
    righe.push_back("TABROW");
    // The tab row has no list of its own in the ribbon's interface: its controls are found by id.
    if (RibbonControl* opzioni = r.FindControl(kRibbonPopup, 308)) {
      // The drop-down is written by hand at level 1, so its menu starts at level 2, as Controlli
      // would have numbered it.
      Controllo(*opzioni, 1);
      Controlli(opzioni->CommandBar(), 2);
    }
    righe.push_back("QUICK");
    Controlli(r.QuickAccess(), 1);
  }

 private:
  const Ribbon& ribbon_;
};

// A file that cannot be opened gives an empty list, and the comparison then reports the built
// lines as unexpected.
inline std::vector<std::string> LeggiAttesa(const std::filesystem::path& file) {
  std::vector<std::string> righe;
  std::ifstream in(file);
  std::string s;
  while (std::getline(in, s)) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
    const auto inizio = s.find_first_not_of(" \t");
    if (inizio == std::string::npos) continue;
    s = s.substr(inizio);
    if (s[0] == '#') continue;
    righe.push_back(s);
  }
  return righe;
}

// Line by line, the first twenty differences told.
inline void ConfrontaRighe(const std::vector<std::string>& attese,
                           const std::vector<std::string>& costruite) {
  const size_t n = std::max(attese.size(), costruite.size());
  int differenze = 0;
  for (size_t i = 0; i < n && differenze < 20; ++i) {
    const std::string a = i < attese.size() ? attese[i] : "<none>";
    const std::string b = i < costruite.size() ? costruite[i] : "<none>";
    if (a != b) {
      ++differenze;
      // The number counts kept lines; comments and blank lines of the file are not in it.
      ADD_FAILURE() << "line " << i + 1 << "\n  expected: " << a << "\n  built:    " << b;
    }
  }
  // Still tells of unequal lengths when the limit of twenty has cut the list short.
  EXPECT_EQ(attese.size(), costruite.size());
}

}  // namespace vardo::prova
