/*
 * Turns the preferences and the text styles into file bytes and back, and finds the folder they
 * live in. Preferences go through fixed slots: saving cuts texts on a copy and pads the slot,
 * loading reads each slot into a copy and keeps it only if whole. Styles are one unslotted run,
 * accepted or refused as a unit. The short overloads work on the running program's preferences and
 * current project, so the drawing aids in record 2 are shared with that project.
 */
#include "model/preferenze.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <type_traits>
#include <vector>

#include "model/codifica.h"
#include "model/file_atomico.h"
#include "model/file_binario.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

constexpr const char* kNomeFilePreferenze = "Vardo.ini";
constexpr const char* kNomeFileStili = "style.000";
// Far beyond 15 styles with long font names; a bigger file is not a style file.
constexpr std::streamsize kMassimoByteStili = std::streamsize{1} << 21;

// HOME counts only as an absolute path; otherwise the user's entry in the password database is
// tried under the same condition. Empty means neither gave a usable folder.
std::string CartellaCasa() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return {};
}

// The texts of a record, in field order.
struct VisitaTesti {
  // Pointers into the visited record, so they are valid only while that record lives and stays in
  // place.
  std::vector<std::string*> testi;
  template <class T>
  void operator()(T& x) {
    if constexpr (std::is_same_v<T, std::string>) testi.push_back(&x);
  }
};

template <class T>
std::vector<std::string*> TestiDi(T& r) {
  VisitaTesti v;
  r.Campi(v);
  return v.testi;
}

template <class T>
void RilasciaTesti(T& r) {
  for (std::string* t : TestiDi(r)) t->clear();
}

// Cuts the texts, in field order, to the room a slot leaves them. Each character takes one
// byte in the file, so the cut is made on the file's bytes.
template <class T>
void AdattaAlloSlot(T& r) {
  // A copy with its texts emptied measures what the record takes before any character is stored.
  // For the report record 60 characters remain for four texts: a first text of 50 leaves 10, a
  // second of 15 is cut to 10, and the last two become empty.
  T vuoto = r;
  RilasciaTesti(vuoto);
  const std::size_t fissi = ByteNelFile(vuoto);
  std::size_t spazio = fissi < kByteSlotPreferenze ? kByteSlotPreferenze - fissi : 0;
  for (std::string* t : TestiDi(r)) {
    std::string b = ACp1252(*t);
    if (b.size() > spazio) {
      b.resize(spazio);
      *t = DaCp1252(b);
    }
    spazio -= b.size();
  }
}

template <class T>
void ScriviSlot(std::string& byte, int numero, const T& r) {
  // The cut is made on a copy, so the caller's record keeps its full texts in memory.
  T copia = r;
  AdattaAlloSlot(copia);
  ScrittoreBinario s;
  ScriviCampo(s, copia);
  std::string slot = s.Dati();
  // Padding to exactly 128 bytes keeps the replace below from shifting later slots; record 3
  // always starts at byte 256.
  slot.resize(kByteSlotPreferenze, '\0');
  byte.replace(static_cast<std::size_t>(numero - 1) * kByteSlotPreferenze, kByteSlotPreferenze,
               slot);
}

// A record is taken only when its slot holds it whole; otherwise it loses its texts only.
template <class T>
bool LeggiSlot(std::string_view byte, int numero, T& r) {
  // A start past the end gives an empty slot, since substr would throw there. With a file of 300
  // bytes, slot 3 gets 44 bytes, enough for its 20, while slots 4 and 5 are empty.
  const std::size_t inizio = static_cast<std::size_t>(numero - 1) * kByteSlotPreferenze;
  const std::string_view slot =
      inizio < byte.size() ? byte.substr(inizio, kByteSlotPreferenze) : std::string_view{};
  // Texts are cleared before reading, so they are lost even when the read fails.
  RilasciaTesti(r);
  LettoreBinario l(slot);
  // Reading into a copy keeps a half-read record away from r. The copy starts from r, so a member
  // Campi does not visit, such as ZoomRelazione, keeps its value.
  T letto = r;
  LeggiCampo(l, letto);
  if (l.Fermo()) return false;
  r = std::move(letto);
  return true;
}

// Reads at most massimo + 1 bytes, so that the caller can tell a file that is too long. On a
// failure byte is empty.
bool LeggiInizio(const std::string& percorso, std::streamsize massimo, std::string& byte) {
  byte.clear();
  std::ifstream f(percorso, std::ios::binary);
  if (!f) return false;
  std::string letti(static_cast<std::size_t>(massimo) + 1, '\0');
  f.read(letti.data(), massimo + 1);
  // Reaching the end of a short file sets eofbit and failbit but not badbit, so it is not an error
  // here; gcount then gives the true length.
  if (f.bad()) return false;
  letti.resize(static_cast<std::size_t>(f.gcount()));
  byte = std::move(letti);
  return true;
}

}  // namespace

Preferenze& preferenze() {
  static Preferenze p;
  return p;
}

