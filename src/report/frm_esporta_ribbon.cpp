// The report window's ribbon: file menu, the Home, Page layout and View tabs, the quick-access
// bar, the font and size lists and the colour galleries.
#include <iterator>

#include <QFontDatabase>
#include <QIcon>

#include "model/lingua.h"
#include "platform/ribbon.h"
#include "report/frm_esporta.h"
#include "shell/icone_comandi.h"

namespace vardo {

namespace {

// Ties a command id to a name looked up in the desktop's icon theme. IconaRelazione walks the rows
// from the top, so they need no sorting.
struct IconaTema {
  int id;
  const char* nome;
};

// Each id stands once, while a name may serve several ids (2 and 3, or 50, 51 and 100). A command
// without a row here, or whose name the theme lacks, gets its picture from IconaComando.
constexpr IconaTema kIcone[] = {
    {2, "document-new"},
    {3, "document-new"},
    {10, "edit-paste"},
    {24, "preferences-desktop-font"},
    {4, "document-open"},
    {5, "document-save-as"},
    {6, "document-save"},
    {7, "document-print"},
    {8, "application-exit"},
    {9, "edit-copy"},
    {11, "view-pages-single"},
    {12, "view-list-text"},
    {16, "edit-find"},
    {17, "edit-find-replace"},
    {19, "format-list-unordered"},
    {20, "format-list-ordered"},
    {21, "edit-select"},
    {22, "edit-select-all"},
    {23, "format-fill-color"},
    {25, "edit-paste"},
    {26, "edit-cut"},
    {27, "format-text-bold"},
    {28, "format-text-italic"},
    {29, "format-text-underline"},
    {30, "format-text-color"},
    {31, "format-justify-left"},
    {32, "format-justify-center"},
    {33, "format-justify-right"},
    {34, "insert-table"},
    {35, "insert-table"},
    {36, "edit-table-insert-row-below"},
    {37, "edit-table-insert-column-right"},
    {38, "select-rectangular"},
    {39, "edit-table-delete-row"},
    {41, "zoom-original"},
    {42, "zoom-in"},
    {45, "edit-undo"},
    {46, "edit-redo"},
    {48, "insert-image"},
    {49, "document-properties"},
    {50, "x-office-document"},
    {51, "x-office-document"},
    {52, "application-pdf"},
    {53, "bookmarks"},
    {57, "document-properties"},
    {69, "view-refresh"},
    {76, "format-justify-fill"},
    {100, "x-office-document"},
};

// Items of a colour set: id and colour.
struct VoceColore {
  // Must differ across the three sets below, because ColoreVoceGalleria searches them as one list
  // and returns the first match.
  int id;
  // Packed as 0xRRGGBB: DisegnaCellaColore takes red from bits 16 to 23, green from 8 to 15 and
  // blue from 0 to 7.
  uint32_t rgb;
};

// Each of the three sets must keep exactly ten entries, the length ColoreVoceGalleria reads from
// each. The order of the rows is the order of the swatches.
constexpr VoceColore kColoriTema[] = {
    {6200, 0xFFFFFF}, {6201, 0x000000}, {6202, 0x1F497D}, {6203, 0xEEECE1}, {6204, 0x4F81BD},
    {6205, 0xC0504D}, {6206, 0x9BBB59}, {6207, 0x8064A2}, {6208, 0x4BACC6}, {6209, 0xF79646}};
constexpr VoceColore kColoriStandard[] = {
    {6400, 0xC00000}, {6401, 0xFF0000}, {6402, 0xFFC000}, {6403, 0xFFFF00}, {6404, 0x92D050},
    {6405, 0x00B050}, {6406, 0x00B0F0}, {6407, 0x0070C0}, {6408, 0x002060}, {6409, 0x7030A0}};
// Listed in display order, not by id: 6423 comes first, before 6420.
constexpr VoceColore kColoriGrandi[] = {
    {6423, 0xFFFF00}, {6420, 0x00FF00}, {6421, 0x00FFFF}, {6422, 0xFF00FF}, {6424, 0x0000FF},
    {6425, 0xFF0000}, {6426, 0x000080}, {6427, 0x008080}, {6428, 0x008000}, {6429, 0x800080}};

}  // namespace

// Searches the three sets in turn. Id 6404 is not among the theme colours and is found at index 4
// of the standard ones, giving 0x92D050. An unknown id gives 0, the same value as the black of
// entry 6201, so the result alone cannot tell the two apart. It stays outside the unnamed
// namespace because frm_esporta_stato.cpp declares and calls it as well.
uint32_t ColoreVoceGalleria(int idVoce) {
  // The sets are passed as bare pointers, which carry no length; hence the fixed bound of ten in
  // the loop below.
  for (const auto* set :
       {std::begin(kColoriTema), std::begin(kColoriStandard), std::begin(kColoriGrandi)}) {
    for (int i = 0; i < 10; ++i)
      if (set[i].id == idVoce) return set[i].rgb;
  }
  return 0;
}

// Tries the desktop theme first and the program's own command pictures second, both at the
// requested size.
QPixmap IconaRelazione(int id, int size) {
  for (const IconaTema& t : kIcone) {
    if (t.id != id) continue;
    const QIcon icona = QIcon::fromTheme(QString::fromLatin1(t.nome));
    // A name the theme does not have gives a null icon; the loop then runs on to its end and
    // control reaches the fallback.
    if (!icona.isNull()) return icona.pixmap(size, size);
  }
  return IconaComando(id, size);
}

// Adds a control whose texts come from the language table under its own id. With an id of 0 or
// less there is no such text, so the control takes `ids` as its id and `caption` as its label, and
// its description is emptied. Returns null when the collection gives no control back.
RibbonControl* FRM_ESPORTA::AddControlTx(RibbonControls& Controls, int ControlType, int32_t id,
                                         bool BeginGroup, const std::string& caption, int32_t ids) {
  RibbonControl* c = Controls.Add(ControlType, id, caption);
  if (!c) return nullptr;
  c->SetId(id);
  c->SetBeginGroup(BeginGroup);
  const std::string testo = LrTx(id, "");
  // This branch replaces the id set just above; the other one replaces the caption the control was
  // added with.
  if (id <= 0) {
    c->SetId(ids);
    c->SetCaption(caption);
    c->SetDescription("");
  } else {
    c->SetCaption(testo);
    c->SetDescription(testo);
    c->SetToolTip(testo);
  }
  return c;
}

// Builds the two-part colour list. Entries carry an id and no text: when a cell is painted, its
// index is turned into the id and the id into a colour through ColoreVoceGalleria.
std::shared_ptr<RibbonGalleryItems> FRM_ESPORTA::CreaGalleryColorItems() {
  auto items = std::make_shared<RibbonGalleryItems>(2010);
  items->SetItemSize(17, 17);
  // Id 0 marks a heading, which the draw callback refuses to paint as a swatch. Index 0 is this
  // heading, 1 to 10 the theme colours, 11 the second heading and 12 to 21 the standard colours,
  // so index 12 is id 6400.
  items->AddItem(0, "Theme Colors");
  for (const VoceColore& v : kColoriTema) items->AddItem(v.id, "");
  items->AddItem(0, "Standard Colors");
  for (const VoceColore& v : kColoriStandard) items->AddItem(v.id, "");
  // The callback keeps a plain pointer to the window and reads the GalleryColorItems member, not
  // `items`. The window must therefore outlive any painting, and the member must hold this same
  // list.
  items->SetDrawItem([this](QPainter& p, const QRect& r, int i, bool sel) {
    return GalleryColorItems_DrawItem(p, r, i, sel);
  });
  return items;
}

// The larger swatches have no headings, so a cell's index is directly its row in kColoriGrandi.
std::shared_ptr<RibbonGalleryItems> FRM_ESPORTA::CreaGalleryLargeColorItems() {
  auto items = std::make_shared<RibbonGalleryItems>(2012);
  items->SetItemSize(32, 32);
  for (const VoceColore& v : kColoriGrandi) items->AddItem(v.id, "");
  items->SetDrawItem([this](QPainter& p, const QRect& r, int i, bool sel) {
    return GalleryLargeColorItems_DrawItem(p, r, i, sel);
  });
  return items;
}

// Fills the ribbon from left to right; ribbon_ must exist already. The ids given here are what the
// handlers go by later, such as 58, 59, 67 and 68 in ControlloModificato. BarraZoom and the two
// colour lists are kept in members because the status bar and painting code use them after this
// method has returned.
void FRM_ESPORTA::CreateRibbon() {
  Ribbon& r = *ribbon_;
  // Passes no caption and 0 as the substitute id, so it suits positive ids only.
  auto tx = [this](RibbonControls& cs, int tipo, int id, bool sep) {
    return AddControlTx(cs, tipo, id, sep, "", 0);
  };
  // A control that shows its caption alone.
  auto semplice = [this](RibbonControls& cs, int tipo, int id, bool sep,
                         const std::string& caption) {
    // An empty caption means "look the text up by id". A caller that wants no text at all has to
    // pass something else and clear it afterwards, as the highlight button below does.
    RibbonControl* c = cs.Add(tipo, id, caption.empty() ? LrTx(id, "") : caption);
    if (c) c->SetBeginGroup(sep);
    return c;
  };

  // The file menu behind the system button.
  RibbonControl& sistema = r.SystemButton();
  sistema.SetCaption("FILE");
  RibbonControls& menu = sistema.CommandBar();
  tx(menu, kRibbonButton, 3, false);
  tx(menu, kRibbonButton, 4, true);
  tx(menu, kRibbonButton, 6, false);
  // Command 5 is both an entry of its own and the opener of a page with the three formats 50, 51
  // and 52.
  RibbonControl* salva = semplice(menu, kRibbonSplitPopup, 5, true, "");
  RibbonControls& pagina = salva->CommandBar();
  pagina.SetButtonStyle(kRibbonStyleCaptionAndDescription);
  RibbonControl* titolo = pagina.Add(kRibbonLabel, 0, TestoLingua(106070, "Save document"));
  titolo->SetWidth(296);
  for (int id : {50, 51, 52}) semplice(pagina, kRibbonButton, id, false, "");
  tx(menu, kRibbonButton, 7, true);
  tx(menu, kRibbonButton, 8, true);
  // Command 8 again, now on the lower edge of the menu; the shared id makes both buttons the same
  // command.
  semplice(menu, kRibbonLowerEdgeButton, 8, false, "");

  // Home.
  RibbonTab* home = r.InsertTab(0, "&Home");
  home->SetId(1);
  RibbonGroup* file = home->AddGroup("File", 2);
  tx(file->Controls(), kRibbonButton, 3, false);
  tx(file->Controls(), kRibbonButton, 4, false);
  // The popup has the same id as the first button inside it, so 6 names both.
  RibbonControl* salvaH = tx(file->Controls(), kRibbonPopup, 6, true);
  tx(salvaH->CommandBar(), kRibbonButton, 6, false);
  tx(salvaH->CommandBar(), kRibbonButton, 5, false);
  tx(file->Controls(), kRibbonButton, 7, true);
  tx(file->Controls(), kRibbonButton, 69, true);

  RibbonGroup* appunti = home->AddGroup(TestoLingua(106075, "Clipboard"), 10);
  for (int id : {9, 25, 26}) tx(appunti->Controls(), kRibbonButton, id, false);

  RibbonGroup* carattere = home->AddGroup(LrTx(24, ""), 24);
  carattere->ShowOptionButton(true);
  // The small corner button has its own id, 3401, apart from the group's 24.
  carattere->OptionButton().SetId(3401);
  carattere->OptionButton().SetDescription(TestoLingua(106073, "Font Dialog"));
  carattere->OptionButton().SetToolTip(TestoLingua(106074, "Show the Font dialog box"));
  RibbonControl* font = semplice(carattere->Controls(), kRibbonComboBox, 402, false,
                                 TestoLingua(106071, "Font Face"));
  font->SetDescription(TestoLingua(106071, "Font Face"));
  font->SetEditable(true);
  font->SetWidth(200);
  font->SetKeyTip("FF");
  // The drop-downs are galleries; the system's font list is read once, here.
  auto fonts = std::make_shared<RibbonGalleryItems>(400);
  // The rows are as wide as the drop-down set further down, 290 pixels.
  fonts->SetItemSize(290, 26);
  // As in the colour lists, the headings have id 0, so the fonts themselves must be numbered from
  // 1.
  fonts->AddItem(0, TestoLingua(106076, "Recently Used Fonts"));
  fonts->AddItem(1, "Times new roman");
  fonts->AddItem(2, "Tahoma");
  fonts->AddItem(0, TestoLingua(106077, "All Fonts"));
  // Incremented before use, which starts the families at 1. Ids 1 and 2 thus occur in both parts
  // of the list, and it is the text that names the font.
  int n = 0;
  for (const QString& f : QFontDatabase::families()) fonts->AddItem(++n, f.toStdString());
  RibbonControl* elencoFont = font->CommandBar().Add(kRibbonGallery, 400, "");
  elencoFont->SetGalleryItems(fonts);
  elencoFont->SetWidth(290);
  elencoFont->SetHeight(508);
  font->SetText("Tahoma");
  RibbonControl* dimensione = semplice(carattere->Controls(), kRibbonComboBox, 50001, false,
                                       TestoLingua(106072, "Font Size"));
  dimensione->SetDescription(TestoLingua(106072, "Font Size"));
  dimensione->SetEditable(true);
  dimensione->SetWidth(50);
  dimensione->SetKeyTip("FS");
  auto misure = std::make_shared<RibbonGalleryItems>(50001);
  misure->SetItemSize(42, 17);
  // The point size doubles as the entry's id: the row "12" has id 12.
  for (int punti : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    misure->AddItem(punti, std::to_string(punti));
  RibbonControl* elencoMisure = dimensione->CommandBar().Add(kRibbonGallery, 50001, "");
  elencoMisure->SetGalleryItems(misure);
  elencoMisure->SetWidth(42);
  // Sixteen sizes at 17 pixels each make 272, so the whole list fits without scrolling. Change
  // this together with the sizes or the row height.
  elencoMisure->SetHeight(272);
  dimensione->SetText("10");
  // Only 27 opens a new group, which sets the three style buttons apart from the two lists before
  // them.
  for (int id : {27, 28, 29})
    semplice(carattere->Controls(), kRibbonButton, id, id == 27, "")->SetToolTip(LrTx(id, ""));
  RibbonControl* colore = semplice(carattere->Controls(), kRibbonPopupBar, 30, true, "");
  // The control was added with the text of id 30; clearing it leaves the picture, and the tooltip
  // carries the name.
  colore->SetCaption("");
  colore->SetToolTip(TestoLingua(106078, "Color"));
  RibbonControls& colori = colore->CommandBar();
  // Stored in the member before the gallery gets it, since the draw callback finds its entries
  // through the member.
  GalleryColorItems = CreaGalleryColorItems();
  RibbonControl* g1 = colori.Add(kRibbonGallery, 2010, "Colors");
  g1->SetGalleryItems(GalleryColorItems);
  // Our cells keep a 2-pixel gap on each side: a row of ten swatches and the scroll bar need 250
  // pixels.
  g1->SetWidth(250);
  g1->SetHeight(90);
  GalleryLargeColorItems = CreaGalleryLargeColorItems();
  RibbonControl* g2 = colori.Add(kRibbonGallery, 2012, "Large Colors");
  g2->SetGalleryItems(GalleryLargeColorItems);
  g2->SetWidth(250);
  g2->SetHeight(80);
  // The blank keeps the lookup by id from running; the next line then removes it.
  RibbonControl* evidenzia = semplice(carattere->Controls(), kRibbonPopupBar, 23, false, " ");
  evidenzia->SetCaption("");
  evidenzia->SetDescription("Highlight Color");
  evidenzia->SetToolTip("Highlight Color");
  RibbonControls& evid = evidenzia->CommandBar();
  evid.Add(kRibbonButton, 0, "Auto")->SetWidth(148);
  // The colour selector shares id 23 with the popup that holds it, while the buttons above and
  // below it have id 0.
  evid.Add(kRibbonColorSelector, 23, "");
  evid.Add(kRibbonButton, 0, "More Colors...")->SetWidth(148);

  RibbonGroup* paragrafo = home->AddGroup(LrTx(43, ""), 43);
  // Replaces the caption the group was created with by text 60, the one the paragraph group of the
  // Page layout tab bears too.
  paragrafo->SetCaption(LrTx(60, ""));
  paragrafo->ShowOptionButton(true);
  paragrafo->OptionButton().SetId(0);
  for (int id : {19, 20, 31, 32, 33})
    semplice(paragrafo->Controls(), kRibbonButton, id, id == 31, "");
  // Command 76 takes its label from text 78, so the caption is passed in and not looked up under
  // its own id.
  semplice(paragrafo->Controls(), kRibbonButton, 76, false, LrTx(78, ""));

  RibbonGroup* trova = home->AddGroup(LrTx(16, ""), 16);
  for (int id : {16, 53, 17}) semplice(trova->Controls(), kRibbonButton, id, false, "");
  RibbonControl* seleziona = semplice(trova->Controls(), kRibbonPopupBar, 21, false, "");
  semplice(seleziona->CommandBar(), kRibbonButton, 22, false, "");
  semplice(seleziona->CommandBar(), kRibbonButton, 100, false, "&Select Objects");

  RibbonGroup* tabella = home->AddGroup(LrTx(34, ""), 34);
  RibbonControl* tab = semplice(tabella->Controls(), kRibbonPopup, 34, true, "");
  for (int id : {35, 36, 37, 38, 39, 49}) semplice(tab->CommandBar(), kRibbonButton, id, false, "");

  RibbonGroup* immagine = home->AddGroup(LrTx(48, ""), 48);
  semplice(immagine->Controls(), kRibbonButton, 48, false, "");

  // Page layout.
  RibbonTab* layout = r.InsertTab(2, LrTx(55, ""));
  // The number given to InsertTab is a place, this one the tab's id; here it is also the number of
  // its caption text.
  layout->SetId(55);
  RibbonGroup* imposta = layout->AddGroup(LrTx(56, ""), 56);
  semplice(imposta->Controls(), kRibbonButton, 57, true, "");
  // 58 and 59 are the top and bottom margins, 67 and 68 the left and right ones. A group starts at
  // 58 and at 67, so each pair of opposite margins stays together.
  for (int id : {58, 59, 67, 68}) {
    RibbonControl* e = semplice(imposta->Controls(), kRibbonEdit, id, id == 58 || id == 67, "");
    e->SetWidth(150 - 70);
    // The arrows reach ControlloModificato as spin notifications, which move the margin by 0.1 cm
    // a step.
    e->SetSpinButtons(true);
  }
  RibbonGroup* par = layout->AddGroup(LrTx(60, ""), 60);
  semplice(par->Controls(), kRibbonLabel, 61, false, "");
  // These two fields and 65 and 66 below look like the margin fields, but ControlloModificato
  // returns false for their ids.
  for (int id : {62, 63}) {
    RibbonControl* e = semplice(par->Controls(), kRibbonEdit, id, false, "");
    e->SetWidth(133 - 60);
    e->SetSpinButtons(true);
  }
  // A plain label: id 0, with its text fetched explicitly from number 64.
  semplice(par->Controls(), kRibbonLabel, 0, true, LrTx(64, ""));
  for (int id : {65, 66}) {
    RibbonControl* e = semplice(par->Controls(), kRibbonEdit, id, false, "");
    e->SetWidth(133 - 60);
    e->SetSpinButtons(true);
  }

  // View.
  RibbonTab* vista = r.InsertTab(3, LrTx(40, ""));
  vista->SetId(40);
  RibbonGroup* documento = vista->AddGroup(LrTx(10, ""), 10);
  semplice(documento->Controls(), kRibbonButton, 12, false, "");
  semplice(documento->Controls(), kRibbonButton, 11, false, "");
  RibbonGroup* mostra = vista->AddGroup(LrTx(15, ""), 15);
  semplice(mostra->Controls(), kRibbonCheckBox, 14, false, "");
  semplice(mostra->Controls(), kRibbonCheckBox, 13, false, "");
  RibbonGroup* zoom = vista->AddGroup(LrTx(40, ""), 40);
  semplice(zoom->Controls(), kRibbonButton, 42, true, "");
  semplice(zoom->Controls(), kRibbonButton, 41, true, "100%");
  // Kept in a member so that StatusBar_SliderPaneClick can move it when the zoom changes in the
  // status bar. Its caption is the bare number, without a percent sign.
  BarraZoom = semplice(zoom->Controls(), kRibbonSlider, 153, true, std::to_string(Zoom()));
  // The same range as the status bar's slider, since both show the same value.
  BarraZoom->SetRange(0, 200);
  BarraZoom->SetPosition(Zoom());
  BarraZoom->SetWidth(100);

  for (int id : {5, 45, 46, 8}) semplice(r.QuickAccess(), kRibbonButton, id, false, "");
  // Done last, when all three tabs are in place, so the window opens on Home.
  home->SetSelected(true);
}

}  // namespace vardo
