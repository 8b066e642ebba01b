/*
 * Finds reinforcement products by id and moves the product list between a project and its archive
 * file. Loading goes from the path choice through reading the raw bytes to parsing them, and the
 * project's list is replaced only when the last step succeeds. Saving builds the whole byte string
 * first and then hands it to the atomic file writer. The byte routines report failure through a
 * text and a false result; the load and save routines turn that into a message for the user.
 */
#include "model/archivio_rinforzi.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "model/array_util.h"
#include "model/file_atomico.h"
#include "model/file_binario.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

// Bytes of a product record whose five texts are empty.
constexpr std::size_t kByteProdottoVuoto = 274;

// A failure to open and a failure while reading both end in false with the system's error text. An
// empty file counts as read; its content is judged by the parser.
bool LeggiFile(const std::filesystem::path& percorso, std::string& byte, std::string& errore) {
  std::ifstream f(percorso, std::ios::binary);
  if (!f) {
    errore = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  byte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) {
    errore = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  return true;
}

// The error-code overload keeps a path that cannot be examined from throwing; it counts as no
// file, as a folder does.
bool FileRegolare(const std::filesystem::path& percorso) {
  std::error_code ec;
  return std::filesystem::is_regular_file(percorso, ec);
}

}  // namespace

int16_t TrovaProdottoRinforzo(const std::vector<ReinforcementProduct>& archivio, int16_t id) {
  // The cap keeps the cast to a 16-bit index exact. An empty list has upper bound -1, so the loop
  // does not run and the answer is -1.
  const long n = std::min<long>(UBound(archivio), std::numeric_limits<int16_t>::max());
  for (long i = 1; i <= n; ++i)
    if (archivio[static_cast<std::size_t>(i)].Id == id) return static_cast<int16_t>(i);
  return -1;
}

int16_t IndiceProdottoRinforzo(const std::vector<ReinforcementProduct>& archivio, int16_t id) {
  return TrovaProdottoRinforzo(archivio, id);
}

std::vector<ReinforcementProduct> ProdottiRinforzoPredefiniti() {
  // Index 0 stays a blank placeholder, so products 1 to 3 sit at the index equal to their id.
  std::vector<ReinforcementProduct> a(4);
  auto comune = [](ReinforcementProduct& r, int16_t id, const char* nome, int16_t tipo) {
    r.Id = id;
    r.Descrizione = nome;
    r.Tipo = tipo;
    r.Larghezza = 10.0f;
    r.Spessore = 5.0f;
    r.Diametro = 20.0f;
    r.FattoreSicurezza[1] = 1.0f;
  };
  comune(a[1], 1, "STRIP 10x5", 0);
  a[1].Resistenza[0] = 200.0f;
  a[1].Colore[0] = 255;
  // Replaces the 20 that the shared setup gave; that call must come first or it would overwrite
  // this value.
  a[1].Diametro = 10.0f;
  // The escape takes exactly four hex digits, so the 20 after it is text.
  comune(a[2], 2, "BAR\u00D820", 1);
  a[2].Resistenza[1] = 250.0f;
  a[2].Colore[1] = 65280;
  comune(a[3], 3, "ZELT KORA 330", 2);
  // The strength a geosynthetic's checks read, kN/m.
  a[3].Resistenza[2] = 12.0f;
  a[3].Colore[2] = 33023;
  return a;
}

std::string NomeFileArchivioRinforzi(int32_t modo) {
  if (modo == kModoKVor) return "Archive_Reinforcements_ZELT.000";
  if (modo == kModoCalvom) return "Archive_Reinforcements_CALVOM.000";
  return "Archive_Reinforcements_Vardo.000";
}

bool ByteArchivioRinforzi(const std::vector<ReinforcementProduct>& archivio, std::string& byte,
                          std::string& errore) {
  // An empty list has upper bound -1; it is raised to 0 to match the single placeholder written
  // below.
  const long n = std::max<long>(UBound(archivio), 0);
  if (n > std::numeric_limits<int16_t>::max()) {
    errore =
        TestoLingua(kTestoArchivioTroppiProdotti, "troppi prodotti per il file (al massimo 32767)");
    return false;
  }
  ScrittoreBinario s;
  s.I16(static_cast<int16_t>(n));
  if (archivio.empty()) ScriviCampo(s, ReinforcementProduct{});
  for (const ReinforcementProduct& r : archivio) ScriviCampo(s, r);
  byte = s.Dati();
  return true;
}

