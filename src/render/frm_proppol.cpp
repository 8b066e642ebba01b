/*
 * Builds the polygon dialog and moves values between a cObj and its controls. The constructor
 * creates the widgets, has them translated and connects the signals; SetObj must then bind an
 * object, since the vertex list, the picture path and the fields are filled there. The scroll
 * bar's value is the number of the vertex on show: moving it reloads the two coordinate fields,
 * and typing in them changes the working copy. CmdOk_Click copies fields, picture path and typed
 * vertices into the bound object, while cancelling leaves it as it was.
 */
#include "render/frm_proppol.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/unita.h"
#include "platform/dialoghi_file.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "render/immagini.h"
#include "render/proprieta_oggetti.h"

namespace vardo {
namespace {

QString Rifilato(const std::string& s) { return QString::fromStdString(s).trimmed(); }

// A vertex coordinate as "0.00" with the user's decimal separator.
QString TestoCoordinata(double v) {
  // Two decimals are for display: 12.5 shows as "12,50" where the user's separator is a comma. The
  // working copy keeps the full value, so showing a vertex does not round it.
  QString s = QString::fromStdString(FormattaDecimali(v, 2, true));
  s.replace(QLatin1Char('.'), QLatin1Char(SeparatoreDecimaleUtente()));
  return s;
}

// Side in pixels of the square the preview must fit in; the button around it is 8 pixels larger,
// 56 by 56.
constexpr int kLatoAnteprima = 48;

}  // namespace

// Height 1.0 is the material flag here. A FontSize of 8 with Height 0 gives 0, the same 8 with
// Height 1 gives 8, and 18.5 gives 18.5 in both cases. The result goes into the weight field,
// whose content OK stores back into FontSize.
float PesoMostrato(const cObj& o) {
  return (o.FontSize == 8.0f && o.Height != 1.0) ? 0.0f : o.FontSize;
}

// Children are created before TraduciForm runs, and texts that must survive translation are set
// after it. Qt's parent ownership deletes the widgets with the dialog, so the member pointers own
// nothing.
FRM_PropPol::FRM_PropPol(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(QString::fromUtf8("Proprietà Poligono"));
  Etichetta(this, 1011);

  Icona = new QLabel(this);
  Icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  Txtinfo = new QLabel(this);
  Txtinfo->setObjectName("Txtinfo");
  Txtinfo->setWordWrap(true);
  auto* info = new QHBoxLayout;
  info->addWidget(Icona, 0, Qt::AlignTop);
  info->addWidget(Txtinfo, 1);

  Frame1 = new QGroupBox("Attributi", this);
  Etichetta(Frame1, 1004);
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  Text3 = new QLineEdit(Frame1);
  Text3->setObjectName("Text3");
  Command3_0 = new PulsanteColore("Colore", Frame1);
  Command3_0->setObjectName("Command3_0");
  Etichetta(Command3_0, 907);
  auto* g1 = new QGridLayout(Frame1);
  g1->addWidget(Didascalia("Tipo Linea", 1006, Frame1), 0, 0);
  g1->addWidget(Combo1, 0, 1);
  g1->addWidget(Didascalia("Spessore", 1003, Frame1), 1, 0);
  g1->addWidget(Text3, 1, 1);
  g1->addWidget(Command3_0, 2, 0, 1, 2);
  g1->setRowStretch(3, 1);

  // The helper builds the whole vertex group; its widgets are copied into members because
  // MostraVertice and Vertice_Change work through those.
  const GruppoVertici vertici = CreaGruppoVertici("Vertici", this);
  Frame2 = vertici.Frame;
  LblIndice = vertici.LblIndice;
  Indice = vertici.Indice;
  Text1 = vertici.Text1;
  Text2 = vertici.Text2;
  hv = vertici.hv;

  Frame3 = new QGroupBox("Riempimento", this);
  Etichetta(Frame3, 30825);
  FillNone = new QRadioButton("Nessuno", Frame3);
  FillNone->setObjectName("FillNone");
  Etichetta(FillNone, 847);
  FillCol = new QRadioButton("Colore", Frame3);
  FillCol->setObjectName("FillCol");
  Etichetta(FillCol, 907);
  Command3_1 = new PulsanteColore(QString(), Frame3);
  Command3_1->setObjectName("Command3_1");
  FillBmp = new QRadioButton("Bitmap", Frame3);
  FillBmp->setObjectName("FillBmp");
  Image1 = new QPushButton(Frame3);
  Image1->setObjectName("Image1");
  Image1->setToolTip("Click per cambiare immagine");
  Image1->setFixedSize(kLatoAnteprima + 8, kLatoAnteprima + 8);
  Image1->setIconSize(QSize(kLatoAnteprima, kLatoAnteprima));
  // Radio buttons in one group: with none checked (an unknown fill mode) none shows.
  auto* riempimento = new QButtonGroup(this);
  // A QButtonGroup is exclusive by default, so checking one fill mode unchecks the other two.
  riempimento->addButton(FillNone);
  riempimento->addButton(FillCol);
  riempimento->addButton(FillBmp);
  auto* g3 = new QGridLayout(Frame3);
  g3->addWidget(FillNone, 0, 0);
  g3->addWidget(FillCol, 1, 0);
  g3->addWidget(Command3_1, 1, 1);
  g3->addWidget(FillBmp, 2, 0);
  g3->addWidget(Image1, 2, 1);

  ChkMater = new QCheckBox("Trattare questo poligono come un materiale", this);
  ChkMater->setObjectName("ChkMater");
  Etichetta(ChkMater, 1122);
  Frame4 = new QGroupBox("Caratteristiche materiale", this);
  Etichetta(Frame4, 1123);
  TxtPeso = new QLineEdit(Frame4);
  TxtPeso->setObjectName("TxtPeso");
  LblPeso = new QLabel(Frame4);
  LblPeso->setObjectName("LblPeso");
  TxtCoesione = new QLineEdit(Frame4);
  TxtCoesione->setObjectName("TxtCoesione");
  LblCoesione = new QLabel(Frame4);
  LblCoesione->setObjectName("LblCoesione");
  TxtFi = new QLineEdit(Frame4);
  TxtFi->setObjectName("TxtFi");
  auto* g4 = new QGridLayout(Frame4);
  g4->addWidget(Didascalia("Peso", 476, Frame4), 0, 0);
  g4->addWidget(TxtPeso, 0, 1);
  g4->addWidget(LblPeso, 0, 2);
  g4->addWidget(Didascalia("Coesione", 477, Frame4), 1, 0);
  g4->addWidget(TxtCoesione, 1, 1);
  g4->addWidget(LblCoesione, 1, 2);
  g4->addWidget(Didascalia("Angolo di attrito", 691, Frame4), 2, 0);
  g4->addWidget(TxtFi, 2, 1);
  g4->addWidget(new QLabel(QString::fromUtf8("°"), Frame4), 2, 2);

  CmdOk = new QPushButton("OK", this);
  CmdOk->setObjectName("CmdOk");
  CmdOk->setDefault(true);
  Etichetta(CmdOk, 534);
  CmdAnnulla = new QPushButton("&Annulla", this);
  CmdAnnulla->setObjectName("CmdAnnulla");
  Etichetta(CmdAnnulla, 533);

  auto* alto = new QHBoxLayout;
  alto->addWidget(Frame1);
  alto->addWidget(Frame2);
  auto* basso = new QHBoxLayout;
  basso->addWidget(Frame3);
  auto* materiale = new QVBoxLayout;
  materiale->addWidget(ChkMater);
  materiale->addWidget(Frame4);
  basso->addLayout(materiale);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch();
  bottoni->addWidget(CmdOk);
  bottoni->addWidget(CmdAnnulla);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(info);
  principale->addLayout(alto);
  principale->addLayout(basso);
  principale->addLayout(bottoni);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  TraduciForm(this, false);
  // Set after TraduciForm so that these texts stand whatever the translation put on the controls.
  // The two unit labels are filled here as well, trimmed of surrounding blanks.
  FillBmp->setText("Bitmap");
  Txtinfo->setText(TestoQ(1124, ""));
  RiempiStiliLinea(Combo1, false);
  LblPeso->setText(Rifilato(EtichettaPesi()));
  LblCoesione->setText(Rifilato(EtichettaPressioni()));
  // Holds until SetObj puts the object's own width here.
  Text3->setText("1");

  connect(hv, &QScrollBar::valueChanged, this, [this] { MostraVertice(); });
  // The argument tells Vertice_Change which coordinate was typed: true for x, false for y.
  connect(Text1, &QLineEdit::textEdited, this, [this] { Vertice_Change(true); });
  connect(Text2, &QLineEdit::textEdited, this, [this] { Vertice_Change(false); });
  connect(Image1, &QPushButton::clicked, this, [this] { Image1_Click(); });
  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });

  // The size must be settled before centring, because the move below subtracts half of the
  // dialog's rectangle from the screen's centre.
  adjustSize();
  if (const QScreen* schermo = screen())
    move(schermo->availableGeometry().center() - rect().center());
}

