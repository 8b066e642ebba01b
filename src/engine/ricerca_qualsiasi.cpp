#include "engine/ricerca_qualsiasi.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <queue>

#include "engine/analisi.h"
#include "engine/fili_ricerca.h"
#include "engine/superfici.h"
#include "model/archivio_impostazioni.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

constexpr int kAngoloMinimo = 10;  // degrees, both legs
constexpr int kAngoloMassimo = 74;
constexpr int kPassoAngolo = 8;
constexpr std::size_t kAngoliPerGamba = (kAngoloMassimo - kAngoloMinimo) / kPassoAngolo + 1;
constexpr std::size_t kProvePerOrigine = kAngoliPerGamba * kAngoliPerGamba;
constexpr float kLunghezzaRaggi = 10000.0f;  // construction rays
constexpr float kScartoIngresso = 0.2f;      // the legs are tested from just under their ends
constexpr float kScartoUscita = 0.1f;
constexpr float kFsMinimoTenuto = 0.5f;
constexpr Colore kColoreProva = RGB(255, 255, 0);
constexpr Colore kColoreRifiuto = RGB(255, 0, 0);
constexpr int kPartiGenerazione = 15;
constexpr float kMargineVerticale = 100.0f;

std::string Sostituisci(std::string testo, const std::string& valore) {
  const auto pos = testo.find("<>");
  if (pos != std::string::npos) testo.replace(pos, 2, valore);
  return testo;
}

// A number rounded to `decimali` places, written without trailing zeros.
std::string Arrotondato(double v, int decimali) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimali, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string TestoFs(float fs) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(fs));
  return buf;
}

// Crossing with both parameters strictly inside the segments.
bool Attraversa(float x1, float y1, float x2, float y2, const RecordVertice& a,
                const RecordVertice& b) {
  float x = 0, y = 0, t = 0, u = 0;
  IntersezioneLinee(x1, y1, x2, y2, a.X, a.Y, b.X, b.Y, x, y, t, u);
  return t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
}

// The drawing state of the search, restored on every way out.
class GuardiaRicerca {
 public:
  GuardiaRicerca(StatoRicercaQualsiasi& stato, SuperficieDisegno* disegno)
      : stato_(stato), disegno_(disegno) {
    stato_.RicercaQualsiasiInCorso = kVero;
  }
  ~GuardiaRicerca() {
    stato_.RicercaQualsiasiInCorso = kFalso;
    if (disegno_ != nullptr) disegno_->DrawMode = ModoDisegno::CopyPen;
  }
  GuardiaRicerca(const GuardiaRicerca&) = delete;
  GuardiaRicerca& operator=(const GuardiaRicerca&) = delete;

 private:
  StatoRicercaQualsiasi& stato_;
  SuperficieDisegno* disegno_;
};

// The first profile segment, from the left (or from the right), that the vertical through x
// meets, ends included.
bool PuntoSulProfilo(const std::vector<RecordVertice>& profilo, float x, float yBasso, float yAlto,
                     bool daDestra, float& xo, float& yo) {
  const int nv = static_cast<int>(profilo.size()) - 1;
  auto prova = [&](int a, int b) {
    float xi = 0, yi = 0, t = 0, u = 0;
    IntersezioneLinee(profilo[static_cast<std::size_t>(a)].X,
                      profilo[static_cast<std::size_t>(a)].Y,
                      profilo[static_cast<std::size_t>(b)].X,
                      profilo[static_cast<std::size_t>(b)].Y, x, yBasso, x, yAlto, xi, yi, t, u);
    if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
      xo = xi;
      yo = yi;
      return true;
    }
    return false;
  };
  if (daDestra) {
    for (int j = nv; j >= 2; --j)
      if (prova(j, j - 1)) return true;
  } else {
    for (int j = 1; j < nv; ++j)
      if (prova(j, j + 1)) return true;
  }
  return false;
}

const std::vector<RecordVertice>& Profilo(const Progetto& p) {
  static const std::vector<RecordVertice> vuoto(1);
  const auto& linee = p.ModelloSezione.LineeSezione;
  return linee.empty() ? vuoto : linee[0].Vertici;
}

}  // namespace

