/*
 * Turns piezometer readings into water tables and draws a pipe with its reading ticks. Both jobs
 * take the usable number of readings from LetturePiezometro, so neither indexes past the end of a
 * reading list. FaldeDaPiezometri compares the counts of the whole list before it builds anything,
 * and replaces the project's tables in one move at the end, so a refusal leaves the project as it
 * was.
 */
#include "render/piezometri.h"

#include <algorithm>

#include "model/archivio_impostazioni.h"
#include "model/porta_utente.h"

namespace vardo {

int LetturePiezometro(const RecordPiezometro& r) {
  const int nellaLista = r.Letture.empty() ? 0 : static_cast<int>(r.Letture.size()) - 1;
  // Element 0 of the list is not a reading: a count of 5 with a list of 4 elements gives 3. A
  // negative count gives 0.
  return std::max(0, std::min<int>(r.NumeroLetture, nellaLista));
}

void FaldeDaPiezometri(Progetto& p) {
  const auto& piezometri = p.Piezometri;
  const std::size_t n = piezometri.empty() ? 0 : piezometri.size() - 1;
  const int c = n > 0 ? LetturePiezometro(piezometri[1]) : 0;
  for (std::size_t j = 2; j <= n; ++j) {
    if (LetturePiezometro(piezometri[j]) != c) {
      MostraMessaggio(kTestoLivelliPiezometri, kNomeApplicazione, TipoMessaggio::Informazione);
      return;
    }
  }
  // Without piezometers c is 0: the new list holds just element 0 and the former tables are
  // dropped.
  std::vector<RecordFalda> falde(static_cast<std::size_t>(c) + 1);
  for (std::size_t i = 1; i < falde.size(); ++i) {
    RecordFalda& f = falde[i];
    f.NumeroVertici = static_cast<int16_t>(n);
    f.Vertici.assign(n + 1, RecordVertice{});
    for (std::size_t j = 1; j <= n; ++j) {
      const RecordPiezometro& r = piezometri[j];
      f.Vertici[j].X = static_cast<float>(r.X);
      // Index i exists in each pipe's list because the loop above has matched every count to c.
      f.Vertici[j].Y = static_cast<float>(r.Y - static_cast<double>(r.Letture[i].Abbassamento));
    }
  }
  p.Falde = std::move(falde);
  // A shorter list must not leave the active index pointing past it.
  p.FaldaAttiva = static_cast<int16_t>(std::clamp<int>(p.FaldaAttiva, 0, c));
}

void DisegnaPiezometro(SuperficieDisegno& s, const RecordPiezometro& r, float scala) {
  const double k = scala;
  const double x = r.X / k;
  const double y = r.Y / k;
  const double w = r.Diametro / k;
  const double h = r.Lunghezza / k;
  s.Line(x, y, x + w, y - h, std::nullopt, ModoLinea::Riquadro);
  const int letture = LetturePiezometro(r);
  for (int i = 1; i <= letture; ++i) {
    const double yk = y - r.Letture[static_cast<std::size_t>(i)].Abbassamento / k;
    s.Line(x, yk, x + w, yk);
  }
}

void DisegnaPiezometroSezione(ContestoDisegno& c, const RecordPiezometro& r) {
  DisegnaPiezometro(c.superficie, r, c.t.scala);
}

}  // namespace vardo
