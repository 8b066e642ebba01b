#include "exchange/prova_penetrometrica.h"

#include <algorithm>
#include <filesystem>

#include "exchange/lettura_scambio.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

std::string Rifilato(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

int32_t ColoreRGB(int r, int g, int b) { return r + g * 256 + b * 65536; }

bool FileEsistente(const std::string& percorso) {
  std::error_code ec;
  return !percorso.empty() && std::filesystem::is_regular_file(percorso, ec);
}

}  // namespace

EsitoProvaPenetrometrica LeggiProvaPenetrometrica(const std::string& percorso, float x, float y,
                                                  RecordProvaPenetrometrica& prova) {
  EsitoProvaPenetrometrica esito;
  std::string testo;
  if (!LeggiTestoScambio(percorso, testo)) return esito;
  esito.letto = true;

  prova = RecordProvaPenetrometrica{};
  std::vector<int16_t> letture{0};
  long strati = 0;  // layers announced
  long k = 0;       // layers begun
  int16_t scala = 0;
  int16_t massimoScala = 0;
  int32_t coloreProva = 0;

  LettoreElementi l(testo);
  while (!l.Fine()) {
    const std::string chiave = Rifilato(l.Testo());
    const long riga = l.RigaElemento();
    std::string valore;
    bool completo = true;
    try {
      valore = l.Elemento().testo;
    } catch (const ErroreScambio&) {
      completo = false;
    }
    auto scarta = [&] { esito.scartati.push_back({riga, chiave, valore}); };
    if (!completo) {
      scarta();
      break;
    }
    // The layer the record writes into, or null when none was counted for it.
    auto strato = [&]() -> RecordStrato* { return k >= 1 && k <= strati ? &prova.Stratigrafia[static_cast<std::size_t>(k)] : nullptr; };

    if (chiave == "FILE") {
      const std::string tipo = Rifilato(valore);
      prova.TipoProva = tipo == "STATIC" ? 1 : 0;
    } else if (chiave == "PASSO DELLE LETTURE") {
      prova.PassoLetture = static_cast<float>(NumeroIniziale(valore));
    } else if (chiave == "SCALA IMPOSTA") {
      scala = InteroPari16(NumeroIniziale(valore));
    } else if (chiave == "VALORE MAX SCALA IMPOSTA") {
      massimoScala = InteroPari16(NumeroIniziale(valore));
    } else if (chiave == "NCOLPI") {
      letture.push_back(InteroPari16(NumeroIniziale(valore)));
    } else if (chiave == "COLORE PROVA") {
      coloreProva = InteroPari32(NumeroIniziale(valore));
    } else if (chiave == "NUMERO DEGLI STRATI") {
      strati = std::max<long>(InteroPari16(NumeroIniziale(valore)), 0);
      Redim(prova.Stratigrafia, strati);
    } else if (chiave == "SPESSORE DELLO STRATO") {
      ++k;
      if (RecordStrato* s = strato()) s->Spessore = static_cast<float>(ValoreNumerico(valore));
      else scarta();
    } else if (chiave == "PATH RETINI") {
      if (RecordStrato* s = strato()) s->FileTessitura = Rifilato(valore);
      else scarta();
    } else if (chiave == "DESCRIZIONE DELLO STRATO") {
      if (RecordStrato* s = strato()) s->Descrizione = Rifilato(valore);
      else scarta();
    } else if (chiave == "COLORE DELLO STRATO") {
      RecordStrato* s = strato();
      double c = 0.0;
      if (s && NumeroScambio(Rifilato(valore), c) && c >= -2147483648.0 && c <= 2147483647.0)
        s->Colore = InteroPari32(c);
      else
        scarta();
    }
  }

  prova.Letture = std::move(letture);
  prova.Posizione = {x, y};
  prova.ColoreProva.tipo = Variante::Intero32;
  prova.ColoreProva.numero = coloreProva;
  if (scala == -1 && massimoScala > 0) prova.MassimoScalaImposto = std::to_string(massimoScala);
  if (prova.Stratigrafia.empty()) Redim(prova.Stratigrafia, 0);
  for (long j = 1; j <= strati; ++j) {
    RecordStrato& s = prova.Stratigrafia[static_cast<std::size_t>(j)];
    const int b = static_cast<int>(std::min<long>(2 * j, 255));
    if (s.Colore == 0 && !FileEsistente(s.FileTessitura)) s.Colore = ColoreRGB(200, 255 - b, b);
  }
  return esito;
}

std::string MessaggioRecordScartati(const std::string& percorso, const std::vector<RecordProvaScartato>& scartati) {
  std::string t = TestoLingua(95801, "The test of %1 was placed without these records, which it cannot take "
                                     "(a layer record with no layer counted for it, or a layer colour that "
                                     "is not a number):");
  if (const std::size_t i = t.find("%1"); i != std::string::npos) t.replace(i, 2, percorso);
  const std::string riga = TestoLingua(95802, "line");
  for (const RecordProvaScartato& r : scartati) t += "\n" + riga + " " + std::to_string(r.riga) + ": " + r.chiave + " = " + r.valore;
  return t;
}

}  // namespace vardo
