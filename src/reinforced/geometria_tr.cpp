/*
 * Copies one typology into the engine's state, turning display units into metres and product
 * strengths into tonne-based units. Scalars come first, then the outline, then the top level found
 * from it, and last the layers, whose depths need that top level. Arrays count from 1, and layers
 * are stored in reverse order of the typology's list. Problems are reported to the user as they
 * are found, except that layers without a product are gathered into one closing message.
 */
#include "reinforced/geometria_tr.h"

#include <algorithm>
#include <string>

#include "model/archivio_rinforzi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

// Product data converted on use: millimetres to metres, N/mm² and kN/m to t/m² and t/m.
constexpr float kMillimetri = 1000.0f;
// One N/mm² is 1000 kN/m², hence a factor 1000 times the next one: 200 N/mm² become 20394 t/m².
constexpr float kNmm2InTm2 = 101.97f;
constexpr float kKNmInTm = 0.10197f;

}  // namespace

void ControllaGeometria(const Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u,
                        int16_t t, Flag& errore) {
  errore = kFalso;
  // Returns before the state is touched, so it still holds the data of the preceding preparation.
  if (t < 1 || t > UBound(p.TerreRinforzate)) {
    MostraMessaggio(TestoLingua(kTestoSenzaGeometria, ""), {}, TipoMessaggio::Informazione);
    errore = kVero;
    return;
  }
  const ReinforcedEarthTypology& tip = p.TerreRinforzate[static_cast<std::size_t>(t)];
  const float fl = u.FattoreLunghezze;

  // Slot 0 is a filler; sliding is 1, overturning 2 and bearing 3.
  s.FsRichiestoTR = {0.0f, tip.FsScorrimento, tip.FsRibaltamento, tip.FsCaricoLimite};
  s.KhTR = tip.Kh;
  s.KvTR = tip.Kv;
  s.KhInerzialeTR = tip.Khi;
  s.EffettiInerzialiTR = tip.EffettiInerziali;
  s.ApprofondimentoTR = tip.ProfonditaFondazione * fl;
  s.InclinazioneBaseTR = 0.0f;
  // Converted like every other length, so that the bearing routines work in metres.
  s.LunghezzaFondazioneTR = tip.LunghezzaFondazione * fl;
  // A positive vertical coefficient is dropped when there is no horizontal one: Kh 0 with Kv 0.05
  // gives Kv 0.
  if (s.KhTR == 0.0f && s.KvTR > 0.0f) s.KvTR = 0.0f;

  const long n = std::max<long>(UBound(tip.Vertici), 0);
  if (n == 0) {
    MostraMessaggio(TestoLingua(kTestoSenzaGeometria, ""), {}, TipoMessaggio::Informazione);
    errore = kVero;
  }

  Redim(s.ProfiloTR, n);
  for (long i = 1; i <= n; ++i) {
    const VertexTR& v = tip.Vertici[static_cast<std::size_t>(i)];
    s.ProfiloTR[static_cast<std::size_t>(i)] = {v.X * fl, v.Y * fl};
  }

  // Taken from the state, not from the typology, so the backfill slope must already be set when
  // this function is called.
  s.BetaTerrapienoTR = s.InclinazioneTerrapienoTR;

  // The top of the wall is the rightmost outline point before the last one (the first of equal
  // x). It starts at 0 so that an outline too short to have one does not keep the previous
  // typology's top.
  s.QuotaSommitaTR = 0.0f;
  // Starts below any realistic x. For (0,0), (1,6), (1,5), (8,6) the last point is left out and
  // the strict comparison keeps the first x of 1, so the top is 6.
  float xMassimo = -1000000.0f;
  for (long i = 1; i <= n - 1; ++i) {
    const PointTR& q = s.ProfiloTR[static_cast<std::size_t>(i)];
    if (q.X > xMassimo) {
      xMassimo = q.X;
      s.QuotaSommitaTR = q.Y;
    }
  }
  if (s.QuotaSommitaTR == 0.0f)
    MostraMessaggio(TestoLingua(kTestoErroreGeometria, "Errore in geometria."), {},
                    TipoMessaggio::Informazione);

  const long m = std::max<long>(UBound(tip.Rinforzi), 0);
  Redim(s.ProfonditaRinforziTR, m);
  Redim(s.PosizioneRinforziTR, m);
  Redim(s.InterasseRinforziTR, m);
  Redim(s.LarghezzaRinforziTR, m);
  Redim(s.LunghezzaRinforziTR, m);
  Redim(s.SpessoreRinforziTR, m);
  Redim(s.TipoRinforziTR, m);
  Redim(s.ResistenzaRinforziTR, m);

  std::string senzaProdotto;
  // Walks the list backwards while k counts up: with 5 layers, layer 5 goes to slot 1 and layer 1
  // to slot 5.
  for (long j = m; j >= 1; --j) {
    const std::size_t k = static_cast<std::size_t>(m - j + 1);
    const LayerTR& r = tip.Rinforzi[static_cast<std::size_t>(j)];
    // With the top at 6 m, a layer at 4.5 m has a depth of 1.5 m.
    s.ProfonditaRinforziTR[k] = s.QuotaSommitaTR - r.Y * fl;
    s.PosizioneRinforziTR[k] = {r.X * fl, r.Y * fl};
    s.InterasseRinforziTR[k] = r.Interasse * fl;
    // The negated test catches zero, negative and NaN spacings alike; each becomes 1 m.
    if (!(s.InterasseRinforziTR[k] > 0.0f)) s.InterasseRinforziTR[k] = 1.0f;
    s.LunghezzaRinforziTR[k] = r.Lt * fl;

    const int16_t indice = TrovaProdottoRinforzo(p.ArchivioRinforzi, r.Prodotto);
    if (indice < 1) {
      // Each number is put in front because the loop runs downwards: 5 and then 2 reads "2, 5".
      senzaProdotto = std::to_string(j) + (senzaProdotto.empty() ? "" : ", ") + senzaProdotto;
      continue;
    }
    const ReinforcementProduct& prodotto = p.ArchivioRinforzi[static_cast<std::size_t>(indice)];
    s.TipoRinforziTR[k] = prodotto.Tipo;
    // The product type also selects which entry of Resistenza applies. Type 1 uses its diameter as
    // the width, so 12 mm become 0.012 m.
    switch (prodotto.Tipo) {
      case 0:
        s.LarghezzaRinforziTR[k] = prodotto.Larghezza / kMillimetri;
        s.SpessoreRinforziTR[k] = prodotto.Spessore / kMillimetri;
        s.ResistenzaRinforziTR[k] = prodotto.Resistenza[0] * kNmm2InTm2;
        break;
      case 1:
        s.LarghezzaRinforziTR[k] = prodotto.Diametro / kMillimetri;
        s.ResistenzaRinforziTR[k] = prodotto.Resistenza[1] * kNmm2InTm2;
        break;
      case 2:
        // A sheet is taken per metre of wall, whatever the layer's spacing.
        s.LarghezzaRinforziTR[k] = 1.0f;
        s.InterasseRinforziTR[k] = 1.0f;
        s.ResistenzaRinforziTR[k] = prodotto.Resistenza[2] * kKNmInTm;
        break;
      default:
        break;
    }
  }
  if (!senzaProdotto.empty())
    MostraMessaggio(TestoLingua(kTestoStratiSenzaProdotto,
                                "Strati di rinforzo il cui prodotto non è nell'archivio (restano "
                                "senza resistenza):") +
                        " " + senzaProdotto + ".",
                    {}, TipoMessaggio::Avviso);
}

}  // namespace vardo
