/*
 * Turns the alternating keyword and value items of a test file into one test record.
 * LeggiProvaPenetrometrica wraps LeggiProva, which offers each pair first to IntestazioneProva
 * and, if refused there, to ProvaInLettura; Costruisci then joins the two into the finished
 * record. Order matters for the layers: the count must come first, a thickness record opens the
 * next layer, and texture, description and colour go to the layer opened last. Pairs the test
 * cannot take are listed with their line, while pairs with an unknown keyword are passed over
 * without a trace.
 */
#include "exchange/prova_penetrometrica.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "exchange/lettura_scambio.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// Red sits in the lowest byte, then green, then blue: (200, 253, 2) gives 200 + 64768 + 131072 =
// 196040.
int32_t ColoreRGB(int r, int g, int b) { return r + g * 256 + b * 65536; }

bool FileEsistente(const std::string& percorso) {
  std::error_code ec;
  // The error_code overload makes a failed lookup count as "no such file" instead of throwing.
  return !percorso.empty() && std::filesystem::is_regular_file(percorso, ec);
}

bool ColoreScambio(std::string_view testo, double& c) { return NumeroScambio(testo, c); }

}  // namespace

bool StratiContenibili(double dichiarati, std::size_t byteRestanti, std::string& errore) {
  // The added 1 stands for the last separator, which the end of the file may replace. With 4599
  // bytes left, 4600 / 23 allows 200 strata; with 1000 bytes the quotient is 43 and the floor of
  // 100 applies.
  const double posto = static_cast<double>(
      std::max<std::size_t>((byteRestanti + 1) / kMinimoByteStrato, kStratiSempreAmmessi));
  // Written as a negated "greater than", so a count that is not a number passes here too.
  if (!(dichiarati > posto)) return true;
  std::string t =
      TestoLingua(103001,
                  "The file declares %1 strata for a test where the rest of the file can "
                  "describe at most %2: it is damaged, nothing was imported.");
  if (const std::size_t i = t.find("%1"); i != std::string::npos)
    t.replace(i, 2, std::to_string(static_cast<long>(dichiarati)));
  if (const std::size_t i = t.find("%2"); i != std::string::npos)
    t.replace(i, 2, std::to_string(static_cast<long>(posto)));
  errore = t;
  return false;
}

