/*
 * Supplies the values behind the canvas keys, typed answers and reference lines. Typed answers
 * take one path: NumeroIniziale reads the number, Immesso sorts the answer into blank, unusable or
 * usable, and RotazioneImmessa and ForzaImmessa add their own range. The menu table, the pile list
 * and the reference lines stand apart from that path. Nothing is kept between calls, and the pile
 * and reference lists count from 1, with element 0 as a placeholder.
 */
#include "editor/tastiera_canvas.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "shell/id_comandi.h"

namespace vardo {

std::vector<VoceMenuCanvas> VociMenuRilascio(int16_t codice) {
  switch (codice) {
    case 'B':
    case 'V':
      return {{kComandoRicercaVincolata, true}};
    // kComandoAnalisiARitroso stands here twice, with the flag false and then true, so the command
    // alone does not identify an entry.
    case 'C':
      return {{kComandoOpzioniAnalisi, false},  {kComandoMetodoFellenius, false},
              {kComandoMetodoBishop, false},    {kComandoMetodoJanbu, false},
              {kComandoMetodoBell, false},      {kComandoMetodoSarma, false},
              {kComandoMetodoSpencer, false},   {kComandoMetodoMorgensternPrice, false},
              {kComandoMetodoDEM, false},       {kComandoMetodoZengLiang, false},
              {kComandoAnalisiARitroso, false}, {kComandoAnalisiARitroso, true},
              {kComandoRicercaLibera, true},    {kComandoRicercaVincolata, false},
              {kComandoCalcola, true},          {kComandoCancellaRisultati, false},
              {kComandoRisultati, false},       {kComandoAccelerazioneCritica, true},
              {kComandoSpostamenti, true},      {kComandoFsNelPunto, false},
              {kComandoGraficoConci, true}};
    case 'O':
    case 'W':
      return {{kComandoOpere, true}, {kComandoRelazioneCalcolo, true}};
    case 'P':
      return {{kComandoSpostaVista, true}};
    case 'R':
      return {{kComandoRidisegna, true}, {kComandoRelazioneCalcolo, true}};
    case 'T':
      return {{kComandoTraslaSezione, false},
              {kComandoTraslaFalda, false},
              {kComandoSpecchiaSezione, false}};
    case 'Z':
      return {{kComandoZoomTutto, false},
              {kComandoZoomAvanti, false},
              {kComandoZoomIndietro, false},
              {kComandoZoomDinamico, false},
              {kComandoZoomFinestra, false}};
    default:
      return {};
  }
}

std::optional<double> NumeroIniziale(std::string_view testo, bool virgola) {
  std::size_t i = 0;
  while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
  // The number is rebuilt here with a point as separator, so the conversion never sees the text
  // after it. With virgola set, "-3,5 m" becomes "-3.5"; without it the reading stops at the comma
  // and gives -3.
  std::string numero;
  if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) numero += testo[i++];
  bool cifre = false, punto = false;
  for (; i < testo.size(); ++i) {
    const char c = testo[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      numero += c;
      cifre = true;
    } else if ((c == '.' || (virgola && c == ',')) && !punto) {
      numero += '.';
      punto = true;
    } else {
      break;
    }
  }
  // One digit on either side of the separator is enough, so ".5" and "5." are numbers while "-" or
  // "." alone is not.
  if (!cifre) return std::nullopt;
  // An exponent only when digits follow it, as "1e3"; "2 m" or "3e" stop before the letter.
  if (i + 1 < testo.size() && (testo[i] == 'e' || testo[i] == 'E')) {
    std::size_t j = i + 1;
    std::string esponente = "e";
    if (testo[j] == '+' || testo[j] == '-') esponente += testo[j++];
    // Marks where the exponent digits should start, so that "3e+" adds nothing and stays 3.
    const std::size_t inizio = j;
    while (j < testo.size() && std::isdigit(static_cast<unsigned char>(testo[j])))
      esponente += testo[j++];
    if (j > inizio) numero += esponente;
  }
  const double v = std::strtod(numero.c_str(), nullptr);
  // Digits can still overflow: "1e999" converts to infinity and counts as no number.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

// No answer and a blank answer both return neither value nor error, so callers can tell "nothing
// typed" from "typed but unusable". The limit applies to the magnitude and is itself allowed.
ValoreImmesso Immesso(const std::optional<std::string>& risposta, double limite) {
  ValoreImmesso r;
  if (!risposta) return r;
  const std::string& t = *risposta;
  if (t.find_first_not_of(" \t") == std::string::npos) return r;
  const std::optional<double> v = NumeroIniziale(t, false);
  if (!v || std::fabs(*v) > limite) {
    r.errore = true;
    return r;
  }
  r.valore = v;
  return r;
}

}  // namespace

ValoreImmesso RotazioneImmessa(const std::optional<std::string>& risposta) {
  ValoreImmesso r = Immesso(risposta, std::numeric_limits<double>::max());
  if (!r.valore) return r;
  // 2.5 becomes 2 and 3.5 becomes 4.
  const double intero = std::nearbyint(*r.valore);  // the default rounding: half to even
  // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768 and
  // is refused.
  if (intero < std::numeric_limits<int16_t>::min() ||
      intero > std::numeric_limits<int16_t>::max()) {
    r.valore.reset();
    r.errore = true;
    return r;
  }
  r.valore = intero;
  return r;
}

// The result stays a double; the limit only ensures that its magnitude is within the range of a
// float.
ValoreImmesso ForzaImmessa(const std::optional<std::string>& risposta) {
  return Immesso(risposta, std::numeric_limits<float>::max());
}

std::string TestoElencoPali(const std::vector<RecordPalo>& pali, char separatore) {
  const long n = UBound(pali);
  std::string t = TestoLingua(110000, "Number of piles: ") + std::to_string(n) + "\n";
  for (long i = 1; i <= n; ++i) {
    const Punto& testa = pali[static_cast<std::size_t>(i)].Testa;
    t += "x(" + std::to_string(i) + ")=" + TestoArrotondatoPari(testa.X, 2, separatore) + "/";
    t += "y(" + std::to_string(i) + ")=" + TestoArrotondatoPari(testa.Y, 0, separatore) + "\n";
  }
  return t;
}

// Index 0 is never compared, so trovato at 0 can mean "no line near". With lines at 10 and 10.4,
// typing 10.2 rewrites the second, because the last match wins; a distance of exactly 0.5 is no
// match and appends a line.
std::size_t ImpostaRiferimento(std::vector<float>& riferimenti, float v) {
  // Without the placeholder the first line would land at index 0, which the search skips.
  if (riferimenti.empty()) riferimenti.push_back(0.0f);
  std::size_t trovato = 0;
  for (std::size_t i = 1; i < riferimenti.size(); ++i)
    if (std::fabs(static_cast<double>(v) - riferimenti[i]) < 0.5) trovato = i;
  if (trovato == 0) {
    riferimenti.push_back(v);
    trovato = riferimenti.size() - 1;
  }
  riferimenti[trovato] = v;
  return trovato;
}

}  // namespace vardo
