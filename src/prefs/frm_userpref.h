#pragma once
// The options panel: a page tree on the left, a header and one page at a time on the right.
// Its host reads and writes the fields only through the properties below; the panel carries
// its own captions in four languages and saves nothing.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include <QWidget>

#include "model/superficie_disegno.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vardo {

class UserGif;
struct VoceColoreScelta;

// A value handed to a field of kind any: a number is written in the user's regional format.
using ValoreQualsiasi = std::variant<double, std::string>;

class UserPref : public QWidget {
  Q_OBJECT

 public:
  explicit UserPref(QWidget* parent = nullptr);

  // Members.
  bool HideUnit = false;
  bool SchemaColoriVisibile = false;
  bool SchemaDXFVisibile = false;
  bool SchemaDatiSocieta = false;
  std::string nodoselezionatokey;

  // Properties.
  std::string CompanyName() const;
  void CompanyName(const std::string&) {}
  std::string DimesTexture() const { return {}; }
  void DimesTexture(const ValoreQualsiasi&) {}
  std::string Version() const;
  Colore backcolor() const;
  void backcolor(Colore c);
  int Language() const { return lingua_; }
  void Language(int l) { lingua_ = l; }
  Colore LinecolorPrimary() const;
  void LinecolorPrimary(Colore c);
  Colore LinecolorSecondary() const;
  void LinecolorSecondary(Colore c);
  Colore Relaz_TablecolorHeading() const;
  void Relaz_TablecolorHeading(Colore c);
  Colore Relaz_TablecolorBack() const;
  void Relaz_TablecolorBack(Colore c);
  int Relaz_TableStyleCell() const;
  void Relaz_TableStyleCell(int stato);
  double Relaz_MargineSinistro() const;
  void Relaz_MargineSinistro(const ValoreQualsiasi& v);
  double Relaz_MargineDestro() const;
  void Relaz_MargineDestro(const ValoreQualsiasi& v);
  double Relaz_MargineSuperiore() const;
  void Relaz_MargineSuperiore(const ValoreQualsiasi& v);
  double Relaz_MargineInferiore() const;
  void Relaz_MargineInferiore(const ValoreQualsiasi& v);
  int Relaz_CenniTeorici() const;
  void Relaz_CenniTeorici(int stato);
  std::string Relaz_HeaderFooter() const;
  void Relaz_HeaderFooter(const ValoreQualsiasi& v);
  int MeasureUnit() const;
  void MeasureUnit(int u);
  int SalvaAutomaticamente() const;
  void SalvaAutomaticamente(int stato);
  std::string SalvaOgni() const;
  void SalvaOgni(const ValoreQualsiasi& v);
  std::string PathWWW() const;
  void PathWWW(const std::string& t);
  void TexturesDownloadLink(const std::string& link);
  std::string PathWebStorage() const;
  void PathWebStorage(const std::string& t);
  std::string Autorizzazionelogo() const;
  void Autorizzazionelogo(const std::string& t);
  std::string logo() const;
  void logo(const std::string& t);
  std::string Autorizzazione() const;
  void Autorizzazione(const std::string& t);
  std::string Firma1() const;
  void Firma1(const std::string& t);
  std::string Firma2() const;
  void Firma2(const std::string& t);
  std::string Path_Terrain_Incoerenti() const;
  void Path_Terrain_Incoerenti(const ValoreQualsiasi& v);
  std::string Path_Terrain_Cohesive() const;
  void Path_Terrain_Cohesive(const ValoreQualsiasi& v);
  std::string Path_Terrain_Rocks() const;
  void Path_Terrain_Rocks(const ValoreQualsiasi& v);
  std::string Path_Terrain_Others() const;
  void Path_Terrain_Others(const ValoreQualsiasi& v);
  std::string Path_EditorTexture() const;
  void Path_EditorTexture(const ValoreQualsiasi& v);
  double DXF_AltezzaText() const;
  void DXF_AltezzaText(const ValoreQualsiasi& v);
  std::string DXF_PathSave() const;
  void DXF_PathSave(const ValoreQualsiasi& v);
  std::string DXF_Scale() const;
  void DXF_Scale(const ValoreQualsiasi& v);
  double Tol_Cur() const;
  void Tol_Cur(const ValoreQualsiasi& v);
  std::string Step_Grid() const;
  void Step_Grid(const ValoreQualsiasi& v);
  double Spes_Linee() const;
  void Spes_Linee(const ValoreQualsiasi& v);
  std::string UtenteRiga1() const;
  void UtenteRiga1(const ValoreQualsiasi& v);
  std::string UtenteRiga2() const;
  void UtenteRiga2(const ValoreQualsiasi& v);
  std::string UtenteRiga3() const;
  void UtenteRiga3(const ValoreQualsiasi& v);
  std::string UtenteRiga4() const;
  void UtenteRiga4(const ValoreQualsiasi& v);
  std::string Societa_citta() const;
  void Societa_citta(const ValoreQualsiasi& v);
  std::string Societa_Provincia() const;
  void Societa_Provincia(const ValoreQualsiasi& v);
  std::string Societa_TelefonoFax() const;
  void Societa_TelefonoFax(const ValoreQualsiasi& v);
  std::string Societa_Email() const;
  void Societa_Email(const ValoreQualsiasi& v);
  std::string Societa_SitoInternet() const;
  void Societa_SitoInternet(const ValoreQualsiasi& v);
  std::string Societa_Logo() const;
  void Societa_Logo(const ValoreQualsiasi& v);
  void ColoreSfondoFinestra(Colore) {}

