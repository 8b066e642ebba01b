// The analysis run of the editor (command 604, F5), the data-check list (command 279) and the
// free-form surface search (command 30947). The run stays on the interface thread: the search's
// observer shows the newest trial figure and read-out line at a steady pace and lets pending
// events run, while one guard keeps every command, the canvas input but Esc, the close of the
// program and the redraw requests away from the project until the run ends.

#include <exception>
#include <memory>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include "dem/controllo_dati_dem.h"
#include "dem/frm_geotecdem.h"
#include "editor/frm_disegno.h"
#include "editor/frm_lista.h"
#include "editor/progetto_comandi.h"
#include "editor/stato_editor.h"
#include "engine/analisi.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/servizi_sezione.h"
#include "engine/superfici.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {

namespace {

constexpr int kSchedaRisultati = 7;
constexpr int kChiaveFigura = 7000;  // overlay keys of the trial figure, kChiaveFigura and up
constexpr double kPassoMs = 40.0;

SessioneRicerca& sessioneEditor() {
  static SessioneRicerca s;
  return s;
}

bool Acceso(Flag f) { return f != kFalso; }

bool InputCanvas(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Everything that must stay still while a run is on. Built after the run's first look at the
// message loop, ended on every way out of it.
class FiltroAnalisi : public QObject {
 public:
  FiltroAnalisi(FRM_Disegno& e, LavoroQualsiasi* lavoro) : e_(e) {
    e_.lavoroAnalisi_ = lavoro;
    qApp->installEventFilter(this);
    if (MDIForm1* m = e_.Principale()) {
      ridisegnoPrincipale_ = m->Canvas_Paint_redraw;
      m->Canvas_Paint_redraw = [this] { ridisegnoRichiesto_ = true; };
    }
    InstallaRidisegno([this] { ridisegnoRichiesto_ = true; });
  }
  ~FiltroAnalisi() override {
    qApp->removeEventFilter(this);
    e_.lavoroAnalisi_ = nullptr;
    if (MDIForm1* m = e_.Principale()) m->Canvas_Paint_redraw = ridisegnoPrincipale_;
    FRM_Disegno* editor = &e_;
    InstallaRidisegno([editor] { editor->Canvas_Paint_redraw(); });
  }
  FiltroAnalisi(const FiltroAnalisi&) = delete;
  FiltroAnalisi& operator=(const FiltroAnalisi&) = delete;

  // A redraw asked for during the run, to be made once it has ended.
  bool RidisegnoRichiesto() const { return ridisegnoRichiesto_; }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Close && e_.Principale() != nullptr &&
        oggetto == e_.Principale()) {
      evento->ignore();
      return true;
    }
    if (!InputCanvas(evento->type())) return false;
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (w == nullptr || w->window() != e_.window()) return false;
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
      statoRicercaQualsiasi().InterrompiRicerca = kVero;
      if (e_.lavoroAnalisi_ != nullptr) e_.lavoroAnalisi_->BlocchiDEM.InterrompiDEM = -1;
      return true;
    }
    // Input on the canvas, the editor and the ribbon alike: nothing may change the project
    // under the search. Paint and timer events still pass.
    return true;
  }

 private:
  FRM_Disegno& e_;
  std::function<void()> ridisegnoPrincipale_;
  bool ridisegnoRichiesto_ = false;
};