StatoRicercaQualsiasi& statoRicercaQualsiasi() {
  static StatoRicercaQualsiasi stato;
  return stato;
}

void DisegnaSuperficieQualsiasi(SuperficieDisegno& superficie,
                                const std::vector<RecordVertice>& vertici, int16_t spessore,
                                Colore colore, Flag dxf, float x0, float y0, float scala,
                                const ScriviLineaDxf& scriviDxf) {
  if (scala == 0.0f) scala = 1.0f;
  superficie.DrawWidth = spessore;
  for (std::size_t i = 1; i + 1 < vertici.size(); ++i) {
    const float xa = vertici[i].X / scala + x0, ya = vertici[i].Y / scala - y0;
    const float xb = vertici[i + 1].X / scala + x0, yb = vertici[i + 1].Y / scala - y0;
    superficie.Line(xa, ya, xb, yb, colore);
    if (dxf == kVero && scriviDxf) scriviDxf("1", xa, ya, xb, yb, 0);
  }
  superficie.DrawWidth = 1;
}

void OrdinaRisultatiRicerca(std::vector<RecordRisultatoRicerca>& r) { OrdinaSuperfici(r); }

std::string TestoConteggiRicercaQualsiasi(const ConteggiRicercaQualsiasi& c) {
  std::string t = TestoLingua(93501, "Superfici analizzate:") + " " + std::to_string(c.Analizzate) +
                  ", " + TestoLingua(93502, "conservate:") + " " +
                  std::to_string(c.Tenute - c.Scartate);
  auto riga = [&t](long n, int id, const char* predefinito) {
    if (n > 0) t += "\n" + TestoLingua(id, predefinito) + " " + std::to_string(n);
  };
  riga(c.NonAmmissibili, kTestoScartateNonAmmissibili,
       "Superfici scartate perché la soluzione non è ammissibile:");
  riga(c.SenzaRisultato, 101008, "Superfici senza un fattore di sicurezza utilizzabile:");
  riga(c.Scartate, 101012, "Superfici scartate perché l'elenco dei risultati è pieno:");
  riga(c.SottoBedrock, 101000, "Superfici di prova che scendono sotto il bedrock, non analizzate:");
  riga(c.FuoriStrati, 101001,
       "Superfici di prova con la base di un concio fuori da ogni strato, non analizzate "
       "(controllare i "
       "contorni degli strati):");
  riga(c.GambeNelTerreno, 101010,
       "Superfici di prova con un lato che attraversa il profilo, non analizzate:");
  riga(c.NonTaglia, 101009,
       "Superfici di prova che non tagliano il profilo in due punti, non analizzate:");
  return t;
}

