/*
 * Drives the help viewer from properties that the caller sets first. A display call checks and
 * resolves CHMFile_, opens that book in a viewer, moves it to a page and records the window in
 * HHWndHandle_; a failed check ends the call. Bare book names are resolved through
 * HHCheckRegistry, which leaves its findings in the HHReg fields, where the register and
 * unregister calls read them. The popup takes a path of its own, from one of three text sources
 * through TestoRiccoPopup to a tooltip, and uses up the style set for it.
 */
#include "platform/htmlhelp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QCoreApplication>
#include <QCursor>
#include <QWhatsThis>
#include <QWidget>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace fs = std::filesystem;

namespace {

bool UgualiSenzaCaso(const std::string& a, const std::string& b) {
  return MinuscoloGuida(a) == MinuscoloGuida(b);
}

// The error_code form answers false instead of throwing when the path cannot be examined. A folder
// of that name is false too.
bool EsisteFileGuida(const std::string& percorso) {
  std::error_code ec;
  return fs::is_regular_file(percorso, ec);
}

// The lowest byte is red, so the bytes come out in reverse order: 0x00FF8000 gives "#0080ff". The
// top byte is ignored.
std::string ColoreHtml(uint32_t bgr) {
  // Exactly the hash sign, six digits and the closing zero.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF,
                (bgr >> 16) & 0xFF);
  return buf;
}

// Works one character at a time, so the ampersand of an entity just written is not escaped again.
// Double quotes must go because the font name and size end up inside a style attribute delimited
// by them.
std::string EscapeHtml(const std::string& t) {
  std::string out;
  for (char c : t) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Rich text treats a plain line break as a space, so it needs a tag to survive.
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The Qt runtime's version as a file version text: 6.4.2 gives "6.04.02.00".
std::string VersioneQt() {
  const auto n = NumeriVersione(qVersion());
  if (!n) return {};
  return TestoVersioneFile(static_cast<int16_t>((*n)[0]), static_cast<int16_t>((*n)[1]),
                           static_cast<int16_t>((*n)[2]), static_cast<int16_t>((*n)[3]));
}

}  // namespace

std::string TestoRiccoPopup(const std::string& testo, StilePopup& stile, bool coloriPersonali) {
  TestoCaratterePopup(stile);
  // Text and background are switched together, so a custom colour is never paired with a standard
  // one.
  const uint32_t primo = coloriPersonali ? stile.coloreTestoPersonale : stile.coloreTesto;
  const uint32_t sfondo = coloriPersonali ? stile.coloreSfondoPersonale : stile.coloreSfondo;
  std::string css = "font-family:'" + EscapeHtml(stile.carattere) +
                    "'; font-size:" + EscapeHtml(stile.dimensione) + "pt;";
  if (stile.grassetto) css += " font-weight:bold;";
  if (stile.corsivo) css += " font-style:italic;";
  if (stile.sottolineato) css += " text-decoration:underline;";
  if (primo != sfondo)
    css += " color:" + ColoreHtml(primo) + "; background-color:" + ColoreHtml(sfondo) + ";";
  return "<div style=\"" + css + "\">" + EscapeHtml(testo) + "</div>";
}

HTMLHelp::HTMLHelp()
    : archivio_(&archivioImpostazioni()),
      cartellaProgramma_(QCoreApplication::applicationDirPath().toStdString()) {}

// Only the address of the store is kept, so the store must outlive this object.
HTMLHelp::HTMLHelp(ArchivioImpostazioni& archivio, std::string cartellaProgramma)
    : archivio_(&archivio), cartellaProgramma_(std::move(cartellaProgramma)) {}

// ---- boxes and name checks ------------------------------------------------------------

