#pragma once
// The exchange readers' test set-up: the display units in metres and tonnes, a fresh project,
// and files written into a folder of the test's own.
#include <fstream>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/progetto.h"
#include "model/unita.h"

namespace vardo::test {

inline UnitaVisualizzazione MetriTonnellate() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = u.FattorePesi = u.FattorePressioni = u.FattoreForze = 1.0f;
  return u;
}

class FileScambio : public ::testing::Test {
 protected:
  std::string Scrivi(const std::string& nome, const std::string& testo) {
    const std::string percorso = dir_.path().toStdString() + "/" + nome;
    std::ofstream(percorso, std::ios::binary) << testo;
    return percorso;
  }
  static Progetto Nuovo() {
    Progetto p;
    AzzeraProgetto(p);
    return p;
  }
  QTemporaryDir dir_;
};

}  // namespace vardo::test