// Keeps the object's address for CmdOk_Click, so the object has to stay alive as long as the
// dialog can be confirmed. Calling it again rebinds the dialog and discards vertex edits that were
// not confirmed.
void FRM_PropPol::SetObj(cObj& oggetto) {
  oggetto_ = &oggetto;
  // The style is used directly as the list index. With five entries, styles 0 to 4 are selected,
  // and a value outside the list leaves the selection where it was.
  TentaPasso([&] {
    if (oggetto.DrawStyle >= 0 && oggetto.DrawStyle < Combo1->count())
      Combo1->setCurrentIndex(oggetto.DrawStyle);
  });
  // A polygon keeps its soil values in general-purpose fields: FontSize is the weight, Xpos the
  // cohesion, Ypos the friction angle, and Height equal to 1.0 marks it as a material. CmdOk_Click
  // uses the same mapping, so both must change together.
  TentaPasso([&] {
    TxtPeso->setText(TestoSingoloUtente(PesoMostrato(oggetto)));
    TxtCoesione->setText(TestoNumero(oggetto.Xpos));
    TxtFi->setText(TestoNumero(oggetto.Ypos));
    ChkMater->setChecked(oggetto.Height == 1.0);
  });
  TentaPasso([&] {
    Text3->setText(QString::number(oggetto.DrawWidth));
    Command3_0->ImpostaValore(oggetto.Color);
    Command3_1->ImpostaValore(oggetto.FillColor);
  });
  TentaPasso([&] {
    // Fresh records also reset every modificato flag. A negative count is treated as no vertices.
    vertici_.assign(static_cast<std::size_t>(std::max(0, oggetto.vCount())), {});
    for (int32_t i = 1; i <= oggetto.vCount(); ++i) {
      // Vertices are numbered from 1 in the object and from 0 in the working copy, so vertex 1
      // goes to element 0.
      Vertice& v = vertici_[static_cast<std::size_t>(i - 1)];
      oggetto.GetVert(i, v.x, v.y);
    }
    // Without the blocker, setRange and setValue could trigger MostraVertice halfway through. The
    // explicit call at the end is needed in any case, as a bar already at 1 would emit nothing for
    // the new object.
    const QSignalBlocker blocco(hv);
    // With no vertices the range is still 1 to 1; the bar is then disabled and MostraVertice
    // leaves the coordinates blank.
    hv->setRange(1, std::max(1, static_cast<int>(vertici_.size())));
    hv->setValue(1);
    hv->setEnabled(!vertici_.empty());
    MostraVertice();
  });
  TentaPasso([&] {
    // Mode 10 covers both colour and picture, and an empty bitmap path is what tells them apart.
    // Any other mode checks no button here.
    if (oggetto.LineMode == 0)
      FillNone->setChecked(true);
    else if (oggetto.LineMode == 10 && oggetto.bitmap.empty())
      FillCol->setChecked(true);
    else if (oggetto.LineMode == 10)
      FillBmp->setChecked(true);
  });
  TentaPasso([&] { MostraImmagine(oggetto.bitmap); });
}

