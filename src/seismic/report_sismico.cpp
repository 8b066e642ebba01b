/*
 * Loads a text report of "key: value" lines into a seismic site record. Each line is decoded,
 * split at its first colon and trimmed, and the lower-cased key picks the field that takes the
 * value. The scan has two phases, switched by `stati`: general keys up to "coefficiente cu", then
 * limit-state keys that fill slots 1 to 4, after which general keys count again. Lines without a
 * colon and unknown keys are skipped.
 */
#include "seismic/report_sismico.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/codifica.h"
#include "model/numeri.h"
#include "model/record_sottosistemi.h"
#include "seismic/coefficienti_sismici.h"

namespace vardo {
namespace {

// Trims blanks only, so the caller turns tabs into blanks first. Text made of blanks alone gives
// an empty string.
std::string Rifilato(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Lower case of UTF-8 text decoded from Windows-1252: ASCII and the Latin-1 capitals, so
// "STABILITÀ" meets "stabilità".
std::string Minuscolo(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      r += static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < s.size()) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      // U+00C0..U+00DE except the multiplication sign U+00D7.
      r += static_cast<char>(c);
      // The small letter lies 0x20 above its capital in the second byte: "À" is C3 80 and becomes
      // C3 A0, "à".
      r += static_cast<char>(d >= 0x80 && d <= 0x9E && d != 0x97 ? d + 0x20 : d);
      ++i;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

// Up to 10 years gives 1, from 50 gives 2, from 100 gives 3; in between, as with 30, the present
// type stays. The test for 100 must come before the one for 50, which would also catch it.
int16_t TipoCostruzioneDaVita(double vn, int16_t attuale) {
  if (vn <= 10.0) return 1;
  if (vn >= 100.0) return 3;
  if (vn >= 50.0) return 2;
  return attuale;
}

}  // namespace

bool ImportaReportSismico(const std::string& percorso, RecordParametriSismiciSito& sito,
                          std::string& errore) {
  errore.clear();
  std::ifstream file(percorso, std::ios::binary);
  if (!file) {
    errore = std::strerror(errno);
    return false;
  }
  // Starting from the present values, a key the report lacks leaves its field unchanged.
  RecordParametriSismiciSito r = sito;
  bool stati = false;
  int i = 1;
  std::string byteRiga;
  while (std::getline(file, byteRiga)) {
    // The file is opened as binary, so a CRLF line ending leaves its '\r' here.
    if (!byteRiga.empty() && byteRiga.back() == '\r') byteRiga.pop_back();
    std::string riga = DaCp1252(byteRiga);
    for (char& c : riga)
      if (c == '\t') c = ' ';
    const auto duePunti = riga.find(':');
    if (duePunti == std::string::npos) continue;
    // A second colon ends the value: "altezza: 5: m" gives "5".
    const auto secondo = riga.find(':', duePunti + 1);
    const std::string chiave = Minuscolo(Rifilato(riga.substr(0, duePunti)));
    const std::string valore = Rifilato(riga.substr(
        duePunti + 1, secondo == std::string::npos ? std::string::npos : secondo - duePunti - 1));
    const double numero = ValoreNumerico(valore);

    // Inside the blocks the `continue` below hides the general keys, so a line such as "altezza"
    // is ignored there.
    if (stati) {
      RecordStatoLimite& sl = r.StatiLimite[i];
      if (chiave == "tr") {
        sl.StatiLimiteTR = numero;
      } else if (chiave == "ag") {
        sl.StatiLimiteAg = numero * kGReport;
      } else if (chiave == "fo") {
        sl.StatiLimiteF0 = numero;
      } else if (chiave == "tc*") {
        sl.StatiLimiteTc = numero;
        // "tc*" closes a block, so it must be the last key of each state: a "tr" after it goes to
        // the next slot. After the fourth one the phase ends, which keeps the index within 1 to 4.
        if (++i > 4) stati = false;
      }
      continue;
    }
    if (chiave == "muro rigido") {
      r.MuroRigido = numero;
    } else if (chiave == "tipo di elaborazione") {
      const std::string tipo = Minuscolo(valore);
      if (tipo == "opere di sostegno" || tipo == "muri di sostegno") {
        r.TipoOperaSismica = 1;
      } else if (tipo == "paratie") {
        r.TipoOperaSismica = 3;
      } else if (tipo == "stabilità dei pendii" || tipo == "stabilità dei pendii e fondazioni") {
        r.TipoOperaSismica = 2;
      } else {
        // An unknown type stops the import; what was read so far is dropped with `r`.
        errore = kErroreLetturaReport;
        return false;
      }
    } else if (chiave == "latitudine") {
      r.LatitudineSito = numero;
    } else if (chiave == "longitudine") {
      r.LongitudineSito = numero;
    } else if (chiave == "classe") {
      // Rounded and clamped before the cast, because converting an out-of-range double to int16_t
      // is undefined: 40000 is stored as 32767.
      r.ClasseUso = static_cast<int16_t>(std::clamp(std::nearbyint(numero), -32768.0, 32767.0));
    } else if (chiave == "vita nominale") {
      r.VitaNominale = numero;
      r.TipoCostruzione = TipoCostruzioneDaVita(numero, r.TipoCostruzione);
    } else if (chiave == "periodo di riferimento") {
      r.VitaRiferimento = numero;
    } else if (chiave == "altezza") {
      r.AltezzaParatia = numero;
    } else if (chiave == "us") {
      r.SpostamentoAmmissibile = numero;
    } else if (chiave == "categoria sottosuolo") {
      r.CategoriaSottosuolo = valore;
    } else if (chiave == "categoria topografica") {
      r.CategoriaTopografica = valore;
    } else if (chiave == "coefficiente cu") {
      stati = true;
      i = 1;
    }
  }
  // The loop ends the same way at the end of the file and on a read error; only bad() tells them
  // apart.
  if (file.bad()) {
    errore = std::strerror(errno);
    return false;
  }
  sito = std::move(r);
  return true;
}

}  // namespace vardo