void HTMLHelp::ShowErrorBox(const std::string& testo) const {
  MostraMessaggio(testo, kTitoloGuidaHtml, TipoMessaggio::Errore);
}
void HTMLHelp::ShowWarningBox(const std::string& testo) const {
  MostraMessaggio(testo, kTitoloGuidaHtml, TipoMessaggio::Avviso);
}
void HTMLHelp::ShowInfoBox(const std::string& testo) const {
  MostraMessaggio(testo, kTitoloGuidaHtml, TipoMessaggio::Informazione);
}

// Gives the warning itself, so callers just stop on false.
bool HTMLHelp::IsHelpFile(const std::string& nome) const {
  if (NomeFileGuida(nome)) return true;
  ShowWarningBox(AvvisoFileGuidaNonValido(nome));
  return false;
}

bool HTMLHelp::IsPopupTextFile(const std::string& nome) const {
  if (NomeFilePopup(nome)) return true;
  ShowWarningBox(AvvisoFilePopupNonValido(nome));
  return false;
}

// ---- registration ---------------------------------------------------------------------

bool HTMLHelp::GetRegistryValue(const std::string& nomeValore, std::string& dati) const {
  // The first key that matches without regard to case wins, and its value is read under the stored
  // spelling.
  for (const std::string& chiave : archivio_->Chiavi(kNomeApplicazione, kSezioneRegistroGuida))
    if (UgualiSenzaCaso(chiave, nomeValore)) {
      dati = archivio_->Leggi(kNomeApplicazione, kSezioneRegistroGuida, chiave, {});
      return true;
    }
  return false;
}

// The outcome is in the HHReg fields, not in the return value: after a lookup HHRegFileName_ is
// empty when the name has no entry, and HHRegFileExists_ tells whether the file is really there.
bool HTMLHelp::HHCheckRegistry(const std::string& FileToCheck) {
  if (FileToCheck.empty()) return false;
  HHRegFileExists_ = false;
  if (!IsHelpFile(FileToCheck)) return false;
  const std::string nudo = NomeNudo(FileToCheck);
  std::string cartella;
  if (!GetRegistryValue(nudo, cartella)) {
    HHRegFileName_.clear();
    HHRegFilePath_.clear();
    return false;
  }
  HHRegFileName_ = nudo;
  HHRegFilePath_ = cartella;
  // A local copy, because EnsureFileExists rewrites its argument. The joined path must carry a
  // folder: for a bare name EnsureFileExists calls back into this method.
  std::string registrato = PercorsoFileGuida(HHRegFileName_, HHRegFilePath_, cartellaProgramma_);
  HHRegFileExists_ = EnsureFileExists(registrato);
  return false;
}

// Replaces FileToFind with the path it looked for, even when the file is missing. PreparaFile
// relies on this to leave CHMFile_ resolved for Apri. A name that has a folder skips the
// registration.
bool HTMLHelp::EnsureFileExists(std::string& FileToFind) {
  // Stays unset when the name has no entry, which keeps "not registered" apart from a registered
  // folder.
  std::optional<std::string> registrata;
  if (!HaCartella(FileToFind)) {
    HHCheckRegistry(FileToFind);
    if (!HHRegFileName_.empty()) registrata = HHRegFilePath_;
  }
  // A registered folder leads to its registered name (the lookup ignored letter case).
  FileToFind =
      PercorsoFileGuida(registrata ? HHRegFileName_ : FileToFind, registrata, cartellaProgramma_);
  if (EsisteFileGuida(FileToFind)) return true;
  ShowWarningBox(AvvisoFileMancante(FileToFind));
  return false;
}

