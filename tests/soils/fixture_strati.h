/*
 * Builds the section from formulas in the layer number k, so a value read back identifies its
 * layer. The field texts are filled alongside the numbers and must agree with them; changing a
 * formula means checking both.
 */
#pragma once
// A small section of three soil layers, each with its own colour, pore-pressure data, rock
// fields and DEM data, so that a test sees which layer a record came from.
#include <string>

#include "model/progetto.h"

namespace vardo::test {

inline Progetto ProgettoTreStrati() {
  Progetto p;
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 1;
  p.UnitaPressioni = 8;
  p.UnitaForze = 16;
  p.ModelloSezione.SceltaAngoloAttrito = 1;
  // Layers count from 1, so four slots hold three layers and slot 0 stays unused. The section
  // lines below count from 0.
  p.StratiTerreno.resize(4);
  p.TestiStrati.resize(4);
  p.ModelloSezione.LineeSezione.resize(3);
  p.ModelloSezione.PoligoniStrati.resize(4);
  p.ParametriDEMStrati.resize(4);
  const char* descrizioni[] = {"", "Sabbia", "Limo", "Argilla"};
  const int colori[] = {0, 0x0080FF, 0x00C000, 0xC08040};
  for (int k = 1; k <= 3; ++k) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    RecordTestiStrato& t = p.TestiStrati[static_cast<std::size_t>(k)];
    // For k = 2: unit weight 1900, saturated 2100, peak angle 26, residual 22.
    s.PesoUnita = 1800.0f + 50.0f * static_cast<float>(k);
    s.PesoSaturo = s.PesoUnita + 200.0f;
    s.Coesione = 0.1f * static_cast<float>(k - 1);
    s.AngoloPicco = 34.0f - 4.0f * static_cast<float>(k);
    s.AngoloResiduo = s.AngoloPicco - 4.0f;
    s.AngoloAttrito = s.AngoloPicco;
    s.CoesioneNonDrenata = 0.2f * static_cast<float>(k);
    // The middle layer is the inactive one, with active neighbours on both sides.
    s.Attivo = k == 2 ? kFalso : kVero;
    s.Colore = colori[k];
    s.Descrizione = descrizioni[k];
    s.DatiAggiuntivi = "1|2|3|4|5|" + std::to_string(k) + "|0";
    s.RocciaA = static_cast<float>(k);
    s.Spessore = 0.0f;
    t.Testi[0] = std::to_string(static_cast<int>(s.PesoUnita));
    t.Testi[1] = std::to_string(static_cast<int>(s.PesoSaturo));
    // Written out because std::to_string would turn 0.1f into "0.100000".
    t.Testi[2] = k == 1 ? "0" : (k == 2 ? "0.1" : "0.2");
    t.Testi[3] = k == 1 ? "0.2" : (k == 2 ? "0.4" : "0.6");
    t.Testi[4] = std::to_string(static_cast<int>(s.AngoloPicco));
    t.Testi[5] = std::to_string(static_cast<int>(s.AngoloResiduo));
    t.Testi[6] = t.Testi[4];
    t.Testi[9] = "nota " + std::to_string(k);
    RecordParametriDEM& d = p.ParametriDEMStrati[static_cast<std::size_t>(k)];
    d.Coesione = {0.0f, 10.0f * static_cast<float>(k)};
    d.Attrito = {0.0f, 20.0f + static_cast<float>(k)};
  }
  for (int k = 0; k <= 2; ++k) {
    RecordLineaSezione& l = p.ModelloSezione.LineeSezione[static_cast<std::size_t>(k)];
    // Vertices count from 1 as well: three slots, two points.
    l.Vertici.resize(3);
    l.NumeroVertici = 2;
    l.Vertici[1].X = 0.0f;
    l.Vertici[1].Y = 20.0f - 5.0f * static_cast<float>(k);
    l.Vertici[2].X = 40.0f;
    l.Vertici[2].Y = 10.0f - 5.0f * static_cast<float>(k);
  }
  return p;
}

}  // namespace vardo::test
