// The design window's calculation run, its results page, the five result charts and the
// information icon of the global checks.
#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/chart.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "platform/user_gif.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/griglia_risultati_tr.h"
#include "reinforced/risultati_tr.h"
#include "reinforced/tipologia_tr.h"
#include "shell/avvio.h"
#include "shell/guardia_analisi.h"

namespace vardo {

namespace {

// An id without a translation yields predefinito, so callers that pass a fallback still get a
// readable label.
QString T(int32_t id, const std::string& predefinito = {}) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The results grid through its std::string cells, growing to every row written.
struct GrigliaTesti {
  // Holds a reference, not a copy: the grid must outlive this adapter, which is why the handlers
  // build one on the stack for a single fill.
  FlexGrid& g;
  int Rows() const { return g.Rows(); }
  int Cols() const { return g.Cols(); }
  void SetTextMatrix(int r, int c, const std::string& s) { g.SetTextMatrix(r, c, Q(s)); }
};

// Only ever adds rows. The vectors passed here keep slot 0 unused, so their size already counts
// the header row: 60 layers give size 61, and a 50-row grid becomes 61 rows. After a shorter
// result the surplus rows are still there and have to be blanked by whoever fills the grid.
void Cresci(FlexGrid& g, std::size_t righe) {
  if (static_cast<int>(righe) > g.Rows()) g.SetRows(static_cast<int>(righe));
}

// The parent owns the box and deletes it with itself. It is read-only because its text is a
// computed result that is written from code.
QLineEdit* Casella(QWidget* genitore, const char* nome) {
  auto* c = new QLineEdit(genitore);
  c->setObjectName(nome);
  c->setReadOnly(true);
  c->setAlignment(Qt::AlignRight);
  return c;
}

// Created hidden; Load_Risultati_VerificheGlobali shows it beside a factor that is insufficient.
QLabel* Avviso(QWidget* genitore, const char* nome) {
  auto* l = new QLabel(genitore);
  l->setObjectName(nome);
  const int lato = genitore->style()->pixelMetric(QStyle::PM_SmallIconSize);
  l->setPixmap(genitore->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(lato, lato));
  l->setVisible(false);
  return l;
}

QLabel* Etichetta(QWidget* genitore, int32_t id, const char* predefinito) {
  auto* l = new QLabel(T(id, predefinito), genitore);
  l->setWordWrap(true);
  return l;
}

// Steps 1 to 11 map to the texts 99602 to 99612, so step 3 reads text 99604. Any other value gives
// an empty string, and the failure message then leaves the step out.
std::string NomePasso(PassoCalcoloTR p) {
  const int k = static_cast<int>(p);
  return k >= 1 && k <= 11 ? TestoLingua(99601 + k, "") : std::string();
}

}  // namespace

// Completes page 8 and wires its controls. The page with its layout, the combination list, both
// grids, the chart holders, the tabs and the pop-up menu must exist by now. Call it once: a second
// call would add the widgets and connections again.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciRisultati() {
  QWidget* pagina = PagineDati[8];
  // The cast is unchecked, so page 8 must have been given a vertical box layout.
  auto* colonna = static_cast<QVBoxLayout*>(pagina->layout());

  auto* scelta = new QHBoxLayout;
  // Taken out of the column first, so that the new row alone manages the list. The row then goes
  // in at position 0, above everything else on the page.
  colonna->removeWidget(CmbCombinazioni);
  scelta->addWidget(CmbCombinazioni, 1);
  Command7 = new QPushButton(T(30815, "Inviluppo"), pagina);
  Command7->setObjectName("Command7");
  scelta->addWidget(Command7);
  colonna->insertLayout(0, scelta);

