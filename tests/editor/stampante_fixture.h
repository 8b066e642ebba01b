/*
 * Gives print code a catalogue with a single printer that is also the default; any other name gets
 * an empty optional, so a caller's unknown-printer branch can be reached too.
 */
#pragma once
// One installed printer, "Ufficio", A4 at 300 dpi, portrait or landscape by default.
#include <optional>
#include <string>
#include <vector>

#include "print/stampante_corrente.h"

namespace vardo {

class UnaStampante : public CatalogoStampanti {
 public:
  explicit UnaStampante(bool orizzontale) : orizzontale_(orizzontale) {}
  std::vector<std::string> Nomi() const override { return {"Ufficio"}; }
  std::string Predefinita() const override { return "Ufficio"; }
  std::optional<DatiStampante> Dati(const std::string& nome) const override {
    if (nome != "Ufficio") return std::nullopt;
    DatiStampante d;
    d.nome = nome;
    d.formati = {9};
    d.risoluzioni = {300};
    d.risoluzionePredefinita = 300;
    // The one property a test can vary, fixed at construction.
    d.orizzontalePredefinito = orizzontale_;
    return d;
  }

 private:
  bool orizzontale_;
};

}  // namespace vardo