// Strips spaces and tabs only; other white space stays, and a text of blanks alone gives an empty
// string.
std::string TestoRifilato(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

const RegoleProva& RegoleFileProva() {
  // Both switches are false for this file: readings and the test colour are taken even before the
  // layer count, and a test colour of 0 stays 0.
  static const RegoleProva r{NumeroIniziale, NumeroIniziale, ColoreScambio, false, false};
  return r;
}

bool IntestazioneProva::Record(const std::string& chiave, const std::string& valore,
                               const RegoleProva& regole) {
  if (chiave == "FILE") {
    // The match is exact and in capitals; any other text gives 0.
    Tipo = TestoRifilato(valore) == "STATIC" ? 1 : 0;
  } else if (chiave == "PASSO DELLE LETTURE") {
    Passo = static_cast<float>(regole.Passo(valore));
  } else if (chiave == "SCALA IMPOSTA") {
    Scala = InteroPari16(NumeroIniziale(valore));
  } else if (chiave == "VALORE MAX SCALA IMPOSTA") {
    MassimoScala = InteroPari16(NumeroIniziale(valore));
  } else {
    // False tells the caller to offer the record to the test instead.
    return false;
  }
  return true;
}

ProvaInLettura::Esito ProvaInLettura::Record(const std::string& chiave, const std::string& valore,
                                             const RegoleProva& regole) {
  // The layer the record writes into, or null when none was counted for it.
  // The layers are kept as their records come, so a count line costs nothing of its own.
  auto strato = [&]() -> RecordStrato* {
    // k_ is 0 until the first thickness record and passes strati_ when more layers come than were
    // counted. With a count of 2, the third thickness makes k_ 3, so that record and the texture,
    // description and colour after it are refused until a new count arrives.
    if (k_ < 1 || k_ > strati_) return nullptr;
    if (stratigrafia_.size() <= static_cast<std::size_t>(k_))
      stratigrafia_.resize(static_cast<std::size_t>(k_) + 1);
    return &stratigrafia_[static_cast<std::size_t>(k_)];
  };
  auto esito = [](bool preso) { return preso ? Esito::Presa : Esito::Scartata; };
  if (chiave == "NUMERO DEGLI STRATI") {
    dichiarati_ = true;
    // A negative count becomes 0, which keeps the size computed from it in Costruisci at 1 or
    // more.
    strati_ = std::max<long>(InteroPari16(NumeroIniziale(valore)), 0);
    // A second count discards the layers read so far; the readings and the test colour stay.
    stratigrafia_.assign(1, RecordStrato{});
    k_ = 0;  // the layer tables start afresh: the next "SPESSORE DELLO STRATO" begins layer 1
    return Esito::Presa;
  }
  if (chiave == "NCOLPI") {
    if (regole.LettureDopoStrati && !dichiarati_) return Esito::Scartata;
    // The vector is created with an empty slot 0, so the first reading lands at index 1.
    letture_.push_back(InteroPari16(regole.Lettura(valore)));
    return Esito::Presa;
  }
  if (chiave == "COLORE PROVA") {
    if (regole.LettureDopoStrati && !dichiarati_) return Esito::Scartata;
    colore_ = InteroPari32(NumeroIniziale(valore));
    return Esito::Presa;
  }
  if (chiave == "SPESSORE DELLO STRATO") {
    // Before the count there is no layer to begin: the record is left out and counts for none.
    if (!dichiarati_) return Esito::Scartata;
    // Counted even when the layer exceeds the announced number, so that its following records are
    // refused rather than written over the last valid layer.
    ++k_;
    RecordStrato* s = strato();
    if (s) s->Spessore = static_cast<float>(ValoreNumerico(valore));
    return esito(s);
  }
  if (chiave == "PATH RETINI") {
    RecordStrato* s = strato();
    if (s) s->FileTessitura = TestoRifilato(valore);
    return esito(s);
  }
  if (chiave == "DESCRIZIONE DELLO STRATO") {
    RecordStrato* s = strato();
    if (s) s->Descrizione = TestoRifilato(valore);
    return esito(s);
  }
  if (chiave == "COLORE DELLO STRATO") {
    RecordStrato* s = strato();
    double c = 0.0;
    // The limits are those of a 32-bit integer, checked before the conversion: 2147483648 is
    // refused.
    if (!s || !regole.ColoreStrato(TestoRifilato(valore), c) || c < -2147483648.0 ||
        c > 2147483647.0)
      return Esito::Scartata;
    s->Colore = InteroPari32(c);
    return Esito::Presa;
  }
  return Esito::Estranea;
}

RecordProvaPenetrometrica ProvaInLettura::Costruisci(const IntestazioneProva& t, float x, float y,
                                                     const RegoleProva& regole,
                                                     double* spessore) const {
  RecordProvaPenetrometrica prova;
  prova.TipoProva = t.Tipo;
  prova.PassoLetture = t.Passo;
  // The imposed maximum is used only when the scale flag is -1 and the maximum is positive.
  if (t.Scala == -1 && t.MassimoScala > 0)
    prova.MassimoScalaImposto = std::to_string(t.MassimoScala);
  prova.Letture = letture_;
  prova.Posizione = {x, y};
  prova.ColoreProva.tipo = Variante::Intero32;
  // 65280 is 255 * 256, full green in the layout of ColoreRGB.
  prova.ColoreProva.numero = colore_ == 0 && regole.ColoreProvaVerde ? 65280 : colore_;
  prova.Stratigrafia = stratigrafia_;
  // Adds the layers that were announced but never described. It cannot cut any, because Record
  // never stores a layer beyond strati_.
  prova.Stratigrafia.resize(static_cast<std::size_t>(strati_) + 1);
  double somma = 0.0;
  for (long j = 1; j <= strati_; ++j) {
    RecordStrato& s = prova.Stratigrafia[static_cast<std::size_t>(j)];
    // The default shade moves from green to blue with depth: layer 1 gets (200, 253, 2), layer 10
    // gets (200, 235, 20), and from layer 128 on it stays (200, 0, 255).
    const int b = static_cast<int>(std::min<long>(2 * j, 255));
    // Colour 0 means "none given", so a layer explicitly coloured 0 gets the default as well.
    if (s.Colore == 0 && !FileEsistente(s.FileTessitura)) s.Colore = ColoreRGB(200, 255 - b, b);
    somma += s.Spessore;
  }
  if (spessore) *spessore = somma;
  return prova;
}

namespace {

EsitoProvaPenetrometrica LeggiProva(const std::string& percorso, float x, float y,
                                    RecordProvaPenetrometrica& prova) {
  EsitoProvaPenetrometrica esito;
  std::string testo;
  if (!LeggiTestoScambio(percorso, testo)) return esito;
  esito.letto = true;

  const RegoleProva& regole = RegoleFileProva();
  IntestazioneProva intestazione;
  ProvaInLettura lettura;
  LettoreElementi l(testo);
  while (!l.Fine()) {
    const std::string chiave = TestoRifilato(l.Testo());
    // Asked before the value is read, so that it is the line of the keyword.
    const long riga = l.RigaElemento();
    std::string valore;
    bool completo = true;
    try {
      valore = l.Elemento().testo;
    } catch (const ErroreScambio&) {
      completo = false;
    }
    if (!completo) {
      // A keyword whose value cannot be read ends the reading. It is listed with an empty value,
      // and the test is still built from the records before it.
      esito.scartati.push_back({riga, chiave, valore});
      break;
    }
    if (intestazione.Record(chiave, valore, regole)) continue;
    // Must run before the record is stored, since Costruisci sizes the layers by this count. On
    // refusal prova is still untouched, as it is assigned only after the loop.
    if (chiave == "NUMERO DEGLI STRATI" &&
        !StratiContenibili(NumeroIniziale(valore), l.Restanti(), esito.errore)) {
      esito.letto = false;
      return esito;
    }
    if (lettura.Record(chiave, valore, regole) == ProvaInLettura::Esito::Scartata)
      esito.scartati.push_back({riga, chiave, valore});
  }
  prova = lettura.Costruisci(intestazione, x, y, regole);
  return esito;
}

}  // namespace

std::string TestoMemoriaInsufficiente(const std::string& percorso) {
  return TestoLingua(103003, "There is not enough memory to read this file:") + " " + percorso;
}

EsitoProvaPenetrometrica LeggiProvaPenetrometrica(const std::string& percorso, float x, float y,
                                                  RecordProvaPenetrometrica& prova) {
  try {
    return LeggiProva(percorso, x, y, prova);
  } catch (const std::bad_alloc&) {
    // A fresh result replaces the partial one, so letto is false and errore tells this case from a
    // file that could not be opened.
    EsitoProvaPenetrometrica esito;
    esito.errore = TestoMemoriaInsufficiente(percorso);
    return esito;
  }
}

std::string MessaggioRecordScartati(const std::string& percorso,
                                    const std::vector<RecordProvaScartato>& scartati) {
  std::string t =
      TestoLingua(95801,
                  "The test of %1 was placed without these records, which it cannot take "
                  "(a layer record with no layer counted for it, or a layer colour that "
                  "is not a number):");
  if (const std::size_t i = t.find("%1"); i != std::string::npos) t.replace(i, 2, percorso);
  const std::string riga = TestoLingua(95802, "line");
  for (const RecordProvaScartato& r : scartati)
    t += "\n" + riga + " " + std::to_string(r.riga) + ": " + r.chiave + " = " + r.valore;
  return t;
}

}  // namespace vardo