void FRM_PropPol::MostraVertice() {
  const int i = hv->value();
  Indice->setText(QString::number(i));
  // Reached with an empty polygon, where the bar stands at 1 and the list has size 0.
  if (i < 1 || i > static_cast<int>(vertici_.size())) {
    Text1->clear();
    Text2->clear();
    return;
  }
  // Showing a vertex is not typing it: only textEdited marks a vertex as changed.
  const Vertice& v = vertici_[static_cast<std::size_t>(i - 1)];
  Text1->setText(TestoCoordinata(v.x));
  Text2->setText(TestoCoordinata(v.y));
}

// Runs at each edit and parses the whole field again, so typing "12" stores 1 and then 12. The
// other coordinate keeps its full precision: with x at 1.23456, shown as 1.23, typing a new y
// leaves x at 1.23456, and OK writes that pair.
void FRM_PropPol::Vertice_Change(bool asseX) {
  const int i = hv->value();
  if (i < 1 || i > static_cast<int>(vertici_.size())) return;
  Vertice& v = vertici_[static_cast<std::size_t>(i - 1)];
  (asseX ? v.x : v.y) = ValoreNumerico((asseX ? Text1 : Text2)->text().toStdString());
  v.modificato = true;
}

// The path is kept even when no picture can be loaded from it, so OK with the picture fill does
// not lose the name of an unreadable file.
void FRM_PropPol::MostraImmagine(const std::string& percorso) {
  percorso_ = percorso;
  QPixmap anteprima;
  // The picture belongs to the cache and is only read here; an empty path skips the lookup.
  if (const Immagine* im = percorso.empty() ? nullptr : ImmagineDaFile(percorso)) {
    // The longer side becomes 48 and the ratio is kept, so a picture of 200 by 100 is previewed at
    // 48 by 24.
    anteprima = QPixmap::fromImage(
        InQImage(*im).scaled(kLatoAnteprima, kLatoAnteprima, Qt::KeepAspectRatio));
  }
  Image1->setIcon(anteprima.isNull() ? QIcon() : QIcon(anteprima));
}