// Adds an entry only for an existing file, named with its folder, that has no entry yet. The other
// cases end with a message, except an empty name, which is ignored. Changing the folder of a
// registered book means unregistering it first.
void HTMLHelp::HHRegister(const std::string& FileToRegister) {
  if (FileToRegister.empty() || !IsHelpFile(FileToRegister)) return;
  HHCheckRegistry(FileToRegister);
  if (!HHRegFileName_.empty()) {
    ShowInfoBox(AvvisoGiaRegistrato(FileToRegister));
    return;
  }
  // The split below needs the name as given, so the check gets a copy to overwrite.
  std::string percorso = FileToRegister;
  if (!EnsureFileExists(percorso)) return;
  if (!HaCartella(FileToRegister)) {
    ShowWarningBox(AvvisoSenzaCartella(FileToRegister));
    return;
  }
  // The last slash stays with the folder: in "/dati/libro/inizio.htm" it is at 11, giving the key
  // "inizio.htm" and the value "/dati/libro/".
  const std::size_t p = FileToRegister.rfind('/');
  archivio_->Scrivi(kNomeApplicazione, kSezioneRegistroGuida, FileToRegister.substr(p + 1),
                    FileToRegister.substr(0, p + 1));
}

void HTMLHelp::HHUnRegister(const std::string& FileToUnRegister) {
  if (FileToUnRegister.empty() || !IsHelpFile(FileToUnRegister)) return;
  HHCheckRegistry(FileToUnRegister);
  if (HHRegFileName_.empty()) {
    ShowInfoBox(AvvisoNonRegistrato(FileToUnRegister));
    return;
  }
  const std::string nudo = NomeNudo(FileToUnRegister);
  // Every spelling that differs only in case is removed, since one left behind would still be
  // found by the next lookup. Chiavi returns a list of its own, so deleting entries does not
  // disturb the loop.
  for (const std::string& chiave : archivio_->Chiavi(kNomeApplicazione, kSezioneRegistroGuida))
    if (UgualiSenzaCaso(chiave, nudo))
      archivio_->Elimina(kNomeApplicazione, kSezioneRegistroGuida, chiave);
  // A fresh lookup, so that the HHReg fields stop describing the removed entry.
  HHCheckRegistry(nudo);
}

// ---- display --------------------------------------------------------------------------

bool HTMLHelp::PreparaFile() { return IsHelpFile(CHMFile_) && EnsureFileExists(CHMFile_); }

// The calling form becomes the owner only when HHShowOnTop_ is set, which it is not by default.
QWidget* HTMLHelp::Proprietario(QWidget* Callingform) const {
  return HHShowOnTop_ ? Callingform : nullptr;
}