  auto* gruppo = new QGroupBox(T(2140, "Verifiche globali"), pagina);
  gruppo->setObjectName("Frame4");
  Frame4 = gruppo;
  auto* griglia = new QGridLayout(gruppo);
  TxtRibaltamento = Casella(gruppo, "TxtRibaltamento");
  TxtScorrimento = Casella(gruppo, "TxtScorrimento");
  TxtCaricoLimite = Casella(gruppo, "TxtCaricoLimite");
  ImgFr = Avviso(gruppo, "ImgFr");
  ImgFs = Avviso(gruppo, "ImgFs");
  ImgFQ = Avviso(gruppo, "ImgFQ");
  griglia->addWidget(Etichetta(gruppo, 2141, "Coef. sicurezza a ribaltamento (Csv)"), 0, 0);
  griglia->addWidget(Etichetta(gruppo, 2142, "Coef. sicurezza a scorrimento (Csd)"), 1, 0);
  griglia->addWidget(Etichetta(gruppo, 2143, "Coef. sicurezza a carico limite (Csq)"), 2, 0);
  int r = 0;
  // The order of the pairs has to follow the three labels above, since r places each box and icon
  // on the row of its label: overturning 0, sliding 1, bearing 2.
  for (auto [testo, immagine] :
       {std::pair{TxtRibaltamento, ImgFr}, {TxtScorrimento, ImgFs}, {TxtCaricoLimite, ImgFQ}}) {
    testo->setMaximumWidth(90);
    griglia->addWidget(testo, r, 1);
    griglia->addWidget(immagine, r, 2);
    ++r;
  }
  // A hidden icon takes no room in a layout. Reserving its width keeps the boxes from shifting
  // when a warning appears.
  griglia->setColumnMinimumWidth(2, style()->pixelMetric(QStyle::PM_SmallIconSize));
  UserControl11 = new UserGif(gruppo);
  UserControl11->setObjectName("UserControl11");
  griglia->addWidget(UserControl11, 0, 3, Qt::AlignTop);
  griglia->setColumnStretch(0, 1);
  // Looked up rather than fixed, because the row inserted at the top has moved Fgout down by one
  // place.
  const int dopoFgout = colonna->indexOf(Fgout) + 1;
  colonna->insertWidget(dopoFgout, gruppo);

  auto* blocchi = new QGroupBox(T(31110, "Blocchi"), pagina);
  blocchi->setObjectName("GroupBoxBlocchi");
  GroupBoxBlocchi = blocchi;
  auto* colBlocchi = new QVBoxLayout(blocchi);
  colonna->removeWidget(FgoutBlocchi);
  FgoutBlocchi->setParent(blocchi);
  colBlocchi->addWidget(FgoutBlocchi, 1);
  // Row 0 and column 0 are the fixed margins, leaving columns 1 to 7 for data. The 50 rows are
  // only a starting size that Cresci raises when a result needs more.
  FgoutBlocchi->SetFixedRows(1);
  FgoutBlocchi->SetFixedCols(1);
  FgoutBlocchi->SetCols(8);
  FgoutBlocchi->SetRows(50);
  const char* intestazioni[] = {"", "Nr", "X", "Y"};
  // Only columns 1 to 3 have constant headers. Those of 4 to 7 come with the results and are
  // written by Load_Risultati_Bloocchi.
  for (int c = 1; c <= 3; ++c) FgoutBlocchi->SetTextMatrix(0, c, intestazioni[c]);
  FgoutBlocchi->SetColWidth(0, 12);
  const int larghezze[] = {0, 28, 36, 36, 66, 66, 54, 54};
  for (int c = 1; c <= 7; ++c) FgoutBlocchi->SetColWidth(c, larghezze[c]);
  FgoutBlocchi->setMinimumHeight(96);
  // Room for two lines of text, since the headers of columns 4 to 7 can contain a line break.
  FgoutBlocchi->SetRowHeight(0, 2 * fontMetrics().height() + 6);
  auto* righe = new QGridLayout;
  TxtBlocchiRibaltamento = Casella(blocchi, "TxtBlocchiRibaltamento");
  TxtBlocchiScorrimento = Casella(blocchi, "TxtBlocchiScorrimento");
  TxtBlocchiCaricoLimite = Casella(blocchi, "TxtBlocchiCaricoLimite");
  r = 0;
  for (auto [id, testo, casella] :
       {std::tuple{2141, "Coef. sicurezza a ribaltamento (Csv)", TxtBlocchiRibaltamento},
        {2142, "Coef. sicurezza a scorrimento (Csd)", TxtBlocchiScorrimento},
        {2143, "Coef. sicurezza a carico limite (Csq)", TxtBlocchiCaricoLimite}}) {
    righe->addWidget(Etichetta(blocchi, id, testo), r, 0);
    casella->setMaximumWidth(90);
    righe->addWidget(casella, r, 1);
    ++r;
  }
  righe->setColumnStretch(0, 1);
  colBlocchi->addLayout(righe);
  colonna->insertWidget(colonna->indexOf(gruppo) + 1, blocchi);
  // Stays hidden until Load_Risultati_Bloocchi gets a result marked visible.
  blocchi->setVisible(false);
  // The layer grid takes the room the two groups leave.
  Fgout->setMinimumHeight(120);
  colonna->setStretchFactor(Fgout, 3);
  colonna->setStretchFactor(blocchi, 2);

