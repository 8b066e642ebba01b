#pragma once
// The project a benchmark program analyses, as its command line names it: a project file, the
// built-in example (nothing named), the 2:1 slope with strata and water (--pendio [NX NY]) or the
// same slope with a wall, two anchors and a distributed load (--opere [NX NY]) or in one dry soil
// as the ACADS 1(a) case (--acads [NX NY]), on a 35 × 30 grid or the one given.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "esempio_fredlund.h"
#include "model/progetto.h"
#include "pendio_acads.h"
#include "pendio_due_a_uno.h"
#include "pendio_opere.h"
#if __has_include("model/file_progetto.h")
#include "model/file_progetto.h"
#define VARDO_LEGGE_PROGETTI 1
#endif

namespace vardo {

struct SceltaProgetto {
  enum class Sezione { Esempio, DueAUno, ConOpere, Acads };
  std::string percorso;  // a project file; empty for a built-in section
  Sezione sezione = Sezione::Esempio;
  int colonne = 35, righe = 30;

  bool Predefinito() const { return percorso.empty(); }

  // Takes argv[i], and the grid counts after it, when it names the project; false for any other
  // option, which the program reads itself.
  bool Leggi(int argc, char** argv, int& i) {
    const bool pendio = std::strcmp(argv[i], "--pendio") == 0,
               opere = std::strcmp(argv[i], "--opere") == 0,
               acads = std::strcmp(argv[i], "--acads") == 0;
    if (pendio || opere || acads) {
      sezione = pendio ? Sezione::DueAUno : opere ? Sezione::ConOpere : Sezione::Acads;
      if (i + 2 < argc && std::atoi(argv[i + 1]) > 0 && std::atoi(argv[i + 2]) > 0) {
        colonne = std::atoi(argv[++i]);
        righe = std::atoi(argv[++i]);
      }
      return true;
    }
    if (std::strncmp(argv[i], "--", 2) == 0) return false;
    percorso = argv[i];
    return true;
  }

  // The project chosen; false, after a message, when its file cannot be read.
  bool Costruisci(Progetto& p) const {
    if (!percorso.empty()) {
#ifdef VARDO_LEGGE_PROGETTI
      if (CaricaProgetto(p, percorso)) return true;
      std::fprintf(stderr, "cannot read %s\n", percorso.c_str());
#else
      std::fprintf(stderr,
                   "this build reads no project files; run without a file for the example\n");
#endif
      return false;
    }
    const auto nx = static_cast<int16_t>(colonne), ny = static_cast<int16_t>(righe);
    switch (sezione) {
      case Sezione::DueAUno:
        p = PendioDueAUno(nx, ny);
        break;
      case Sezione::ConOpere:
        p = PendioConOpere(nx, ny);
        break;
      case Sezione::Acads:
        p = PendioAcads(nx, ny);
        break;
      case Sezione::Esempio:
        p = EsempioFredlundKrahn();
        break;
    }
    return true;
  }
};

}  // namespace vardo