namespace {

// The hourglass of the free-form branch and of the searches: an override cursor that the guard
// takes back on every way out.
void Clessidra(bool accesa) {
  if (accesa)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

std::function<double()> OrologioPredefinito() {
  auto t = std::make_shared<QElapsedTimer>();
  t->start();
  return [t] { return static_cast<double>(t->nsecsElapsed()) / 1e6; };
}

void ScriviInformazione(FRM_Disegno& e, const std::string& testo) {
  e.TestoRiepilogo = testo;
  if (e.Principale() != nullptr && e.Principale()->TxtInfo != nullptr)
    e.Principale()->TxtInfo->setText(QString::fromStdString(testo));
}

// The first pane of the status bar holds the progress of a running search and, at the end, the
// count and the time: in short, as the bar has little room, with the whole sentence as its tip.
constexpr int32_t kPaneAvanzamento = 200;

void ScriviAvanzamento(FRM_Disegno& e, const std::string& breve, const std::string& intero) {
  if (e.Principale() == nullptr || e.Principale()->StatusBar == nullptr) return;
  if (StatusBarPane* pane = e.Principale()->StatusBar->FindPane(kPaneAvanzamento)) {
    pane->SetWidth(kLarghezzaPredefinita);
    pane->SetText(breve);
    pane->SetToolTip(intero);
  }
}

void ImpostaFiguraProva(Canvas& c, const FiguraProva& f, bool raggi, bool conci) {
  c.RimuoviFigure();
  const std::size_t lati = f.X.size();
  if (lati < 2) return;
  FiguraSovrapposta arco;
  arco.forma = FiguraSovrapposta::Forma::Polilinea;
  for (std::size_t i = 0; i < lati; ++i) arco.punti.push_back({f.X[i], f.YArco[i]});
  int chiave = kChiaveFigura;
  c.ImpostaFigura(chiave++, arco);
  if (raggi) {
    for (std::size_t i : {std::size_t{0}, lati - 1}) {
      FiguraSovrapposta r;
      r.punti = {{f.Xc, f.Yc}, {f.X[i], f.YArco[i]}};
      c.ImpostaFigura(chiave++, r);
    }
  }
  if (conci) {
    for (std::size_t i = 1; i + 1 < lati; ++i) {
      FiguraSovrapposta l;
      l.punti = {{f.X[i], f.YArco[i]}, {f.X[i], f.YTerreno[i]}};
      c.ImpostaFigura(chiave++, l);
    }
  }
  c.update();
}

// Kept figures go into the back buffer, where they stay until the next redraw; the overlay
// figure goes so as not to be left over them.
void TieniFigure(Canvas& c, std::span<const FiguraProva> figure) {
  c.RimuoviFigure();
  SuperficieQImage& s = c.Superficie();
  const ModoDisegno prima = s.DrawMode;
  s.DrawMode = ModoDisegno::XorPen;
  std::vector<PuntoUtente> punti;
  for (const FiguraProva& f : figure) {
    punti.clear();
    for (std::size_t i = 0; i < f.X.size(); ++i) punti.push_back({f.X[i], f.YArco[i]});
    if (punti.size() > 1) s.Polilinea(punti, kColoreXor);
  }
  s.DrawMode = prima;
  c.update();
}

// The DEM runs only on the DEM data of every layer. Without them the user is asked whether to
// enter them now: Yes opens the DEM data window and the run goes on once they are whole; No,
// or data still incomplete, tells what is missing and nothing runs.
bool DatiDEMPronti(QWidget* editor) {
  Progetto& p = progetto();
  std::vector<std::string> mancano = DatiDEMMancanti(p);
  if (mancano.empty()) return true;
  if (ChiediSiNo(TestoLingua(30938,
                             "Attenzione il metodo DEM richiede dei dati stratigrafici aggiuntivi. "
                             "Verificare adesso?"),
                 TitoloProgramma())) {
    PreparaDatiDEMStrati(p);
    FRM_GEOTECDEM finestra(p, 1, editor);
    finestra.exec();
    mancano = DatiDEMMancanti(p);
    if (mancano.empty()) return true;
  }
  std::string testo = TestoLingua(
      106002, "The DEM analysis was not run: the DEM data of the layers are missing or wrong.");
  for (const std::string& r : mancano) testo += "\n" + r;
  MostraMessaggio(testo, TitoloProgramma(), TipoMessaggio::Avviso);
  return false;
}

}  // namespace

void FRM_Disegno::AnalisiID() {
  if (AnalisiInCorso()) return;
  // Pending paint and ribbon events finish before the run starts.
  QCoreApplication::processEvents();
  Progetto& p = progetto();
  RecordModelloSezione& ms = p.ModelloSezione;
  if (ms.MetodoCalcolo == kMetodoDEM && ms.TipoSuperficie == kSuperficiQualsiasi &&
      !DatiDEMPronti(this))
    return;
  EsitoAnalisi e;
  bool ridisegnoRichiesto = false;
  {
    GuardiaAnalisi guardia;
    LavoroQualsiasi lavoro;
    FiltroAnalisi filtro(*this, &lavoro);
    SessioneRicerca& r = sessioneEditor();
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    r.Servizi = ServiziSezioneProgetto();
    r.SvasoRapido = svasoRapido();
    r.ForzaBaseZengLiang = ForzaBaseZengLiang();
    const bool tutte = Acceso(p.AiutiDisegno.MostraTutteSuperfici);
    const bool raggi = !tutte && Acceso(p.AiutiDisegno.MostraRaggi);
    const bool conci = !tutte && Acceso(p.AiutiDisegno.MostraConci);
    OsservatoreCadenzato::Uscite uscite;
    uscite.Figura = [this, raggi, conci](const FiguraProva& f) {
      ImpostaFiguraProva(*Canvas, f, raggi, conci);
    };
    uscite.Tieni = [this](std::span<const FiguraProva> f) { TieniFigure(*Canvas, f); };
    uscite.Riga = [this](const std::string& t) { ScriviInformazione(*this, t); };
    const long cerchiPrima = r.CerchiAnalizzati;
    uscite.Eventi = [this, &r, cerchiPrima] {
      const long n = r.CerchiAnalizzati - cerchiPrima;
      ScriviAvanzamento(*this, std::to_string(n), TestoAvanzamentoRicerca(n));
      if (DuranteAnalisi) DuranteAnalisi();
      QCoreApplication::processEvents();
    };
    OsservatoreCadenzato osservatore(
        uscite, OrologioAnalisi ? OrologioAnalisi : OrologioPredefinito(),
        tutte ? ProveMostrate::Tutte : ProveMostrate::Ultima, kPassoMs);
    r.Osservatore = &osservatore;
    AgganciAnalisi a;
    a.Ridisegna = [this] { Canvas_Paint_redraw(); };
    a.Clessidra = Clessidra;
    a.Informazione = [this](const std::string& t) { ScriviInformazione(*this, t); };
    a.FinestraDEM = [this] {
      if (FinestraDEM) FinestraDEM();
    };
    a.Lavoro = &lavoro;
    QElapsedTimer tempo;
    tempo.start();
    try {
      e = EseguiAnalisi(
          p, r, a,
          MotoreAnalisiSostitutivo != nullptr ? *MotoreAnalisiSostitutivo : MotoreAnalisi{});
      osservatore.Concludi();
      if (e.Stato == StatoAnalisi::Eseguita || e.Stato == StatoAnalisi::NessunaSuperficie) {
        const double secondi = static_cast<double>(tempo.elapsed()) / 1000.0;
        const char separatore = SeparatoreDecimaleUtente();
        ScriviAvanzamento(*this, TestoFineAnalisiBreve(e.CerchiAnalizzati, secondi, separatore),
                          TestoFineAnalisi(e.CerchiAnalizzati, secondi, separatore));
      }
    } catch (const std::exception& ex) {
      MostraMessaggio(ex.what(), {}, TipoMessaggio::Errore);
    } catch (...) {
      MostraMessaggio(TestoLingua(91202, "Errore durante l'analisi."), {}, TipoMessaggio::Errore);
    }
    r.Osservatore = nullptr;
    ridisegnoRichiesto = filtro.RidisegnoRichiesto();
  }
  // The run showed every command disabled: the states follow the project again.
  if (principale_ != nullptr) principale_->Ribbonbar().RequestUpdate();
  if (FineAnalisi) FineAnalisi();
  // A run that ended without results has dropped those of the run before: the results page
  // shows none of them either.
  if (e.Stato != StatoAnalisi::Eseguita && e.Stato != StatoAnalisi::DatiMancanti &&
      TabControl != nullptr && TabControl->currentIndex() == kSchedaRisultati)
    CambioPagina(kSchedaRisultati);
  if (e.Stato == StatoAnalisi::DatiMancanti) {
    FRM_Lista lista(p, e.ElencoDati, this);
    lista.exec();
    return;
  }
  if (e.TornaSelezione) ModoComando = kModoNessuno;
  Disable_Pinfo(1, false);
  if (ms.TipoSuperficie == kSuperficiCircolari && TabControl != nullptr)
    SelezionaScheda(kSchedaRisultati);
  if (ms.MetodoCalcolo != kMetodoDEM || ridisegnoRichiesto)
    Canvas_Paint_redraw();
  else
    Canvas->RimuoviFigure();
}

void FRM_Disegno::RicercaQualsiasiID() {
  if (AnalisiInCorso()) return;
  if (TabControl != nullptr) TabControl->setCurrentIndex(0);
  Progetto& p = progetto();
  int32_t risultati = 0;
  bool ridisegnoRichiesto = false;
  {
    GuardiaAnalisi guardia;
    LavoroQualsiasi lavoro;
    FiltroAnalisi filtro(*this, &lavoro);
    ServiziQualsiasi servizi;
    servizi.Fattori = FattoriDaUnita(unitaVisualizzazione());
    servizi.Sezione = ServiziSezioneProgetto();
    std::function<double()> orologio = OrologioAnalisi ? OrologioAnalisi : OrologioPredefinito();
    double ultimo = -1e300;
    std::string rigaInAttesa;
    ServiziRicercaQualsiasi ricerca;
    ricerca.Disegno = &Canvas->Superficie();
    ricerca.Informazione = [&](const std::string& t) {
      rigaInAttesa = t;
      const double ora = orologio();
      if (ora - ultimo < kPassoMs) return;
      ultimo = ora;
      ScriviInformazione(*this, t);
      rigaInAttesa.clear();
      Canvas->update();
      if (DuranteAnalisi) DuranteAnalisi();
      QCoreApplication::processEvents();
    };
    ricerca.Ridisegna = [this] { Canvas_Paint_redraw(); };
    const FattoriUnita fattori = servizi.Fattori;
    ricerca.MemorizzaSuperficie = [fattori](Progetto& q, LavoroQualsiasi& w) {
      const OrigineSuperficie o{w.Stato, w.Uscite, fattori, false};
      RecordSuperficie inAnalisi;
      int16_t indice = 0;
      MemorizzaSuperficie(kMemorizzaRiempi, indice, kVero, "0", o, inAnalisi, q);
      indice = 0;
      MemorizzaSuperficie(kMemorizzaCopia, indice, kVero, "0", o, inAnalisi, q);
    };
    ricerca.IndiceSuperficieCritica = [](Progetto& q) { IndiceSuperficieCritica(q); };
    try {
      int32_t origine = 1;
      risultati =
          RicercaSuperficiQualsiasi(p, servizi, ricerca, statoRicercaQualsiasi(), origine, lavoro);
      if (!rigaInAttesa.empty()) ScriviInformazione(*this, rigaInAttesa);
    } catch (const std::exception& ex) {
      MostraMessaggio(ex.what(), {}, TipoMessaggio::Errore);
      risultati = 0;
    }
    ridisegnoRichiesto = filtro.RidisegnoRichiesto();
  }
  if (principale_ != nullptr) principale_->Ribbonbar().RequestUpdate();
  if (risultati < 1) {
    Canvas->update();
    if (ridisegnoRichiesto) Canvas_Paint_redraw();
    return;
  }
  Canvas_Paint_redraw();
  if (TabControl != nullptr) {
    TabControl->setTabEnabled(kSchedaRisultati, true);
    SelezionaScheda(kSchedaRisultati);
  }
}

void FRM_Disegno::MostraElencoDati() {
  if (ElencoDatiAperto) {
    ElencoDatiAperto->show();
    ElencoDatiAperto->raise();
    ElencoDatiAperto->activateWindow();
    return;
  }
  auto* lista = new FRM_Lista(progetto(), this);
  lista->setAttribute(Qt::WA_DeleteOnClose);
  ElencoDatiAperto = lista;
  lista->show();
}

void RegistraComandiAnalisi(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoCalcola, [e] { e->AnalisiID(); });
  t.Registra(kComandoVerificaDati, [e] {
    if (!AnalisiInCorso()) e->MostraElencoDati();
  });
  t.Registra(kComandoRicercaAutomatica, [e] { e->RicercaQualsiasiID(); });
}

}  // namespace vardo
