// Commands 998, 999 and 1000 on the drawing objects, through the ribbon.
#include <string>

#include <gtest/gtest.h>

#include "comandi_fixture.h"

namespace vardo {
namespace {

// Writes the collection as one string in its own order, counting items from 1 and putting a star
// after an object whose Selected is not zero.
std::string Ordine(const CollezioneOggetti& c) {
  std::string r;
  for (long i = 1; i <= c.Count(); ++i) r += c.Item(i)->Text + (c.Item(i)->Selected ? "*" : "");
  return r;
}

TEST_F(ComandiRibbon, FrontBackAndDeselectReorderTheObjectsAndRedraw) {
  Progetto& p = progetto();
  p = Progetto{};
  for (const char* t : {"1", "2", "3"}) {
    cObj o;
    o.Text = t;
    o.Selected = (t == std::string("2") || t == std::string("3")) ? -1 : 0;
    p.CollezioneOggetti.Add(o);
  }
  int ridisegni = 0;
  ed_->RidisegnoComando = [&] { ++ridisegni; };
  ed_->ModoComando = kModoPan;
  Esegui(kComandoPortaInPrimoPiano);
  // From 1, 2*, 3* only 2 moves to the end, though 3 is selected too. The next command takes 3, by
  // then the first selected object, to the start and leaves 2 where it is.
  EXPECT_EQ(Ordine(p.CollezioneOggetti), "13*2*");
  Esegui(kComandoPortaSulloSfondo);
  EXPECT_EQ(Ordine(p.CollezioneOggetti), "3*12*");
  EXPECT_EQ(ridisegni, 2);
  EXPECT_EQ(ed_->ModoComando, kModoPan);
  Esegui(kComandoSelezione);
  EXPECT_EQ(Ordine(p.CollezioneOggetti), "312");
  EXPECT_EQ(ridisegni, 3);
}

}  // namespace
}  // namespace vardo