void GeneraSuperficiOrigine(const Progetto& p, std::vector<RecordSuperficieQualsiasi>& origini) {
  origini.assign(1, RecordSuperficieQualsiasi{});
  const std::string predefinito =
      Arrotondato(p.FinestraXMin, 2) + "|" + Arrotondato(p.FinestraXMax, 0);
  const std::optional<std::string> risposta =
      portaUtente().Immissione(TestoLingua(30966, "La ricerca sarà eseguita nell'intervallo:"),
                               kNomeApplicazione, predefinito);
  if (!risposta || risposta->empty()) return;
  const auto barra = risposta->find('|');
  if (barra == std::string::npos) return;
  const double xmin = ValoreNumerico(risposta->substr(0, barra));
  const double xmax = ValoreNumerico(risposta->substr(barra + 1));
  if (!(xmax - xmin > 0.0)) return;

  const auto& profilo = Profilo(p);
  // The vertical reaches the whole profile whatever the view shows.
  float yBasso = p.FinestraYMin, yAlto = p.FinestraYMax;
  for (std::size_t j = 1; j < profilo.size(); ++j) {
    yBasso = std::min(yBasso, profilo[j].Y);
    yAlto = std::max(yAlto, profilo[j].Y);
  }
  yBasso -= kMargineVerticale;
  yAlto += kMargineVerticale;

  const double dx = (xmax - xmin) / kPartiGenerazione;
  for (int gradi = 10; gradi <= 40; gradi += 10) {
    const double a = gradi * kPi / 180.0;
    float xa = 0, ya = 0, xra = 0, yra = 0, xb = 0, yb = 0, xrb = 0, yrb = 0;
    int i = 0, c = 0;
    do {
      ++i;
      const float xA = static_cast<float>(xmin + i * dx);
      if (i > kPartiGenerazione - 1) {
        i = 0;
        ++c;
      }
      if (PuntoSulProfilo(profilo, xA, yBasso, yAlto, false, xa, ya))
        PuntoPolare(xa, ya, -a, kLunghezzaRaggi, xra, yra);
      const float xB = static_cast<float>(xmax - c * dx);
      if (PuntoSulProfilo(profilo, xB, yBasso, yAlto, true, xb, yb))
        PuntoPolare(xb, yb, kPi + a, kLunghezzaRaggi, xrb, yrb);
      float xi = 0, yi = 0, t = 0, u = 0;
      IntersezioneLinee(xa, ya, xra, yra, xb, yb, xrb, yrb, xi, yi, t, u);
      RecordSuperficieQualsiasi s;
      s.NumeroVertici = 4;
      s.Vertici.assign(5, RecordVertice{});
      if (xB > xA) {
        s.Vertici[1] = {xa, ya, kFalso};
        s.Vertici[2] = {(xa + xi) / 2.0f, (ya + yi) / 2.0f, kFalso};
        s.Vertici[3] = {(xb + xi) / 2.0f, (yb + yi) / 2.0f, kFalso};
        s.Vertici[4] = {xb, yb, kFalso};
      }
      origini.push_back(std::move(s));
    } while (i * c < kPartiGenerazione * kPartiGenerazione);
  }
}

namespace {

// The results of a search within the list's limit. Until the list is full each kept trial is
// appended; then it takes the place of the stored one with the largest factor (the later of
// equal ones) when its own factor is smaller, or it is dropped.
class RaccoltaRisultati {
 public:
  RaccoltaRisultati(std::vector<RecordRisultatoRicerca>& lista, long limite)
      : lista_(lista),
        limite_(static_cast<std::size_t>(std::clamp(limite, 1L, kMassimoRisultatiRicerca))) {}

  void Offri(const std::vector<RecordVertice>& vertici, float fs) {
    ++offerte_;
    RecordRisultatoRicerca r;
    r.Numero = static_cast<double>(offerte_);
    r.Vertici = vertici;
    r.Fs = fs;
    if (lista_.size() - 1 < limite_) {
      lista_.push_back(std::move(r));
      return;
    }
    if (peggiori_.empty())
      for (std::size_t i = 1; i < lista_.size(); ++i) peggiori_.push({Chiave(lista_[i]), i});
    const auto [peggiore, posto] = peggiori_.top();
    ++scartate_;
    if (!(Chiave(r) < peggiore)) return;
    peggiori_.pop();
    lista_[posto] = std::move(r);
    peggiori_.push({Chiave(lista_[posto]), posto});
  }
  long Scartate() const { return scartate_; }

 private:
  static std::pair<float, double> Chiave(const RecordRisultatoRicerca& r) {
    return {r.Fs, r.Numero};
  }
  std::vector<RecordRisultatoRicerca>& lista_;
  std::size_t limite_;
  long offerte_ = 0, scartate_ = 0;
  std::priority_queue<std::pair<std::pair<float, double>, std::size_t>> peggiori_;
};

// One trial polygon of the search, laid out before any is analysed: the polygons depend on the
// origin surfaces and the profile alone.
struct ProvaQualsiasi {
  bool Respinta = false;               // a leg crosses the ground profile
  bool UscitaRespinta = false;         // of those, the exit leg: drawn in red
  std::vector<RecordVertice> Vertici;  // 1..4
};

// What the analysis of a trial leaves for the search.
struct EsitoProva {
  int16_t Esito = kQualsiasiAnalizzata;
  float Fs = 0.0f;
  bool Ammissibile = true;
  std::exception_ptr Errore;
};

// Counts what the user is told or asked through the port, and passes it on.
class PortaContata final : public PortaUtente {
 public:
  PortaContata() : avanti_(portaUtente()), prima_(InstallaPortaUtente(this)) {}
  ~PortaContata() override { InstallaPortaUtente(prima_); }
  PortaContata(const PortaContata&) = delete;
  PortaContata& operator=(const PortaContata&) = delete;
  void Messaggio(const std::string& testo, const std::string& titolo, TipoMessaggio tipo) override {
    ++chiamate;
    avanti_.Messaggio(testo, titolo, tipo);
  }
  Risposta Domanda(const std::string& testo, const std::string& titolo, bool conAnnulla) override {
    ++chiamate;
    return avanti_.Domanda(testo, titolo, conAnnulla);
  }
  void Progresso(long fatto, long totale, const std::string& testo) override {
    ++chiamate;
    avanti_.Progresso(fatto, totale, testo);
  }
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override {
    ++chiamate;
    return avanti_.Immissione(prompt, titolo, predefinito);
  }
  int chiamate = 0;

