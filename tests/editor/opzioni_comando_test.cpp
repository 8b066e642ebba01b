/*
 * Opens the options dialog from its ribbon command and checks that OK carries the chosen colours
 * into the preferences and the editor, while Cancel leaves the editor's canvas colour alone. The
 * fixture redirects XDG_CONFIG_HOME to a temporary folder before the base SetUp runs and puts it
 * back after the base TearDown. Each dialog is driven by a callback that sets colours and clicks a
 * button.
 */
#include <cstdlib>

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/finestra_modale.h"
#include "comandi_fixture.h"
#include "prefs/frm_options.h"
#include "prefs/frm_userpref.h"

namespace vardo {
namespace {

// Keeps the preference file the dialog writes out of the user's folder.
class OptionsCommand : public ComandiRibbon {
 protected:
  void SetUp() override {
    const char* prima = std::getenv("XDG_CONFIG_HOME");
    xdgPrima_ = prima ? prima : "";
    setenv("XDG_CONFIG_HOME", dir_.path().toStdString().c_str(), 1);
    ComandiRibbon::SetUp();
  }
  void TearDown() override {
    ComandiRibbon::TearDown();
    // An unset and an empty variable are both remembered as "", so both end up unset here.
    if (xdgPrima_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", xdgPrima_.c_str(), 1);
  }
  QTemporaryDir dir_;
  std::string xdgPrima_;
};

TEST_F(OptionsCommand, OkRecoloursTheCanvasAndCancelLeavesIt) {
  EXPECT_FALSE(tabellaComandi().NonDisponibile(kComandoOpzioni));
  progetto().AiutiDisegno.TolleranzaCursore = 1;
  progetto().AiutiDisegno.PassoGrigliaX = 1;
  bool aperta = ChiudiFinestraModale<FRM_Options>([this] { Esegui(kComandoOpzioni); },
                                                  [](FRM_Options& d) {
                                                    d.UserPref1->backcolor(0x00FFFF00);
                                                    d.UserPref1->LinecolorPrimary(0x000000FF);
                                                    d.cmdOK->click();
                                                  });
  EXPECT_TRUE(aperta);
  EXPECT_EQ(preferenze().Generali.ColoreSfondo, 0x00FFFF00);
  EXPECT_EQ(ed_->ColoreSfondoCanvas, 0x00FFFF00);
  // The control's LinecolorPrimary is stored under ColoreLineeSecondario; the crossed names are
  // what this check pins.
  EXPECT_EQ(preferenze().Generali.ColoreLineeSecondario, 0x000000FF);

  aperta = ChiudiFinestraModale<FRM_Options>([this] { Esegui(kComandoOpzioni); },
                                             [](FRM_Options& d) {
                                               d.UserPref1->backcolor(0x00000000);
                                               d.cmdCancel->click();
                                             });
  EXPECT_TRUE(aperta);
  EXPECT_EQ(ed_->ColoreSfondoCanvas, 0x00FFFF00);
}

}  // namespace
}  // namespace vardo
