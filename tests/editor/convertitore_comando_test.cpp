/*
 * Runs the unit converter command through the ribbon fixture and, while the converter's modal
 * window is open, types a number and reads the converted one back.
 */
#include <QLineEdit>
#include <gtest/gtest.h>

#include "../support/finestra_modale.h"
#include "comandi_fixture.h"
#include "prefs/frm_converter_unit_user.h"

namespace vardo {
namespace {

TEST_F(ComandiRibbon, ConverterCommandOpensTheConverterModally) {
  EXPECT_FALSE(tabellaComandi().NonDisponibile(kComandoConvertitoreUnita));
  QString risultato;
  // risultato is filled only inside the window callback, so an empty string afterwards means no
  // conversion reached Text2.
  const bool aperta =
      ChiudiFinestraModale<FRM_CONVERTER_UNIT_USER>([this] { Esegui(kComandoConvertitoreUnita); },
                                                    [&risultato](FRM_CONVERTER_UNIT_USER& f) {
                                                      f.Text1->setText("2");
                                                      risultato = f.Text2->text();
                                                    });
  EXPECT_TRUE(aperta);
  EXPECT_FALSE(risultato.isEmpty());
  EXPECT_FALSE(impostazioni_.Leggi("Converter", "Settings", "Path", "").empty());
}

}  // namespace
}  // namespace vardo