std::string CartellaPreferenze() {
  std::string base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    base = config;
  } else {
    const std::string casa = CartellaCasa();
    if (casa.empty()) return {};
    base = casa + "/.config";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/vardo";
}

std::string PercorsoPreferenze(const std::string& cartella) {
  // An empty folder gives an empty path rather than a file at the root; the save functions and
  // CaricaStili test for it.
  return cartella.empty() ? std::string() : cartella + "/" + kNomeFilePreferenze;
}

std::string PercorsoStili(const std::string& cartella) {
  return cartella.empty() ? std::string() : cartella + "/" + kNomeFileStili;
}

std::string BytePreferenze(const Preferenze& pref, const RecordAiutiDisegno& aiuti) {
  std::string byte(kRecordPreferenze * kByteSlotPreferenze, '\0');
  ScriviSlot(byte, 1, pref.Generali);
  ScriviSlot(byte, 2, aiuti);
  ScriviSlot(byte, 3, pref.Visualizzazione);
  ScriviSlot(byte, 4, pref.Legenda);
  ScriviSlot(byte, 5, pref.Relazione);
  return byte;
}

int LeggiBytePreferenze(std::string_view byte, Preferenze& pref, RecordAiutiDisegno& aiuti) {
  int letti = 0;
  // Each slot is tried whatever happened to the one before, and each success adds 1.
  letti += LeggiSlot(byte, 1, pref.Generali);
  letti += LeggiSlot(byte, 2, aiuti);
  letti += LeggiSlot(byte, 3, pref.Visualizzazione);
  letti += LeggiSlot(byte, 4, pref.Legenda);
  letti += LeggiSlot(byte, 5, pref.Relazione);
  // Written as a negated test so that a NaN, which compares false with everything, also becomes 1.
  if (!(pref.Generali.SpessoreLinee > 0.0f)) pref.Generali.SpessoreLinee = 1.0f;
  return letti;
}

int CaricaImpostazioni(Preferenze& pref, RecordAiutiDisegno& aiuti, const std::string& percorso) {
  std::string byte;
  // The result can be ignored: a failure leaves byte empty, so no record is read, numbers stay and
  // texts are cleared. Bytes past the fifth slot are not looked at.
  LeggiInizio(percorso, kRecordPreferenze * kByteSlotPreferenze, byte);
  return LeggiBytePreferenze(byte, pref, aiuti);
}

int CaricaImpostazioni(const std::string& percorso) {
  return CaricaImpostazioni(preferenze(), progetto().AiutiDisegno, percorso);
}

bool SalvaImpostazioni(const Preferenze& pref, const RecordAiutiDisegno& aiuti,
                       const std::string& percorso) {
  // This reason is shown when the path is empty, because the write is then not attempted.
  std::string errore = "no configuration folder";
  if (percorso.empty() || !ScriviFileInCartella(percorso, BytePreferenze(pref, aiuti), errore)) {
    MostraMessaggio(TestoLingua(90601, "Impossibile salvare le preferenze in") + " " + percorso +
                        ": " + errore + ".",
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  return true;
}

bool SalvaImpostazioni(const std::string& percorso) {
  return SalvaImpostazioni(preferenze(), progetto().AiutiDisegno, percorso);
}

bool CaricaStili(Progetto& p, const std::string& percorso) {
  std::string byte;
  // LeggiInizio may return one byte more than the limit, and that extra byte marks a file too long
  // to be a style file.
  if (percorso.empty() || !LeggiInizio(percorso, kMassimoByteStili, byte) ||
      byte.size() > static_cast<std::size_t>(kMassimoByteStili))
    return false;
  // The styles are read into a copy and moved into the project only after a full read, so a
  // truncated file cannot leave a mix of old and new styles.
  TabellaStiliTesto stili = p.StiliTesto;
  for (RecordStileTesto& s : stili) RilasciaTesti(s);
  LettoreBinario l(byte);
  LeggiCampo(l, stili);
  if (l.Fermo()) return false;
  p.StiliTesto = std::move(stili);
  // Runs only after a successful load and fills just the first six styles where their height is
  // not above 0; a failed load sets no defaults.
  ImpostaStiliTestoDefault(p, ambienteCaricamento().FontPredefinito);
  return true;
}

bool CaricaStili() { return CaricaStili(progetto(), PercorsoStili()); }

bool SalvaStili(const Progetto& p, const std::string& percorso) {
  ScrittoreBinario s;
  // The styles have no slots, so AdattaAlloSlot is not applied to their font names.
  ScriviCampo(s, p.StiliTesto);
  std::string errore = "no configuration folder";
  if (percorso.empty() || !ScriviFileInCartella(percorso, s.Dati(), errore)) {
    MostraMessaggio(TestoLingua(90602, "Impossibile salvare gli stili di testo in") + " " +
                        percorso + ": " + errore + ".",
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  return true;
}

bool SalvaStili() { return SalvaStili(progetto(), PercorsoStili()); }

}  // namespace vardo
