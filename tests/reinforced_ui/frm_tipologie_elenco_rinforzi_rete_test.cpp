/*
 * Takes the mesh products window through one full round: with an empty archive it proposes rows,
 * Delete removes the selected ones, and OK writes the rest to the project from slot 1 on and
 * closes the window. It is then opened again on that project to see that ids follow their
 * products. The window deletes itself later, so the posted deletion is sent by hand after each OK.
 */
#include "reinforced/frm_tipologie_elenco_rinforzi_rete.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

TEST(MeshProductsWindow, OpeningOkAndDelete) {
  QTemporaryDir dir;
  RisponditoreTest porta;
  Progetto p;
  // Slot 0 alone means no products.
  p.ArchivioRinforzi.resize(1);
  QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE> f = new FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE(
      p, dir.path().toStdString(), dir.path().toStdString(), "archive");
  f->Form_Load();
  f->show();
  ASSERT_EQ(porta.messaggi.size(), 1u);  // "Archives not found"
  EXPECT_EQ(f->FG2->TextMatrix(6, 1), "DOVEK VELDRA 8X3");
  EXPECT_FALSE(f->PushButtonApply->isEnabled());  // no address set
  for (const char* nome : {"ImmagineMaglia", "ImmagineParamento"}) {
    auto* immagine = f->findChild<QLabel*>(nome);
    ASSERT_NE(immagine, nullptr) << nome;
    EXPECT_FALSE(immagine->pixmap().isNull()) << nome;
  }
  SalvaScreenshot(*f, "mesh-products");
  f->FG2->SetRow(2);
  // Two whole rows, 2 and 3. The rows below move up by two: the old row 4 becomes row 2, the last
  // proposal goes from row 6 to row 4, and row 5 is left blank.
  f->FG2->SetSelection(2, 1, 3, 7);
  f->FG2_KeyDown(Qt::Key_Delete);
  EXPECT_EQ(f->FG2->TextMatrix(2, 1), "DOVEK VELDRA 6X3");
  EXPECT_EQ(f->FG2->TextMatrix(5, 1), "");
  f->FG2->SetTextMatrix(1, 4, "0,56");
  f->Cmdok_Click();
  // Slot 0 and the four rows left; blank rows give no product.
  ASSERT_EQ(p.ArchivioRinforzi.size(), 5u);
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[1].Altezza, 0.56f);
  EXPECT_EQ(p.ArchivioRinforzi[4].Descrizione, "DOVEK VELDRA 8X3");
  EXPECT_EQ(p.ProgettoModificato, kVero);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());

  // Reopened: an edited row keeps its product's id, and a Delete keeps the others' ids.
  p.ArchivioRinforzi[2].Id = 20;
  // The first window is already gone, so the pointer can take the new one.
  f = new FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE(p, dir.path().toStdString(), dir.path().toStdString(),
                                             "archive");
  f->Form_Load();
  f->FG2->SetTextMatrix(2, 1, "Renamed");
  f->FG2->SetRow(1);
  f->FG2->SetSelection(1, 1, 1, 7);
  f->FG2_KeyDown(Qt::Key_Delete);
  f->Cmdok_Click();
  ASSERT_GE(p.ArchivioRinforzi.size(), 2u);
  EXPECT_EQ(p.ArchivioRinforzi[1].Descrizione, "Renamed");
  // The renamed row moved from 2 to 1 and brought its id 20 along; an id taken from the row's
  // position would be 1.
  EXPECT_EQ(p.ArchivioRinforzi[1].Id, 20);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vardo
