/*
 * Turns the text cells of a pile type row into the typed record, and method numbers into list
 * texts and back. The method is recognised by comparing the cell with the texts built from the
 * current language table, so a text made under another language may fall back to method 0. The
 * moment is checked before the record is filled, so a refused row yields no partial record.
 */
#include "works/tipi_palo.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {

std::string TestoMetodoPalo(int metodo) {
  switch (metodo) {
    case 0:
      return TestoLingua(839, "");
    case 1:
      return TestoLingua(840, "") + " Broms (1964)";
    case 2:
      return TestoLingua(840, "") + " T. Ito & T. Matsui (1975)";
    default:
      return {};
  }
}

int16_t MetodoPaloDaTesto(const std::string& testo) {
  // Methods 1 and 2 are looked at first: with empty language texts the item of method 0 is empty
  // too.
  if (testo == TestoMetodoPalo(1)) return 1;
  if (testo == TestoMetodoPalo(2)) return 2;
  return 0;
}

std::optional<RecordTipoPalo> TipoPaloDaRiga(const RigaTipoPalo& riga) {
  // Rounding comes before the range check: 2147483647.4 becomes 2147483647 and passes,
  // 2147483647.6 becomes 2147483648 and is refused. The finite test is needed because a NaN would
  // pass both comparisons and reach the integer cast.
  const double momento = ArrotondaPari(ValoreNumerico(riga.Momento), 0);
  if (!std::isfinite(momento) || momento < std::numeric_limits<int32_t>::min() ||
      momento > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  auto numero = [](const std::string& s) { return static_cast<float>(ValoreNumerico(s)); };
  RecordTipoPalo t;
  t.DescrizionePalo = riga.Descrizione;
  t.LunghezzaPalo = numero(riga.Lunghezza);
  t.DiametroPalo = numero(riga.Diametro);
  t.InterassePali = numero(riga.Interasse);
  t.InclinazionePalo = numero(riga.Inclinazione);
  t.ResistenzaTaglioPalo = numero(riga.ResistenzaTaglio);
  t.MetodoPalo = MetodoPaloDaTesto(riga.Metodo);
  // Broms and Ito & Matsui take the pile as vertical below its head.
  if (t.MetodoPalo != 0) t.InclinazionePalo = 0;
  t.MomentoRotturaPalo = static_cast<int32_t>(momento);
  return t;
}

float FattoreSicurezzaPaliDaTesto(const std::string& testo) {
  const float f = static_cast<float>(ValoreNumerico(testo));
  // A NaN fails the comparison too and gives 1; "1.3" stays 1.3 and "-2" becomes 1.
  return f > 0 ? f : 1.0f;
}

}  // namespace vardo
