#pragma once
// A project as a reset leaves the general data (no standard, factors 0), and a private undo
// history in a temporary folder so that a test can count the snapshots a confirmation takes.
#include <filesystem>
#include <random>
#include <string>

#include "model/annulla.h"
#include "model/progetto.h"

namespace vardo::test {

inline Progetto ProgettoDatiGeneraliAzzerati() {
  Progetto p;
  RecordModelloSezione& m = p.ModelloSezione;
  m.IndiceNormativa = -1.0f;
  m.TipoSuperficie = kSuperficiCircolari;
  m.NumeroConci = 10;
  m.NumeroRaggi = 10;
  p.UndoAttivo = kVero;
  return p;
}

class StoriaAnnullaTemporanea {
 public:
  StoriaAnnullaTemporanea() : elenco_(cartella_.percorso.string()) {}
  ElencoStatiAnnulla& Elenco() { return elenco_; }
  long Fotografie() {
    elenco_.Refresh();
    return elenco_.ListCount();
  }

 private:
  // Removed after the history has removed its own folder inside it.
  struct Cartella {
    std::filesystem::path percorso = std::filesystem::temp_directory_path() /
                                     ("vardo-datigen-" + std::to_string(std::random_device{}()));
    ~Cartella() {
      std::error_code e;
      std::filesystem::remove_all(percorso, e);
    }
  };
  Cartella cartella_;
  ElencoStatiAnnulla elenco_;
};

}  // namespace vardo::test
