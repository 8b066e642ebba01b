/*
 * Holds the two field kinds whose size depends on their content: texts as a length and
 * Windows-1252 bytes, and variants as a type tag and a value whose width the tag decides, so
 * writer and reader have to change together.
 */
#include "model/file_binario.h"

namespace vardo {

void ScrittoreBinario::Testo(const std::string& utf8) {
  std::string b = ACp1252(utf8);
  // The cut follows the conversion, so the length counts file bytes, not UTF-8 bytes; uncut, 65536
  // bytes would be stored as length 0.
  if (b.size() > 0xFFFF) b.resize(0xFFFF);
  const auto n = static_cast<uint16_t>(b.size());
  Raw(&n, 2);
  dati_ += b;
}

std::string LettoreBinario::Testo() {
  uint16_t n = 0;
  Raw(&n, 2);
  if (Fermo()) return {};
  // A length of 10 with 4 bytes left means a cut file: no part of the text is returned and the
  // position goes to the end, as in Raw.
  if (n > Restanti()) {
    finito_ = true;
    pos_ = dati_.size();
    return {};
  }
  std::string_view b = dati_.substr(pos_, n);
  pos_ += n;
  return DaCp1252(b);
}

void ScriviVariante(ScrittoreBinario& s, const Variante& v) {
  s.I16(v.tipo);
  switch (v.tipo) {
    case Variante::Intero16:
    case Variante::Booleano:
      s.I16(static_cast<int16_t>(v.numero));
      break;
    case Variante::Intero32:
      s.I32(static_cast<int32_t>(v.numero));
      break;
    case Variante::Singolo:
      s.F32(static_cast<float>(v.numero));
      break;
    case Variante::Doppio:
    case Variante::Data:
      s.F64(v.numero);
      break;
    case Variante::Testo:
      s.Testo(v.testo);
      break;
    default:
      break;  // empty and null carry nothing
  }
}

void LeggiVariante(LettoreBinario& l, Variante& v) {
  v = Variante{};
  const int16_t tipo = l.I16();
  if (l.Fermo()) return;
  v.tipo = tipo;
  switch (tipo) {
    case Variante::Vuoto:
    case Variante::Nullo:
      break;
    case Variante::Intero16:
    case Variante::Booleano:
      v.numero = l.I16();
      break;
    case Variante::Intero32:
      v.numero = l.I32();
      break;
    case Variante::Singolo:
      v.numero = l.F32();
      break;
    case Variante::Doppio:
    case Variante::Data:
      v.numero = l.F64();
      break;
    case Variante::Testo:
      v.testo = l.Testo();
      break;
    default:
      // The width of an unknown tag's value is not known, so no later field could be found.
      v = Variante{};
      l.SegnaDanneggiato();
      break;
  }
}

}  // namespace vardo
