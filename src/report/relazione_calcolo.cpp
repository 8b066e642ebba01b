#include "report/relazione_calcolo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/array_util.h"
#include "model/lingua.h"

namespace vardo {

std::filesystem::path PercorsoTeoriaRelazione(const std::filesystem::path& cartellaDati, bool roccia,
                                              const std::string& lingua, const std::string& estensione) {
  // The code becomes part of a path: only letters may reach it.
  if (!lingua.empty() && !CodiceLinguaValido(lingua)) return {};
  std::string codice = lingua;
  std::transform(codice.begin(), codice.end(), codice.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::filesystem::path cartella = cartellaDati / "Report";
  if (roccia) cartella /= "Rock";
  return cartella / ("Vardo_" + codice + estensione);
}

void AppendReportText(ControlloTesto& testo, const std::string& s, bool grassetto, int allineamento) {
  testo.CursoreAllaFine();
  testo.ImpostaGrassetto(grassetto);
  testo.ImpostaAllineamento(static_cast<AllineamentoParagrafo>(allineamento));
  testo.InserisciTesto(s);
}

int MetaMargine(int margine) {
  // Whole halves go to the even neighbour, as the default rounding of a double does.
  return static_cast<int>(std::nearbyint(margine / 2.0));
}

void SetReportHeaderFooter(ControlloTesto& testo, const std::string& intestazione,
                           const std::string& piede) {
  const MarginiPagina m = testo.Margini();
  testo.AbilitaIntestazioni(5);
  testo.SelezionaParte(ParteDocumento::Intestazione);
  testo.ImpostaDistanzaParte(ParteDocumento::Intestazione, MetaMargine(m.superiore));
  testo.ImpostaAllineamento(AllineamentoParagrafo::Sinistra);
  testo.ImpostaDimensione(8);
  std::string riga;
  for (std::size_t i = 0; i < intestazione.size();) {
    if (intestazione.compare(i, 4, "<BR>") == 0) {
      riga += ' ';
      i += 4;
    } else {
      riga += intestazione[i++];
    }
  }
  testo.InserisciTesto(riga);
  testo.ImpostaCornice(kCorniceSotto, 1);

  testo.SelezionaParte(ParteDocumento::Corpo);
  testo.SelezionaParte(ParteDocumento::PiePagina);
  testo.ImpostaAllineamento(AllineamentoParagrafo::Destra);
  testo.ImpostaDimensione(6);
  testo.InserisciTesto(piede);
  testo.ImpostaCornice(kCorniceSopra, 1);
  if (testo.InserisciCampo("Pag")) testo.ImpostaTipoCampo(TipoCampo::NumeroPagina);
  testo.ImpostaDistanzaParte(ParteDocumento::PiePagina, MetaMargine(m.inferiore));
  testo.SelezionaParte(ParteDocumento::Corpo);
  testo.ImpostaDimensione(9);
}

void SelectTheorySectionsAuto(Progetto& p) {
  for (RecordCapitoloTeoria& c : p.CapitoliTeoria) c.Incluso = 0;
  auto scegli = [&p](std::size_t i) {
    if (i < p.CapitoliTeoria.size()) p.CapitoliTeoria[i].Incluso = kVero;
  };
  std::size_t metodo = 0;
  switch (p.ModelloSezione.MetodoCalcolo) {
    case 1: metodo = 1; break;
    case 2: metodo = 2; break;
    case 3: metodo = 3; break;
    case 4: metodo = 4; break;
    case 6: metodo = 5; break;
    case 7: metodo = 6; break;
    case 8: metodo = 7; break;
    case 9: metodo = 8; break;
    default: metodo = 0; break;
  }
  scegli(metodo);
  if (p.ModelloSezione.CoefficienteSismicoKh > 0 || p.ModelloSezione.CoefficienteSismicoKv > 0) scegli(10);
  if (UBound(p.OpereTerraRinforzata) >= 1 || UBound(p.ElementiRinforzo) >= 1) scegli(11);
  if (UBound(p.Opere.PaliSezione) >= 1) scegli(9);
}

}  // namespace vardo