 private:
  PortaUtente& avanti_;
  PortaUtente* prima_;
};

// The trials of a search analysed ahead of it on several threads, each on copies of the project
// and of the working data as the first trial, analysed the one-thread way, left them; the
// search takes their outcomes in its own order, and analyses the next one itself while it is
// not in. A trial the search passes over (the rest of an origin after one that misses the
// profile, those after a stop) is analysed for nothing, and changes nothing.
class ProveAnticipate {
 public:
  ProveAnticipate(const Progetto& p, const LavoroQualsiasi& w, const ServiziQualsiasi& servizi,
                  const std::vector<ProvaQualsiasi>& prove, std::size_t da, unsigned fili)
      : p_(p),
        w_(w),
        servizi_(servizi),
        prove_(prove),
        esiti_(prove.size()),
        pronti_(new std::atomic<uint8_t>[prove.size()]) {
    for (std::size_t k = 0; k < prove.size(); ++k) pronti_[k].store(0);
    for (std::size_t k = da; k < prove.size(); ++k)
      if (!prove[k].Respinta) ordine_.push_back(k);
    gruppo_.emplace(fili - 1, [this](unsigned) {
      Copie c;
      while (Prendi(c)) {
      }
    });
  }
  ProveAnticipate(const ProveAnticipate&) = delete;
  ProveAnticipate& operator=(const ProveAnticipate&) = delete;
  ~ProveAnticipate() { Ferma(); }

  // The outcome of trial k, once analysed.
  const EsitoProva& Esito(std::size_t k) {
    while (pronti_[k].load() == 0) {
      if (Prendi(propria_)) continue;
      std::unique_lock<std::mutex> l(guardia_);
      pronto_.wait(l, [&] { return pronti_[k].load() != 0; });
    }
    return esiti_[k];
  }
  // No trial begins any more; those begun end first.
  void Ferma() {
    fermo_.store(true);
    gruppo_.reset();
  }

 private:
  struct Copie {
    std::optional<Progetto> p;
    std::optional<LavoroQualsiasi> w;
  };
  // Analyses the next trial not yet taken; false when none is left.
  bool Prendi(Copie& c) {
    if (fermo_.load()) return false;
    const std::size_t j = prossima_.fetch_add(1);
    if (j >= ordine_.size()) return false;
    const std::size_t k = ordine_[j];
    EsitoProva& e = esiti_[k];
    try {
      if (!c.p) c.p.emplace(p_);
      if (!c.w) c.w.emplace(w_);
      Progetto& p = *c.p;
      e.Esito = AnalisiSuperficieQualsiasi(p, servizi_, p.ModelloSezione.CoefficienteSismicoKh,
                                           p.ModelloSezione.CoefficienteSismicoKv,
                                           prove_[k].Vertici, 0, e.Fs, *c.w, Avvisi::Taciuti);
      e.Ammissibile = c.w->ConciNonAmmissibili.empty();
    } catch (...) {
      e.Errore = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> l(guardia_);
      pronti_[k].store(1);
    }
    pronto_.notify_all();
    return true;
  }