// An empty result from the file dialog leaves path and preview unchanged. A chosen path reaches
// the object only if the picture fill is checked when OK is pressed.
void FRM_PropPol::Image1_Click() {
  TentaPasso([&] {
    RichiestaDialogoFile r;
    r.filtro = "Files|*.jpg;*.bmp;*.gif";
    const std::string scelto = ApriFileDialogo(this, r);
    if (!scelto.empty()) MostraImmagine(scelto);
  });
}

// Every write to the object happens here, in one pass. With no object bound the dialog just closes
// as accepted.
void FRM_PropPol::CmdOk_Click() {
  if (oggetto_) {
    cObj& o = *oggetto_;
    // A field that yields no width leaves the object's DrawWidth as it was.
    if (const std::optional<int32_t> w = LarghezzaDaCampo(Text3->text())) o.DrawWidth = *w;
    o.Color = Command3_0->Valore();
    o.FillColor = Command3_1->Valore();
    o.DrawStyle = Combo1->currentIndex();
    o.FontSize = static_cast<float>(ValoreNumerico(TxtPeso->text().toStdString()));
    o.Xpos = ValoreNumerico(TxtCoesione->text().toStdString());
    o.Ypos = ValoreNumerico(TxtFi->text().toStdString());
    o.Height = ChkMater->isChecked() ? 1.0 : 0.0;
    // No fill and colour fill both clear the path, because SetObj takes mode 10 with a path as a
    // picture. If no button is checked, mode and path stay untouched, which preserves a fill mode
    // the dialog does not know.
    if (FillNone->isChecked()) {
      o.bitmap.clear();
      o.LineMode = 0;
    } else if (FillCol->isChecked()) {
      o.bitmap.clear();
      o.LineMode = 10;
    } else if (FillBmp->isChecked()) {
      o.LineMode = 10;
      o.bitmap = percorso_;
    }
    for (std::size_t i = 0; i < vertici_.size(); ++i) {
      // Skipping untouched vertices avoids needless ChangeVert calls; the index goes back to
      // counting from 1.
      if (vertici_[i].modificato)
        o.ChangeVert(static_cast<int32_t>(i + 1), vertici_[i].x, vertici_[i].y);
    }
  }
  accept();
}

}  // namespace vardo