  // Slot 0 is skipped so that a chart's index equals the index of its tab, which Picture1_Click
  // relies on when it picks the chart.
  for (std::size_t k = 1; k < ChartControl.size(); ++k) {
    auto* posto = new QVBoxLayout(ChartControl[k]);
    posto->setContentsMargins(0, 0, 0, 0);
    Grafico[k] = new Chart(ChartControl[k]);
    Grafico[k]->setObjectName(QStringLiteral("ChartControl%1").arg(k));
    posto->addWidget(Grafico[k]);
    const int indice = static_cast<int>(k);
    // The number is stored before the menu opens because popup returns at once; mnupreview_Click
    // reads it later to find the chart that was right-clicked. The index is captured by value, so
    // each chart keeps its own.
    Grafico[k]->TastoDestro = [this, indice](const QPoint& globale) {
      variabiliFinestraTR().GraficoAnteprima = static_cast<int16_t>(indice);
      mnuprintpreview->popup(globale);
    };
  }

  // Qt sends -1 when the list is emptied, for example while it is being refilled; no combination
  // corresponds to that, so it is dropped.
  connect(CmbCombinazioni, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) CmbCombinazioni_Click(i);
  });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(UserControl11, &UserGif::Click, this, [this] { UserControl11_Click(); });
  connect(Picture1, &QTabWidget::currentChanged, this, [this](int k) { Picture1_Click(k); });
  Comandi.Registra(278, [this] { CmdCalcle_Design_Click(); });
  // The chart preview of the charts' pop-up shows one of these.
  GraficoRisultati = [this](int16_t n) {
    // Numbers outside 1 to 5 give null, on which mnupreview_Click does nothing.
    return n >= 1 && n <= 5 ? Grafico[static_cast<std::size_t>(n)] : nullptr;
  };
}

// ---- the run ----

void FRM_TIPOLOGIE_TERRARINFORZATA::CmdCalcle_Design_Click() {
  // Tested before the guard object is created. The guard then lives until the function returns, so
  // it also spans the failure message and the switch to the results page.
  if (AnalisiInCorso()) return;
  const GuardiaAnalisi guardia;
  if (CommandBars) CommandBars->RequestUpdate();
  VariabiliFinestraTR& v = variabiliFinestraTR();
  StatoAnteprima& a = statoAnteprima();
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, v.TipologiaCorrente);
  if (!t) return;
  // The two options live on the analysis page; without it the typology keeps its own.
  int16_t angolo = t->AngoloRotturaImposto;
  // Looked up by object name at each run, so the page may be absent. The current angle is also
  // passed to the conversion as its second argument.
  if (auto* testo = findChild<QLineEdit*>("FlatEditAngoloRottutaImposto"))
    angolo = AngoloImpostoDaTesto(testo->text().toStdString(), angolo);
  std::string condizione = t->Condizione;
  if (auto* opzioni = findChild<QComboBox*>("ComboBoxOpzioniAnalisi"))
    condizione = CondizioneDaOpzione(opzioni->currentIndex());
  // Tab 0 has no result chart, those being on 1 to 5, so no chart of earlier results stays in
  // front during the run.
  Picture1->setCurrentIndex(0);

  // The callback selects combination 0, the typology's own layers, before it redraws, so the
  // drawing does not depend on a combination chosen earlier.
  const EsitoCalcoloTR esito = CalcoloTerraRinforzata(
      p_, motore_, unitaVisualizzazione(), v.TipologiaCorrente, condizione, angolo,
      a.StatoDisegnoTR,
      [this, &a] {
        a.CombinazioneVisualizzata = 0;
        RedrawTR();
      },
      RoutineCalcolo);
  // Comes before the outcome is examined, so an incomplete run marks the project as modified too.
  SegnaModificaTR(p_);
  if (!esito.Completato) {
    std::string messaggio = TestoLingua(99600, "Il calcolo non è stato completato");
    // Builds the message from the parts that are known. If unnamed combination 2 stops at step 3,
    // the fallback texts give "Il calcolo non è stato completato (combinazione 2): " followed by
    // text 99604 and a full stop.
    if (esito.Combinazione > 0) {
      const std::size_t k = static_cast<std::size_t>(esito.Combinazione);
      const std::string nome = k < t->Combinazioni.size() && !t->Combinazioni[k].Nome.empty()
                                   ? t->Combinazioni[k].Nome
                                   : std::to_string(k);
      messaggio += " (" + TestoLingua(99601, "combinazione") + " " + nome + ")";
    }
    const std::string passo = NomePasso(esito.Passo);
    if (!passo.empty()) messaggio += ": " + passo;
    MostraMessaggio(messaggio + ".", statoAvvio().TitoloApplicazione, TipoMessaggio::Avviso);
    RedrawTR();
    return;
  }
  // Entering the page fills the combination list, which shows combination 1.
  if (TabControl2->currentIndex() == 8)
    TabControl2_Click(8);
  else
    TabControl2->setCurrentIndex(8);
}

