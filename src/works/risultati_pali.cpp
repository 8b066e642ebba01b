/*
 * Builds a table of the force each pile has on each slip surface, one row per pair, surface by
 * surface. The constructor copies what it needs from the project and fills the surfaces only when
 * an analysis has been run and the method in use yields pile forces. Testo then formats single
 * cells from those copies, and TestoCopia joins them into one text. Rows count from 1, and the
 * constructor, SuperficieDellaRiga and Testo must agree on the same row formula.
 */
#include "works/risultati_pali.h"

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

std::string SenzaBlanchi(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

TabellaRisultatiPali::TabellaRisultatiPali(const Progetto& p, char separatore,
                                           const std::string& etichettaForze)
    : tipoSuperficie_(p.ModelloSezione.TipoSuperficie),
      separatore_(separatore),
      etichettaForze_(SenzaBlanchi(etichettaForze)) {
  const auto& placed = p.Opere.PaliSezione;
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  for (std::size_t j = 1; j < placed.size(); ++j) {
    // A pile whose type does not exist keeps its row, with an empty description, so that row
    // numbers match the placed piles.
    const RecordTipoPalo* tipo =
        placed[j].IndiceTipo >= 1 ? Elemento(p.Opere.TipiPalo, placed[j].IndiceTipo) : nullptr;
    pali_.push_back(
        {tipo ? tipo->DescrizionePalo : std::string(), placed[j].Testa.X, placed[j].Testa.Y});
  }
  // The size is tested first because size() - 1 on an empty list would wrap round to a huge
  // unsigned value.
  superfici_.resize(elenco.size() > 1 ? elenco.size() - 1 : 0);
  if (pali_.empty() || p.ModelloSezione.AnalisiEseguita == 0) return;

  bool forzeCalcolate = p.ModelloSezione.MetodoCalcolo == kMetodoZengLiang;
  // The analysis keeps one entry per pile it took (active, with a type that exists), in placing
  // order: entry[j] is that pile's position in the surface's table, 0 for a pile it left out.
  std::vector<std::size_t> voce(placed.size(), 0);
  std::size_t prese = 0;
  for (std::size_t j = 1; j < placed.size(); ++j) {
    const RecordTipoPalo* tipo =
        placed[j].IndiceTipo >= 1 ? Elemento(p.Opere.TipiPalo, placed[j].IndiceTipo) : nullptr;
    // One placed pile of method 1 or 2 is enough, even an inactive one.
    if (tipo && (tipo->MetodoPalo == 1 || tipo->MetodoPalo == 2)) forzeCalcolate = true;
    // Three piles of existing types with the second inactive get positions 1, 0, 2.
    if (placed[j].Attivo != 0 && tipo) voce[j] = ++prese;
  }
  if (!forzeCalcolate) return;
  riempita_ = true;

  float massimo = 0;
  for (std::size_t i = 1; i < elenco.size(); ++i) {
    const RecordSuperficie& s = elenco[i];
    Superficie& d = superfici_[i - 1];
    d.Numero = static_cast<int>(i);
    d.Xc = s.Xc;
    d.Yc = s.Yc;
    d.R = s.R;
    d.Fs = s.Fs;
    d.Voci.assign(pali_.size(), RecordPaloSuperficie{});
    d.HaVoce.assign(pali_.size(), false);
    for (std::size_t j = 1; j < placed.size(); ++j) {
      // A surface with a shorter table leaves the pile without a value, instead of reading past
      // its end.
      if (voce[j] == 0 || voce[j] >= s.Pali.size()) continue;
      d.Voci[j - 1] = s.Pali[voce[j]];
      d.HaVoce[j - 1] = true;
      // The strict comparison keeps the first row among equal forces and leaves rigaMarcata_ alone
      // when no force is above 0. With 3 piles, pile 1 of surface 2 is row 4.
      if (s.Pali[voce[j]].Forza > massimo) {
        massimo = s.Pali[voce[j]].Forza;
        rigaMarcata_ = static_cast<int>((i - 1) * pali_.size() + j);
      }
    }
  }
  const int corrente = p.StatoSuperfici.SuperficieCorrente;
  if (corrente >= 1 && corrente <= NumeroSuperfici())
    rigaSelezionata_ = (corrente - 1) * NumeroPali() + 1;
}

int TabellaRisultatiPali::SuperficieDellaRiga(int riga) const {
  if (riga < 1 || riga >= Righe() || pali_.empty()) return 0;
  // Reverses the row formula: with 3 piles, rows 4 to 6 belong to surface 2.
  return (riga - 1) / NumeroPali() + 1;
}

std::string TabellaRisultatiPali::Testo(int riga, int colonna) const {
  if (!riempita_ || riga < 1 || riga >= Righe() || colonna < 0 || colonna > 3) return {};
  const int p = NumeroPali();
  const Superficie& s = superfici_[(riga - 1) / p];
  const int j = (riga - 1) % p;
  const bool primaRiga = j == 0;
  const char tab = '\t';
  switch (colonna) {
    case 0:
      return primaRiga ? std::to_string(s.Numero) : std::string();
    case 1:
      if (!primaRiga) return {};
      if (tipoSuperficie_ == 1)
        return "xc = " + FormatoNumero(s.Xc, "###0.00#", separatore_) + tab +
               "yc = " + FormatoNumero(s.Yc, "###0.00#", separatore_) + tab +
               "Rc = " + FormatoNumero(s.R, "###0.00#", separatore_) + tab +
               "Fs=" + FormatoNumero(s.Fs, "##0.00##", separatore_);
      if (tipoSuperficie_ == 2)
        return TestoLingua(531, "") + " Nr..." + std::to_string(s.Numero) + " " +
               TestoLingua(413, "") + "=" + FormatoNumero(s.Fs, "0.00", separatore_) + "\r\n";
      return {};
    case 2: {
      const Palo& palo = pali_[j];
      std::string t = palo.Descrizione + tab + "x=" + FormatoNumero(palo.X, "0.00", separatore_) +
                      tab + "Y=" + FormatoNumero(palo.Y, "0.00", separatore_) + tab + "Plim=";
      // A pile the analysis left out has no force.
      if (s.HaVoce[j]) t += FormatoNumero(s.Voci[j].Forza, "#0.0 ", separatore_);
      return t + tab + etichettaForze_;
    }
    default:
      return s.HaVoce[j] && s.Voci[j].Spessore > 0
                 ? FormatoNumero(s.Voci[j].Spessore, "0.00 ", separatore_)
                 : std::string();
  }
}

std::string TabellaRisultatiPali::TestoCopia() const {
  std::string t;
  for (int r = 1; r < Righe(); ++r) {
    t += '\r';
    // The text of column 2 holds tabs of its own, so a filled row spreads over more than four
    // fields when split at tabs.
    for (int c = 0; c <= 3; ++c) t += Testo(r, c) + '\t';
  }
  return t;
}

}  // namespace vardo