// Expects CHMFile_ already resolved by PreparaFile. On null the viewer has not been shown or
// raised here, and callers leave HHWndHandle_ as it was.
FinestraGuida* HTMLHelp::Apri(QWidget* proprietario, const std::string& finestra,
                              const std::string& pagina, Vista vista) {
  FinestraGuida* f = FinestraGuidaDi(finestra, proprietario);
  if (!f->ApriLibro(CHMFile_)) return nullptr;
  if (!(pagina.empty() ? f->MostraPaginaIniziale() : f->MostraPagina(pagina))) return nullptr;
  // The panel is switched only once a page is in place; Vista::Pagina leaves the panels alone.
  switch (vista) {
    case Vista::Sommario:
      f->MostraSommario();
      break;
    case Vista::Indice:
      f->MostraIndice();
      break;
    case Vista::Ricerca:
      f->MostraRicerca();
      break;
    case Vista::Pagina:
      break;
  }
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

void HTMLHelp::HHDisplayTopicURL(QWidget* Callingform) {
  if (!PreparaFile()) return;
  if (auto* f = Apri(Proprietario(Callingform), HHWindow_, HHTopicURL_, Vista::Pagina))
    HHWndHandle_ = f;
}

// The number itself names the page: 3100 opens "3100.htm".
void HTMLHelp::HHDisplayTopicID(QWidget* Callingform) {
  if (!PreparaFile()) return;
  if (auto* f = Apri(Proprietario(Callingform), HHWindow_, std::to_string(HHTopicID_) + ".htm",
                     Vista::Pagina))
    HHWndHandle_ = f;
}

// The empty page name makes Apri go to the start page, with the search panel switched on.
void HTMLHelp::HHDisplaySearch(QWidget* Callingform) {
  if (!PreparaFile()) return;
  if (auto* f = Apri(Proprietario(Callingform), HHWindow_, {}, Vista::Ricerca)) HHWndHandle_ = f;
}

void HTMLHelp::HHDisplayIndex(QWidget* Callingform) {
  if (!PreparaFile()) return;
  if (auto* f = Apri(Proprietario(Callingform), HHWindow_, {}, Vista::Indice)) HHWndHandle_ = f;
}

void HTMLHelp::HHDisplayContents(QWidget* Callingform) {
  if (!PreparaFile()) return;
  if (auto* f = Apri(Proprietario(Callingform), HHWindow_, {}, Vista::Sommario)) HHWndHandle_ = f;
}

// Looks the words up in the book, falls back to HHDefaultURL_, and shows HHMsgText_ only when both
// give no page. A page name that Apri cannot open ends without that message.
void HTMLHelp::Cerca(QWidget* Callingform, const std::string& elenco, bool collegamenti) {
  QWidget* proprietario = Proprietario(Callingform);
  FinestraGuida* f = FinestraGuidaDi(HHWindow_, proprietario);
  // The book must be open before the lookup, because the index consulted belongs to the viewer's
  // Libro().
  if (!f->ApriLibro(CHMFile_)) return;
  const LibroGuida& libro = *f->Libro();
  std::string pagina = collegamenti ? libro.PaginaCollegamento(elenco) : libro.PaginaChiave(elenco);
  if (pagina.empty()) pagina = HHDefaultURL_;
  if (!pagina.empty()) {
    if (auto* g = Apri(proprietario, HHWindow_, pagina, Vista::Pagina)) HHWndHandle_ = g;
    return;
  }
  if (!HHMsgText_.empty()) MostraMessaggio(HHMsgText_, HHMsgTitle_, TipoMessaggio::Informazione);
}

// A failed lookup still leaves the reader with the book open, unlike HHDisplayALink, which shows
// no page until one is found.
void HTMLHelp::HHDisplayKeyword(QWidget* Callingform) {
  if (!PreparaFile()) return;
  // The book opens at its start page first, in the default viewer.
  if (auto* f = Apri(Proprietario(Callingform), {}, {}, Vista::Pagina)) HHWndHandle_ = f;
  Cerca(Callingform, HHKeyword_, false);
}

void HTMLHelp::HHDisplayALink(QWidget* Callingform) {
  if (!PreparaFile()) return;
  Cerca(Callingform, HHALink_, true);
}

FinestraGuida* HTMLHelp::HHWndHandle() const {
  // The pointer turns null when the viewer is destroyed; the visibility test covers one that is
  // closed but still exists.
  if (HHWndHandle_ && HHWndHandle_->isVisible()) return HHWndHandle_;
  ShowWarningBox(kAvvisoNessunaFinestra);
  return nullptr;
}

void HTMLHelp::HHClose() { ChiudiFinestreGuida(); }

// The viewer has no system-menu command that jumps to an address.
void HTMLHelp::HHDeleteJumpURLSysMenu(FinestraGuida*) {}

void HTMLHelp::HHInvokeWhatsThisHelp(QWidget*) { QWhatsThis::enterWhatsThisMode(); }

// HHPopupType_ picks the text: 1 reads topic HHPopupID_ from the popup file, 2 takes the language
// text with that id, 4 takes HHPopupText_. Other values show nothing. Only type 1 needs the book,
// whose folder holds the file.
void HTMLHelp::HHDisplayPopup(QWidget* Callingform) {
  if (HHPopupType_ == 0) return;
  if (HHPopupType_ == 1 && !PreparaFile()) return;
  const QPoint punto(800, QCursor::pos().y());
  std::string testo;
  if (HHPopupType_ == 2) {
    testo = TestoLingua(HHPopupID_, {});
    if (testo.empty()) return;
  } else if (HHPopupType_ == 4) {
    if (HHPopupText_.empty()) return;
    testo = HHPopupText_;
  }
  TestoCaratterePopup(stile_);
  if (HHPopupType_ == 1) {
    if (!IsPopupTextFile(HHPopupFile_)) return;
    // The popup file is read only from the book's own folder.
    if (NomeNudo(HHPopupFile_) == HHPopupFile_ && HHPopupFile_.find('\\') == std::string::npos &&
        HHPopupFile_.find("..") == std::string::npos) {
      // A file that cannot be opened reads as empty contents.
      std::ifstream in(fs::path(CHMFile_).parent_path() / HHPopupFile_, std::ios::binary);
      // The extra parentheses keep this from being parsed as a function declaration.
      const std::string contenuto((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
      // A topic that is not found becomes an empty text, and then no popup appears.
      testo = TestoArgomentoPopup(contenuto, HHPopupID_).value_or(std::string());
    }
  } else if (HHPopupType_ != 2 && HHPopupType_ != 4) {
    return;
  }
  if (!testo.empty())
    QWhatsThis::showText(
        punto, QString::fromStdString(TestoRiccoPopup(testo, stile_, HHPopupCustomColors_)),
        Callingform);
  // The style serves one popup, so the next starts from the defaults. This also happens when the
  // text came out empty, while the earlier returns keep the style.
  stile_ = StilePopup{};
}

// ---- platform facts -------------------------------------------------------------------

bool HTMLHelp::HHInstalled() {
  HHInstalled_ = true;
  return HHInstalled_;
}

// One source serves both HHVersion_ and IEVersion_.
std::string HTMLHelp::GetFileVersionText() const {
  return leggiVersione_ ? leggiVersione_() : VersioneQt();
}

// An empty reading keeps the version already held.
void HTMLHelp::ReadHHVersion() {
  const std::string v = GetFileVersionText();
  if (!v.empty()) HHVersion_ = v;
}

void HTMLHelp::ReadIEVersion() {
  const std::string v = GetFileVersionText();
  if (!v.empty()) IEVersion_ = v;
}

// Reads the version only when none is held, so the name follows the last reading; HHVersion() and
// HHVerifyMinConfig take a new one.
void HTMLHelp::SetHHFriendlyName() {
  if (HHVersion_.empty()) ReadHHVersion();
  HHFriendlyName_ = NomeRilascioGuida(HHVersion_);
}

void HTMLHelp::SetIEFriendlyName() {
  if (IEVersion_.empty()) ReadIEVersion();
  IEFriendlyName_ = NomeRilascioBrowser(IEVersion_);
}

std::string HTMLHelp::HHVersion() {
  ReadHHVersion();
  return HHVersion_;
}

std::string HTMLHelp::IEVersion() {
  ReadIEVersion();
  return IEVersion_;
}

std::string HTMLHelp::HHFriendlyName() {
  SetHHFriendlyName();
  return HHFriendlyName_;
}

std::string HTMLHelp::IEFriendlyName() {
  SetIEFriendlyName();
  return IEFriendlyName_;
}

// Both versions are read again before the comparison, and the friendly names are rebuilt after it
// to match them.
bool HTMLHelp::HHVerifyMinConfig(int32_t MinHHVersion, int32_t MinIEVersion) {
  ReadHHVersion();
  ReadIEVersion();
  const bool esito = MinimiRaggiunti(MinHHVersion, MinIEVersion, HHVersion_, IEVersion_);
  SetHHFriendlyName();
  SetIEFriendlyName();
  return esito;
}

std::string HTMLHelp::HHSetHelpFile(int16_t intSelHelpFile) const {
  // The qualifier is needed because the plain name would find this method. The result is only
  // returned; CHMFile_ does not change.
  return vardo::HHSetHelpFile(intSelHelpFile, CartellaDati(cartellaProgramma_).string());
}

}  // namespace vardo
