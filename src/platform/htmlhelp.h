#pragma once
// The help wrapper class: one help book (its start page) with the topic, keyword and popup
// settings as properties, and the operations that show it in our help viewer. A bare book name
// is found through the registration kept in the program's settings (section "HTML Help": key
// the bare file name, value the folder ending in "/"), else in the program folder. Its texts are
// fixed English texts; its boxes carry the caption "HTML Help Class".
#include <cstdint>
#include <functional>
#include <string>

#include <QPointer>

#include "model/guida_html.h"
#include "platform/finestra_guida.h"

class QWidget;

namespace vardo {

class ArchivioImpostazioni;

inline constexpr const char* kSezioneRegistroGuida = "HTML Help";

class HTMLHelp {
 public:
  // The settings store of the registration and the program folder (where bare names are
  // looked for); the store in use and the executable's folder when not given.
  HTMLHelp();
  HTMLHelp(ArchivioImpostazioni& archivio, std::string cartellaProgramma);

  // Help file and window.
  const std::string& CHMFile() const { return CHMFile_; }
  void CHMFile(const std::string& v) { CHMFile_ = v; }
  const std::string& HHWindow() const { return HHWindow_; }
  void HHWindow(const std::string& v) { HHWindow_ = v; }
  bool HHShowOnTop() const { return HHShowOnTop_; }
  void HHShowOnTop(bool v) { HHShowOnTop_ = v; }

  // Topic and lookups.
  const std::string& HHTopicURL() const { return HHTopicURL_; }
  void HHTopicURL(const std::string& v) { HHTopicURL_ = v; }
  int32_t HHTopicID() const { return HHTopicID_; }
  void HHTopicID(int32_t v) { HHTopicID_ = v; }
  const std::string& HHKeyword() const { return HHKeyword_; }
  void HHKeyword(const std::string& v) { HHKeyword_ = v; }
  const std::string& HHALink() const { return HHALink_; }
  void HHALink(const std::string& v) { HHALink_ = v; }
  const std::string& HHDefaultURL() const { return HHDefaultURL_; }
  void HHDefaultURL(const std::string& v) { HHDefaultURL_ = v; }
  const std::string& HHMsgText() const { return HHMsgText_; }
  void HHMsgText(const std::string& v) { HHMsgText_ = v; }
  const std::string& HHMsgTitle() const { return HHMsgTitle_; }
  void HHMsgTitle(const std::string& v) { HHMsgTitle_ = v; }

  // Registration found by the last HHCheckRegistry.
  const std::string& HHRegFileName() const { return HHRegFileName_; }
  const std::string& HHRegFilePath() const { return HHRegFilePath_; }
  bool HHRegFileExists() const { return HHRegFileExists_; }

  // Popup (written only).
  void HHPopupType(int32_t v) { HHPopupType_ = v; }
  void HHPopupFile(const std::string& v) { HHPopupFile_ = v; }
  void HHPopupID(int32_t v) { HHPopupID_ = v; }
  void HHPopupText(const std::string& v) { HHPopupText_ = v; }
  void HHPopupTextColor(int32_t v) { stile_.coloreTesto = static_cast<uint32_t>(v); }
  void HHPopupBackColor(int32_t v) { stile_.coloreSfondo = static_cast<uint32_t>(v); }
  void HHPopupCustomTextColor(int32_t v) { stile_.coloreTestoPersonale = static_cast<uint32_t>(v); }
  void HHPopupCustomBackColor(int32_t v) {
    stile_.coloreSfondoPersonale = static_cast<uint32_t>(v);
  }
  bool HHPopupCustomColors() const { return HHPopupCustomColors_; }
  void HHPopupCustomColors(bool v) { HHPopupCustomColors_ = v; }
  void HHPopupTextFont(const std::string& v) { stile_.carattere = v; }
  void HHPopupTextSize(const std::string& v) { stile_.dimensione = v; }
  void HHPopupTextBold(bool v) { stile_.grassetto = v; }
  void HHPopupTextItalic(bool v) { stile_.corsivo = v; }
  void HHPopupTextUnderline(bool v) { stile_.sottolineato = v; }
  // The style the next popup uses (tests read it back).
  const StilePopup& StileCorrentePopup() const { return stile_; }