  // What the copies of every thread are made from: the search goes on changing its own.
  const Progetto p_;
  const LavoroQualsiasi w_;
  const ServiziQualsiasi& servizi_;
  const std::vector<ProvaQualsiasi>& prove_;
  std::vector<std::size_t> ordine_;  // the trials to analyse, in the search's order
  std::vector<EsitoProva> esiti_;
  std::unique_ptr<std::atomic<uint8_t>[]> pronti_;
  std::atomic<std::size_t> prossima_{0};
  std::atomic<bool> fermo_{false};
  std::mutex guardia_;
  std::condition_variable pronto_;
  Copie propria_;
  std::optional<GruppoFili> gruppo_;  // last: its threads end before the rest is undone
};

unsigned FiliRicercaQualsiasi(const ServiziRicercaQualsiasi& ricerca) {
  static const unsigned macchina = std::max(1u, std::thread::hardware_concurrency());
  return ricerca.Fili > 0 ? std::min(static_cast<unsigned>(ricerca.Fili), macchina) : macchina;
}

}  // namespace

int32_t RicercaSuperficiQualsiasi(Progetto& p, const ServiziQualsiasi& servizi,
                                  const ServiziRicercaQualsiasi& ricerca,
                                  StatoRicercaQualsiasi& stato, int32_t& origine,
                                  LavoroQualsiasi& w, long limite) {
  const std::vector<RecordVertice> profilo = Profilo(p);
  std::vector<RecordSuperficieQualsiasi> origini = p.ModelloSezione.SuperficiQualsiasi;
  if (origini.empty()) origini.resize(1);
  GuardiaRicerca guardia(stato, ricerca.Disegno);
  stato.Conteggi = {};
  stato.FessuraCritica = {};
  ConteggiRicercaQualsiasi& conta = stato.Conteggi;
  auto informa = [&](const std::string& t) {
    if (ricerca.Informazione) ricerca.Informazione(t);
  };

  const std::size_t numeroOrigini = origini.size() - 1;
  if (numeroOrigini == 0 || (numeroOrigini == 1 && origini[1].Vertici.size() < 3)) {
    if (!ChiediSiNo(TestoLingua(30944,
                                "Non sono state definite delle superfici origine. Procedere con "
                                "la generazione automatica delle superfici?"),
                    kNomeApplicazione))
      return 0;
    GeneraSuperficiOrigine(p, origini);
    if (origini.size() < 2) {
      MostraMessaggio(TestoLingua(30946,
                                  "Non è stato possibile individuare superfici automatiche. "
                                  "Procedere con l'assegnazione manuale."),
                      kNomeApplicazione);
      return 0;
    }
    MostraMessaggio(Sostituisci(TestoLingua(30945,
                                            "Sono state individuate <> superfici. Per ognuna "
                                            "di esse sarà avviata la procedura di ricerca "
                                            "della supericie critica."),
                                std::to_string(origini.size() - 1)),
                    kNomeApplicazione);
  }

  stato.InterrompiRicerca = kFalso;
  p.RisultatiRicerca.assign(1, RecordRisultatoRicerca{});
  p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  p.SuperficieRicercaEvidenziata = 0;
  p.StatoSuperfici.SuperficieCritica = 0;
  if (ricerca.Ridisegna) ricerca.Ridisegna();
  if (p.ModelloSezione.MetodoCalcolo <= kMetodoBishop)
    p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;

  SuperficieDisegno* d = ricerca.Disegno;
  if (d != nullptr) d->DrawMode = ModoDisegno::XorPen;
  std::vector<RecordVertice> precedente;
  auto disegna = [&](const std::vector<RecordVertice>& v) {
    if (d != nullptr && v.size() > 1)
      DisegnaSuperficieQualsiasi(*d, v, ricerca.SpessoreLineeSuperfici, kColoreProva, kFalso, 0, 0,
                                 1);
  };
  const double grado = kPi / 180.0;
  bool fermata = false;
  RaccoltaRisultati raccolta(p.RisultatiRicerca, limite);

  // Every trial polygon in the order of the search, with the legs' test against the profile.
  const auto numeroTotale = static_cast<int32_t>(std::min<std::size_t>(origini.size(), INT32_MAX));
  std::vector<ProvaQualsiasi> prove;
  for (int32_t o = 1; o < numeroTotale; ++o) {
    const std::vector<RecordVertice>& v = origini[static_cast<std::size_t>(o)].Vertici;
    if (v.size() < 4) continue;
    const float x1 = v[1].X, y1 = v[1].Y, x4 = v.back().X, y4 = v.back().Y;
    // The leg at the toe and the leg at the crest are tested from their own depths under the
    // ground whichever way the origin runs, so that a section and its mirror try alike.
    const bool discesa = y1 > y4;
    const float scartoPrimo = discesa ? kScartoUscita : kScartoIngresso;
    const float scartoUltimo = discesa ? kScartoIngresso : kScartoUscita;
    for (int a = kAngoloMinimo; a <= kAngoloMassimo; a += kPassoAngolo) {
      for (int b = kAngoloMinimo; b <= kAngoloMassimo; b += kPassoAngolo) {
        const double ra = -a * grado, rb = kPi + b * grado;
        float xr1 = 0, yr1 = 0, xr4 = 0, yr4 = 0;
        PuntoPolare(x1, y1, ra, kLunghezzaRaggi, xr1, yr1);
        PuntoPolare(x4, y4, rb, kLunghezzaRaggi, xr4, yr4);
        float xI = 0, yI = 0, t = 0, u = 0;
        IntersezioneLinee(x1, y1, xr1, yr1, x4, y4, xr4, yr4, xI, yI, t, u);
        const float x2 = x1 + (xI - x1) * 0.5f;
        const float y2 = static_cast<float>(y1 + (x2 - x1) * std::tan(ra));
        const float x3 = x4 - (x4 - xI) * 0.5f;
        const float y3 = static_cast<float>(y4 + (x3 - x4) * std::tan(rb));
        ProvaQualsiasi prova;
        for (std::size_t j = 1; j + 1 < profilo.size() && !prova.Respinta; ++j) {
          if (Attraversa(x1, y1 - scartoPrimo, x2, y2, profilo[j], profilo[j + 1])) {
            prova.Respinta = true;
          } else if (Attraversa(x3, y3, x4, y4 - scartoUltimo, profilo[j], profilo[j + 1])) {
            prova.Respinta = prova.UscitaRespinta = true;
          }
        }
        prova.Vertici = {
            {}, {x1, y1, kFalso}, {x2, y2, kFalso}, {x3, y3, kFalso}, {x4, y4, kFalso}};
        prove.push_back(std::move(prova));
      }
    }
  }

  // The first trial analysed is analysed here, the user's port counted: a project whose
  // analysis tells or asks the user anything, or that runs the DEM (whose results and observer
  // are the project's), has every trial analysed here, in order, as it told them. Otherwise the
  // trials after it are analysed ahead on the search threads.
  const unsigned fili =
      p.ModelloSezione.MetodoCalcolo == kMetodoDEM ? 1u : FiliRicercaQualsiasi(ricerca);
  bool primaAnalisi = true;
  std::optional<ProveAnticipate> anticipate;
  std::size_t q = 0;  // the trial at hand, in prove
  for (origine = 1; origine < numeroTotale && !fermata; ++origine) {
    const std::vector<RecordVertice>& v = origini[static_cast<std::size_t>(origine)].Vertici;
    if (v.size() < 4) continue;
    const std::size_t fineOrigine = q + kProvePerOrigine;
    bool prossimaOrigine = false;
    for (; q < fineOrigine && !fermata && !prossimaOrigine; ++q) {
      if (stato.InterrompiRicerca != kFalso) {
        fermata = true;
        break;
      }
      const ProvaQualsiasi& prova = prove[q];
      if (prova.Respinta) {
        if (prova.UscitaRespinta && d != nullptr)
          d->Line(prova.Vertici[4].X, prova.Vertici[4].Y, prova.Vertici[3].X, prova.Vertici[3].Y,
                  kColoreRifiuto);
        ++conta.GambeNelTerreno;
        continue;
      }
      disegna(precedente);
      EsitoProva esito;
      if (anticipate) {
        esito = anticipate->Esito(q);
        if (esito.Errore) std::rethrow_exception(esito.Errore);
      } else {
        std::optional<PortaContata> porta;
        if (primaAnalisi && fili > 1) porta.emplace();
        esito.Esito = AnalisiSuperficieQualsiasi(p, servizi, p.ModelloSezione.CoefficienteSismicoKh,
                                                 p.ModelloSezione.CoefficienteSismicoKv,
                                                 prova.Vertici, 0, esito.Fs, w, Avvisi::Taciuti);
        esito.Ammissibile = w.ConciNonAmmissibili.empty();
        if (porta && porta->chiamate == 0 && esito.Esito != kQualsiasiModelloNonCostruito &&
            q + 1 < prove.size())
          anticipate.emplace(p, w, servizi, prove, q + 1, fili);
        primaAnalisi = false;
      }
      if (esito.Esito == kQualsiasiModelloNonCostruito) {
        // Every other trial would fail the same way: the user has been told once.
        precedente.clear();
        fermata = true;
        break;
      }
      if (esito.Esito == kQualsiasiNonTaglia) {
        ++conta.NonTaglia;
        precedente.clear();
        prossimaOrigine = true;
        break;
      }
      // The trials of the model's own deepest level and strata are the ones analysed; the
      // others are counted by cause, not drawn.
      if (esito.Esito == kQualsiasiSottoBedrock || esito.Esito == kQualsiasiFuoriStrati) {
        ++(esito.Esito == kQualsiasiSottoBedrock ? conta.SottoBedrock : conta.FuoriStrati);
        precedente.clear();
        continue;
      }
      ++conta.Analizzate;
      disegna(prova.Vertici);
      precedente = prova.Vertici;
      const float fs = esito.Fs;
      // A solution with a real share of the mass pulled off its base or in tension across its
      // body is no mechanism the slope can follow: it is counted, not kept.
      if (!(fs > kFsMinimoTenuto && fs != kFsNessunRisultato)) {
        ++conta.SenzaRisultato;
      } else if (!esito.Ammissibile) {
        ++conta.NonAmmissibili;
      } else {
        ++conta.Tenute;
        raccolta.Offri(prova.Vertici, fs);
      }
      informa(TestoFs(fs));
    }
    q = fineOrigine;
  }
  if (anticipate) anticipate->Ferma();
  if (d != nullptr) d->DrawMode = ModoDisegno::CopyPen;
  conta.Scartate = raccolta.Scartate();

  informa(TestoConteggiRicercaQualsiasi(conta));
  // Told once, after the run, as the circular search tells them.
  if (const std::string t = TestoProveNonAnalizzate(conta.SottoBedrock, conta.FuoriStrati);
      !t.empty())
    MostraMessaggio(t, kNomeApplicazione, TipoMessaggio::Informazione);
  const std::size_t k = p.RisultatiRicerca.size() - 1;
  if (k == 0) return 0;
  informa(
      Sostituisci(TestoLingua(30952, "Attendere riordino delle <> superifi esaminate in corso..."),
                  std::to_string(k)));
  OrdinaRisultatiRicerca(p.RisultatiRicerca);
  const std::string fsMinimo = Arrotondato(p.RisultatiRicerca[1].Fs, 2);
  informa("Fs=" + fsMinimo);
  informa("Sup. T.=" + std::to_string(k) + " Fs=" + fsMinimo);

  p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  float fs = 0.0f;
  const std::vector<RecordVertice> migliore = p.RisultatiRicerca[1].Vertici;
  if (AnalisiSuperficieQualsiasi(p, servizi, p.ModelloSezione.CoefficienteSismicoKh,
                                 p.ModelloSezione.CoefficienteSismicoKv, migliore, 0, fs, w,
                                 Avvisi::Taciuti) == kQualsiasiAnalizzata) {
    w.Stato.FsCorrente = fs;
    stato.FessuraCritica = w.Fessura;
    if (w.Fessura.Presente()) informa(TestoFessuraTrazione(w.Fessura, servizi.Fattori.Lunghezze));
    if (ricerca.MemorizzaSuperficie) ricerca.MemorizzaSuperficie(p, w);
    if (ricerca.IndiceSuperficieCritica) ricerca.IndiceSuperficieCritica(p);
  }
  return static_cast<int32_t>(k);
}

}  // namespace vardo