// ---- the results page ----

void FRM_TIPOLOGIE_TERRARINFORZATA::CmbCombinazioni_Click(int indice) {
  const int t = variabiliFinestraTR().TipologiaCorrente;
  // List entries count from 0 and combinations from 1, so the first entry shows combination 1.
  const int k = indice + 1;
  const ReinforcedEarthTypology* tip = TipologiaValida(p_.TerreRinforzate, t);
  const std::vector<LayerTR> nessuno;
  // Binds a reference and copies no layers, so nessuno must be declared first and live as long as
  // strati. A missing typology or combination falls back to this empty list.
  const std::vector<LayerTR>& strati = tip && static_cast<std::size_t>(k) < tip->Combinazioni.size()
                                           ? tip->Combinazioni[static_cast<std::size_t>(k)].Rinforzi
                                           : nessuno;
  Cresci(*Fgout, strati.size());
  GrigliaTesti g{*Fgout};
  RiempiGrigliaRisultati(g, strati, FattoreForze(), SeparatoreDecimaleUtente());
  Load_Risultati_VerificheGlobali(t, k);
  Load_Risultati_Bloocchi(t, k);
  // Set before the chart, which plots the combination shown.
  statoAnteprima().CombinazioneVisualizzata = static_cast<int16_t>(k);
  // Called directly because the tab itself has not changed and no signal will come. Only the chart
  // in front is plotted again; the others are plotted when their tab is opened.
  Picture1_Click(Picture1->currentIndex());
  RedrawTR();
}

// Shows the typology's own layers instead of those of one combination. They go with the value 0 of
// CombinazioneVisualizzata, which Grafici reads in the same sense.
void FRM_TIPOLOGIE_TERRARINFORZATA::Command7_Click() {
  const ReinforcedEarthTypology* t =
      TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente);
  const std::vector<LayerTR> nessuno;
  const std::vector<LayerTR>& strati = t ? t->Rinforzi : nessuno;
  Cresci(*Fgout, strati.size());
  GrigliaTesti g{*Fgout};
  RiempiGrigliaRisultati(g, strati, FattoreForze(), SeparatoreDecimaleUtente());
  statoAnteprima().CombinazioneVisualizzata = 0;
  RedrawTR();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Risultati_VerificheGlobali(int tipologia,
                                                                    int combinazione) {
  const std::array<std::pair<QLineEdit*, QLabel*>, 3> campi = {
      {{TxtRibaltamento, ImgFr}, {TxtScorrimento, ImgFs}, {TxtCaricoLimite, ImgFQ}}};
  // All three checks are reset before anything can return early, so a typology or combination
  // without results shows empty boxes rather than the previous figures. The colour is reset as
  // well, because a red style sheet would otherwise stay on the box.
  for (const auto& [testo, immagine] : campi) {
    immagine->setVisible(false);
    testo->setStyleSheet(QStringLiteral("color: black"));
    testo->clear();
  }
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, tipologia);
  if (!t) return;
  const auto v = VerificheGlobali(*t, combinazione, EtichettaForze(), SeparatoreDecimaleUtente());
  if (!v) return;
  // Same order as campi: the loop below pairs the two arrays by position, so a change to one needs
  // the same change in the other.
  const std::array<const RapportoVerificaTR*, 3> rapporti = {&v->Ribaltamento, &v->Scorrimento,
                                                             &v->CaricoLimite};
  for (std::size_t i = 0; i < campi.size(); ++i) {
    campi[i].first->setText(Q(rapporti[i]->Testo));
    if (rapporti[i]->Insufficiente) {
      campi[i].first->setStyleSheet(QStringLiteral("color: red"));
      campi[i].second->setVisible(true);
    }
  }
  // Kept for UserControl11_Click, which shows it when the information icon is clicked.
  variabiliFinestraTR().TestoInfoVerifiche = v->TestoInfo;
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Risultati_Bloocchi(int tipologia, int combinazione) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, tipologia);
  const RisultatiBlocchiTR r = t ? RisultatiBlocchi(*t, combinazione, EtichettaForze(),
                                                    FattoreForze(), SeparatoreDecimaleUtente())
                                 : RisultatiBlocchiTR{};
  GroupBoxBlocchi->setVisible(r.Visibile);
  // A hidden group needs no refresh: its cells keep their old content and are rewritten before it
  // is next shown with results.
  if (!r.Visibile) return;
  for (int c = 4; c <= 7; ++c) {
    const QString testo = Q(r.Intestazioni[static_cast<std::size_t>(c)]);
    FgoutBlocchi->SetTextMatrix(0, c, testo);
    // Wide enough for the longer line of its header.
    int larghezza = 72;
    // The width is the largest of 72 and each line's width plus 14. Lines of 50 and 80 pixels give
    // 64 and 94, so the column becomes 94.
    for (const QString& riga : testo.split(QStringLiteral("\r\n")))
      larghezza = std::max(larghezza, FgoutBlocchi->fontMetrics().horizontalAdvance(riga) + 14);
    FgoutBlocchi->SetColWidth(c, larghezza);
  }
  Cresci(*FgoutBlocchi, r.Righe.size());
  // Runs over the grid's rows, not the result's, to wipe what a longer earlier result left. With
  // Righe of size 4 in a 50-row grid, rows 1 to 3 are filled and 4 to 49 are blanked.
  for (int i = 1; i < FgoutBlocchi->Rows(); ++i)
    for (int c = 1; c <= 7; ++c)
      FgoutBlocchi->SetTextMatrix(
          i, c,
          static_cast<std::size_t>(i) < r.Righe.size()
              ? Q(r.Righe[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)])
              : QString());
  TxtBlocchiRibaltamento->setText(Q(r.Ribaltamento));
  TxtBlocchiScorrimento->setText(Q(r.Scorrimento));
  TxtBlocchiCaricoLimite->setText(Q(r.CaricoLimite));
}