  // Operations.
  void Trew();
  void selezionanodokey(const std::string& chiave) { nodoselezionatokey = chiave; }
  void Prep_User();
  void ShowAbout();
  void HideRetini(bool v) { nascondiRetini_ = v; }
  void HideTolleranza(bool);
  void HidePassoGriglia(bool);
  void HideScaleDXF(bool);
  void EnableColore2(bool v) { colore2_ = v; }
  void HideColoreSfondo(bool v) { nascondiSfondo_ = v; }

  // Handlers, public for the host's tests.
  void NodoCliccato(QTreeWidgetItem* nodo);
  void CampioneCliccato(int indice);
  void Command1_Click();
  void Command3_Click();
  void cPath_Click(int i);
  void cPath1_Click();
  void VoceColoreScelta();

  // Controls.
  QTreeWidget* TreeView1 = nullptr;
  QLabel* Label44 = nullptr;
  std::vector<QGroupBox*> pagine;  // in the order of the page keys
  QWidget* Picture1 = nullptr;
  QComboBox* Combo1 = nullptr;
  std::array<QLabel*, 16> Picture2{};  // swatches 1 to 15
  QPushButton* Command1 = nullptr;
  QPushButton* Command3 = nullptr;
  std::array<QLineEdit*, 4> TextPercorso{};  // Text1(0) .. Text1(3)
  std::array<QPushButton*, 4> cPath{};
  QLineEdit* TextEditorTexture = nullptr;  // Text1(22)
  QPushButton* cPath1 = nullptr;
  QLabel* LabelDownLoadTextures = nullptr;
  QComboBox* cmbspess = nullptr;
  QLineEdit* TextTolleranza = nullptr;  // Text1(11)
  QLineEdit* TextPasso = nullptr;       // Text1(10)
  QLineEdit* Textdxf_cartella = nullptr;
  QLineEdit* Textdxf_testo = nullptr;
  QLineEdit* Textdxf_scala = nullptr;
  std::array<QLineEdit*, 4> TextMargine{};  // top, bottom, left, right: Text1(4) .. Text1(7)
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QLabel* PictTableI = nullptr;
  QLabel* PictTableB = nullptr;
  QLineEdit* TextIntestazione = nullptr;   // Text1(8)
  std::array<QRadioButton*, 3> Option1{};  // 1 and 2 used
  std::array<QLineEdit*, 9> TextDs{};      // 1 to 8 used
  QLineEdit* Text_riga4 = nullptr;
  QLineEdit* TextLogo = nullptr;
  QLineEdit* TextLogoA = nullptr;
  QPushButton* cmdImage = nullptr;     // beside TextLogo
  QPushButton* PushButton1 = nullptr;  // beside TextLogoA
  QPlainTextEdit* TextAutorizzazione = nullptr;
  QLineEdit* TextFirma1 = nullptr;
  QLineEdit* TextFirma2 = nullptr;
  QCheckBox* ChkSave = nullptr;
  QLineEdit* TextSave = nullptr;
  QLineEdit* FlatEditWWW = nullptr;
  QLineEdit* FlatEditWebStorage = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Prep_SchemaColori();
  // What the colour list's current text stands for.
  struct VoceColoreScelta VoceCorrente() const;
  QWidget* Controllo(const std::string& nome) const;
  // The window's frame, then each page of the tree's nodes.
  void Costruisci();
  void CostruisciColori(QGroupBox* g);
  void CostruisciTexture(QGroupBox* g);
  void CostruisciGrafica(QGroupBox* g);
  void CostruisciDxf(QGroupBox* g);
  void CostruisciRelazione(QGroupBox* g);
  void CostruisciUnita(QGroupBox* g);
  void CostruisciSocieta(QGroupBox* g);
  void CostruisciSalvataggio(QGroupBox* g);
  void CostruisciWww(QGroupBox* g);

  int lingua_ = 0;
  bool nascondiRetini_ = false;
  bool colore2_ = false;
  bool nascondiSfondo_ = false;
  int sceltaUnitaMisura_ = 0;
  Colore sfondo_ = 0;
  Colore primario_ = 0;
  Colore secondario_ = 0;
  // The cross lines keep a colour of their own: the marker in front gives it on a list choice or
  // a palette click, the primary colour's let and the restore button set it directly.
  Colore linee_ = 0;
  bool primarioDavanti_ = true;
  friend class AnteprimaColori;
  Colore intestazioneTabelle_ = 0;
  Colore sfondoTabelle_ = 0;
  std::string linkDownload_;
};

}  // namespace vardo