  // Platform facts: the viewer is part of the program; the versions are the Qt runtime's.
  bool HHInstalled();
  std::string HHVersion();
  std::string IEVersion();
  std::string HHFriendlyName();
  std::string IEFriendlyName();

  // The viewer opened by the last display operation; null (with a warning) when none was
  // opened or it has been closed since.
  FinestraGuida* HHWndHandle() const;

  void HHDeleteJumpURLSysMenu(FinestraGuida* HH_hWnd);
  void HHDisplayTopicURL(QWidget* Callingform);
  void HHDisplayTopicID(QWidget* Callingform);
  void HHDisplaySearch(QWidget* Callingform);
  void HHDisplayKeyword(QWidget* Callingform);
  void HHDisplayIndex(QWidget* Callingform);
  void HHDisplayContents(QWidget* Callingform);
  void HHDisplayALink(QWidget* Callingform);
  void HHRegister(const std::string& FileToRegister);
  void HHUnRegister(const std::string& FileToUnRegister);
  bool HHCheckRegistry(const std::string& FileToCheck);
  void HHClose();
  void HHDisplayPopup(QWidget* Callingform);
  void HHInvokeWhatsThisHelp(QWidget* Callingform);
  bool HHVerifyMinConfig(int32_t MinHHVersion, int32_t MinIEVersion);
  bool EnsureFileExists(std::string& FileToFind);
  std::string HHSetHelpFile(int16_t intSelHelpFile) const;

  // Tests give the component version in place of the Qt runtime's (empty restores it).
  void ImpostaLetturaVersione(std::function<std::string()> leggi) {
    leggiVersione_ = std::move(leggi);
  }

 private:
  enum class Vista { Pagina, Sommario, Indice, Ricerca };

  bool IsHelpFile(const std::string& nome) const;
  bool IsPopupTextFile(const std::string& nome) const;
  bool GetRegistryValue(const std::string& nomeValore, std::string& dati) const;
  void ShowErrorBox(const std::string& testo) const;
  void ShowWarningBox(const std::string& testo) const;
  void ShowInfoBox(const std::string& testo) const;
  std::string GetFileVersionText() const;
  void ReadHHVersion();
  void ReadIEVersion();
  void SetHHFriendlyName();
  void SetIEFriendlyName();

  // The checks shared by the display operations; the resolved start page when they pass.
  bool PreparaFile();
  QWidget* Proprietario(QWidget* Callingform) const;
  // Opens the named viewer on the book at a page (empty: the start page); null when the page
  // is not in the book.
  FinestraGuida* Apri(QWidget* proprietario, const std::string& finestra, const std::string& pagina,
                      Vista vista);
  void Cerca(QWidget* Callingform, const std::string& elenco, bool collegamenti);

  ArchivioImpostazioni* archivio_;
  std::string cartellaProgramma_;
  std::function<std::string()> leggiVersione_;

  std::string CHMFile_, HHWindow_;
  bool HHShowOnTop_ = false;
  std::string HHTopicURL_;
  int32_t HHTopicID_ = 0;
  std::string HHKeyword_, HHALink_, HHDefaultURL_, HHMsgText_, HHMsgTitle_;
  std::string HHRegFileName_, HHRegFilePath_;
  bool HHRegFileExists_ = false;
  int32_t HHPopupType_ = 0;
  std::string HHPopupFile_;
  int32_t HHPopupID_ = 0;
  std::string HHPopupText_;
  bool HHPopupCustomColors_ = false;
  StilePopup stile_;
  bool HHInstalled_ = false;
  std::string HHVersion_, IEVersion_, HHFriendlyName_, IEFriendlyName_;
  QPointer<FinestraGuida> HHWndHandle_;
};

// The popup's text as rich text in the font and colours of the style (colours as 0x00BBGGRR);
// a text and background of one colour keep the tooltip's own colours, which stay readable.
std::string TestoRiccoPopup(const std::string& testo, StilePopup& stile, bool coloriPersonali);

}  // namespace vardo