// ---- the charts ----

void FRM_TIPOLOGIE_TERRARINFORZATA::Picture1_Click(int scheda) {
  // A null description means that the tab has no chart. For the others the tab index also selects
  // the chart, so a described tab must have one in Grafico.
  const GraficoRisultatoTR* g = GraficoDellaScheda(scheda);
  if (!g) return;
  const std::string titolo = TestoLingua(g->IdTitolo, g->Titolo);
  Grafici(*Grafico[static_cast<std::size_t>(scheda)], g->Colonna, titolo, "series", titolo);
}

// Plots one column of the layer results as a single series. What it plots depends on
// CombinazioneVisualizzata, so callers set that first.
void FRM_TIPOLOGIE_TERRARINFORZATA::Grafici(Chart& grafico, int colonna, const std::string& titolo,
                                            const std::string& serie,
                                            const std::string& titoloAsse) {
  // The records behind the grid: the combination shown, or the wall's layers for the envelope.
  const ReinforcedEarthTypology* t =
      TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente);
  const int k = statoAnteprima().CombinazioneVisualizzata;
  std::vector<LayerTR> strati;
  if (t && k == 0)
    strati = t->Rinforzi;
  else if (t && k > 0 && static_cast<std::size_t>(k) < t->Combinazioni.size())
    strati = t->Combinazioni[static_cast<std::size_t>(k)].Rinforzi;
  const auto punti = PuntiGraficoTR(strati, colonna, FattoreForze());
  // One row per point, with rows and columns counted from 1: the first value of the pair goes in
  // column 1, the second in column 2. Without layers to read, strati stays empty.
  GrigliaGrafico dati(static_cast<int>(punti.size()), 2);
  for (std::size_t i = 0; i < punti.size(); ++i) {
    dati.Imposta(static_cast<int>(i) + 1, 1, punti[i].first);
    dati.Imposta(static_cast<int>(i) + 1, 2, punti[i].second);
  }
  grafico.ImpostaLegenda(1, serie);
  grafico.ImpostaDati(dati);
  grafico.ImpostaTitoloAsseX("Y");
  grafico.ImpostaTitoloAsseY(titoloAsse);
  grafico.ImpostaTitolo(titolo);
  // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x3366CC would become 51, 102,
  // 204.
  const uint32_t c = ColorePaletteGrafico(colonna);
  grafico.ImpostaColore(1, QColor(static_cast<int>((c >> 16) & 0xFF),
                                  static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::UserControl11_Click() {
  MostraMessaggio(variabiliFinestraTR().TestoInfoVerifiche, statoAvvio().TitoloApplicazione,
                  TipoMessaggio::Informazione);
}

}  // namespace vardo