bool LeggiByteArchivioRinforzi(const std::string& byte, std::vector<ReinforcementProduct>& archivio,
                               std::string& errore) {
  LettoreBinario l(byte);
  const int16_t n = l.I16();
  if (l.Fermo()) {
    errore = TestoLingua(kTestoArchivioTroncato, "il file finisce all'interno del prodotto") + " 0";
    return false;
  }
  if (n < 0) {
    errore = TestoLingua(kTestoArchivioContoNegativo, "il numero dei prodotti è negativo");
    return false;
  }
  const std::size_t conteggio = static_cast<std::size_t>(n) + 1;
  // Checked before allocating, since the count comes from the file: a count of 32767 claims 32768
  // products, at least 8978432 bytes. On failure the quotient names the first product that cannot
  // fit: with 600 bytes left, 600 / 274 gives 2.
  if (conteggio * kByteProdottoVuoto > l.Restanti()) {
    errore = TestoLingua(kTestoArchivioTroncato, "il file finisce all'interno del prodotto") + " " +
             std::to_string(l.Restanti() / kByteProdottoVuoto);
    return false;
  }
  std::vector<ReinforcementProduct> letti(conteggio);
  for (std::size_t i = 0; i < conteggio; ++i) {
    LeggiCampo(l, letti[i]);
    // Products with non-empty texts are longer than the minimum, so the data can still run out
    // here.
    if (l.Fermo()) {
      errore = TestoLingua(kTestoArchivioTroncato, "il file finisce all'interno del prodotto") +
               " " + std::to_string(i);
      return false;
    }
  }
  // Handed over only after the last product was read, so each earlier return leaves the caller's
  // list as it was.
  archivio = std::move(letti);
  return true;
}

std::filesystem::path PercorsoFileUtenteODati(const std::string& nome,
                                              const std::filesystem::path& cartellaDati,
                                              const std::string& cartellaUtente) {
  // Without a user folder the path stays empty instead of becoming a bare name resolved against
  // the working directory.
  const std::filesystem::path utente = cartellaUtente.empty()
                                           ? std::filesystem::path{}
                                           : std::filesystem::path(cartellaUtente) / nome;
  if (!utente.empty() && FileRegolare(utente)) return utente;
  const std::filesystem::path installato = cartellaDati / nome;
  if (!cartellaDati.empty() && FileRegolare(installato)) return installato;
  return utente;
}

std::string PercorsoArchivioRinforzi(int32_t modo, const std::filesystem::path& cartellaDati,
                                     const std::string& cartellaUtente) {
  return PercorsoFileUtenteODati(NomeFileArchivioRinforzi(modo), cartellaDati, cartellaUtente)
      .string();
}

std::string CaricaArchivioRinforzi(Progetto& p, const std::filesystem::path& cartellaDati,
                                   const std::string& cartellaUtente) {
  const std::filesystem::path percorso =
      PercorsoArchivioRinforzi(p.ModoProgetto, cartellaDati, cartellaUtente);
  if (percorso.empty() || !FileRegolare(percorso)) {
    MostraMessaggio(kArchivioNonTrovato, {}, TipoMessaggio::Informazione);
    return percorso.string();
  }
  std::string byte, errore;
  if (!LeggiFile(percorso, byte, errore)) {
    MostraMessaggio(
        TestoLingua(kTestoArchivioNonLetto, "Impossibile leggere l'archivio dei rinforzi") + " " +
            percorso.string() + ": " + errore + ".",
        {}, TipoMessaggio::Errore);
    return percorso.string();
  }
  if (!LeggiByteArchivioRinforzi(byte, p.ArchivioRinforzi, errore)) {
    MostraMessaggio(TestoLingua(kTestoArchivioDanneggiato,
                                "L'archivio dei rinforzi è danneggiato e non è stato letto:") +
                        " " + percorso.string() + " (" + errore + ").",
                    {}, TipoMessaggio::Errore);
  }
  return percorso.string();
}

std::string SalvaArchivioRinforzi(const Progetto& p, const std::string& cartellaUtente) {
  const std::string nome = NomeFileArchivioRinforzi(p.ModoProgetto);
  // With no user folder the bare name serves only the error message; nothing is written.
  const std::string percorso =
      cartellaUtente.empty() ? nome : (std::filesystem::path(cartellaUtente) / nome).string();
  std::string byte, errore;
  bool riuscito = false;
  if (cartellaUtente.empty()) {
    errore = TestoLingua(kTestoArchivioCartellaUtente, "nessuna cartella utente per le preferenze");
  } else if (ByteArchivioRinforzi(p.ArchivioRinforzi, byte, errore)) {
    std::error_code ec;
    // The result says whether a folder was created, which is false for one that already exists, so
    // the error code decides.
    std::filesystem::create_directories(cartellaUtente, ec);
    if (ec)
      errore = ec.message();
    else
      riuscito = ScriviFileAtomico(percorso, byte, errore);
  }
  if (riuscito) return percorso;
  MostraMessaggio(
      TestoLingua(kTestoArchivioNonSalvato, "Impossibile salvare l'archivio dei rinforzi in") +
          " " + percorso + ": " + errore + ".",
      {}, TipoMessaggio::Errore);
  return {};
}

}  // namespace vardo
