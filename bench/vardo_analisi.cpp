// Runs the analysis of a project as the editor's analysis command does, without any window,
// and prints the critical circle and the speed of the search.
//
//   bench_vardo_analisi [project.sta | --pendio [NX NY] | --opere [NX NY] | --acads [NX NY]]
//                       [--metodo K] [--ripeti N] [--fili N] [--via-piena] [--osservatore]
//                       [--ricerca-libera] [--salva OUT.sta] [--dxf OUT.dxf] [--relazione OUT.ext]
//                       [--xlsx OUT.xlsx]
//                       [--terra-rinforzata N]
//
// Without a file it analyses the built-in example (Fredlund & Krahn case 1); --pendio takes the
// benchmarks' 2:1 slope with strata and water instead, on a 35 × 30 grid or the one given;
// --opere the same slope with a wall, two anchors and a distributed load; --acads the same slope
// in one dry soil, as the ACADS 1(a) case.
// --metodo replaces the project's method; --ripeti runs the analysis N times and reports the
// fastest run and the first, which pays for the memory it is the first to touch; --fili sets
// the search threads (the machine's cores when not given); --via-piena sends every circle the
// full way, so that one build times both ways;
// --osservatore installs an observer that does what the editor's canvas does per trial circle
// (keeps the figure, builds the read-out line at most 60 times a second); --salva writes the
// project after the analysis, so that two builds can be compared byte for byte.
// --ricerca-libera runs the free-form search instead, on the project's origin surfaces with its
// method (Fellenius and Bishop become Janbu, as in the editor), and prints the critical surface,
// the trials analysed and those not kept by cause, and the trial surfaces per second; the
// built-in slopes, which have no origin surfaces, get 25 from their toe and crest; --fili and
// --salva serve it too.
//
// After the analysis the program's own exports can follow, each timed: --dxf the drawn section
// with its surfaces as the export command writes it; --relazione the calculation report in the
// format the name's ending gives (.docx, .doc and .rtf through LibreOffice); --xlsx every
// stored surface as a spreadsheet; --terra-rinforzata N the design run of reinforced-earth
// typology N, whose report --relazione then writes instead. A failure prints the message the
// window would show and the program exits with 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/analisi.h"
#include "engine/fili_ricerca.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/superfici.h"
#include "esportazioni_analisi.h"
#include "model/unita.h"
#include "scelta_progetto.h"

namespace {

using Orologio = std::chrono::steady_clock;

// What the editor's observer costs: the figure of every circle kept, the read-out line built
// and handed on only when a frame is due.
class OsservatoreTipoEditor : public vardo::OsservatoreRicerca {
 public:
  void CerchioProva(const vardo::StatoLavoro& s, float fs, float fl) override {
    xc_ = s.XcCorrente;
    yc_ = s.YcCorrente;
    lati_.assign(s.XLatiConci.begin(), s.XLatiConci.end());
    arco_.assign(s.YSuperficieLatiConci.begin(), s.YSuperficieLatiConci.end());
    ++cerchi_;
    const auto ora = Orologio::now();
    if (ora - ultimo_ < std::chrono::milliseconds(16)) return;
    ultimo_ = ora;
    riga_ = vardo::RiepilogoCerchio(s.XcCorrente / fl, s.YcCorrente / fl, s.RcCorrente / fl, fs, 1);
    ++quadri_;
  }
  void Riepilogo(const std::string& testo) override { riga_ = testo; }
  long quadri_ = 0;
  long cerchi_ = 0;

 private:
  float xc_ = 0, yc_ = 0;
  std::vector<float> lati_, arco_;
  std::string riga_;
  Orologio::time_point ultimo_{};
};

// 25 origin surfaces of a built-in slope (ground flat to the toe, vertex 2, and from the crest,
// vertex 3): entries up to half the slope's width before the toe, exits as far past the crest.
void OriginiPredefinite(vardo::Progetto& p) {
  const auto& g = p.ModelloSezione.LineeSezione[0].Vertici;
  if (g.size() < 5) return;
  const float piede = g[2].X, cresta = g[3].X, passo = (cresta - piede) / 8.0f;
  p.ModelloSezione.SuperficiQualsiasi.assign(1, vardo::RecordSuperficieQualsiasi{});
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      vardo::RecordSuperficieQualsiasi o;
      const float a = piede - passo * static_cast<float>(i),
                  b = cresta + passo * static_cast<float>(j);
      o.Vertici = {{},
                   {a, g[2].Y, vardo::kFalso},
                   {(a + b) / 2, g[2].Y, vardo::kFalso},
                   {b, g[3].Y, vardo::kFalso}};
      o.NumeroVertici = 3;
      p.ModelloSezione.SuperficiQualsiasi.push_back(std::move(o));
    }
  }
}

// The free-form search as the editor's command runs it, timed; prints what it found.
int RicercaLibera(const vardo::Progetto& originale, int ripeti, int fili,
                  const std::string& salva) {
  double migliore = 1e30;
  vardo::Progetto p;
  vardo::StatoRicercaQualsiasi stato;
  int32_t risultati = 0;
  const vardo::FattoriUnita fattori = vardo::FattoriDaUnita(vardo::unitaVisualizzazione());
  for (int k = 0; k < ripeti; ++k) {
    p = originale;
    vardo::ServiziQualsiasi servizi;
    servizi.Fattori = fattori;
    servizi.Sezione = vardo::ServiziMuriDisegnati();
    vardo::ServiziRicercaQualsiasi ricerca;
    ricerca.Fili = fili;
    ricerca.MemorizzaSuperficie = [&fattori](vardo::Progetto& q, vardo::LavoroQualsiasi& w) {
      const vardo::OrigineSuperficie o{w.Stato, w.Uscite, fattori, false};
      vardo::RecordSuperficie inAnalisi;
      int16_t indice = 0;
      vardo::MemorizzaSuperficie(vardo::kMemorizzaRiempi, indice, vardo::kVero, "0", o, inAnalisi,
                                 q);
      indice = 0;
      vardo::MemorizzaSuperficie(vardo::kMemorizzaCopia, indice, vardo::kVero, "0", o, inAnalisi,
                                 q);
    };
    ricerca.IndiceSuperficieCritica = [](vardo::Progetto& q) { vardo::IndiceSuperficieCritica(q); };
    vardo::LavoroQualsiasi w;
    int32_t origine = 1;
    const auto t0 = Orologio::now();
    risultati = vardo::RicercaSuperficiQualsiasi(p, servizi, ricerca, stato, origine, w);
    const double t = std::chrono::duration<double>(Orologio::now() - t0).count();
    if (t < migliore) migliore = t;
  }
  const vardo::ConteggiRicercaQualsiasi& c = stato.Conteggi;
  std::printf("method %d\n", p.ModelloSezione.MetodoCalcolo);
  const long origini = std::max(vardo::UBound(originale.ModelloSezione.SuperficiQualsiasi), 0L);
  std::printf("origin surfaces %ld\n", origini);
  if (origini == 0)
    std::printf("the project has no origin surface: the search has none to start from\n");
  if (risultati >= 1) {
    const vardo::RecordRisultatoRicerca& r = p.RisultatiRicerca[1];
    std::printf("critical FS %.4f  surface", r.Fs);
    for (std::size_t v = 1; v < r.Vertici.size(); ++v)
      std::printf(" (%.2f, %.2f)", r.Vertici[v].X, r.Vertici[v].Y);
    std::printf("  (result 1 of %d, trial %.0f)\n", risultati, r.Numero);
    if (stato.FessuraCritica.Presente())
      std::printf("tension crack at the crest: slices %d-%d, depth %.2f\n",
                  stato.FessuraCritica.Primo, stato.FessuraCritica.Ultimo,
                  stato.FessuraCritica.Profondita / fattori.Lunghezze);
  } else {
    std::printf("no valid surface\n");
  }
  std::printf("trial surfaces analysed %ld\n", c.Analizzate);
  std::printf("kept %ld, of which dropped for a full list %ld\n", c.Tenute, c.Scartate);
  std::printf("not kept: inadmissible solution %ld, no usable factor %ld\n", c.NonAmmissibili,
              c.SenzaRisultato);
  std::printf(
      "not analysed: below the bedrock %ld, base outside the strata %ld, leg through the ground "
      "%ld, "
      "not cutting the profile twice %ld\n",
      c.SottoBedrock, c.FuoriStrati, c.GambeNelTerreno, c.NonTaglia);
  std::printf("search threads %s\n", fili > 0 ? std::to_string(fili).c_str() : "all cores");
  std::printf("wall time %.6f s (fastest of %d)\n", migliore, ripeti);
  std::printf("trial surfaces per second %.0f\n", migliore > 0 ? c.Analizzate / migliore : 0.0);
#ifdef VARDO_LEGGE_PROGETTI
  if (!salva.empty() && !vardo::SalvaProgetto(p, salva)) {
    std::fprintf(stderr, "cannot write %s\n", salva.c_str());
    return 1;
  }
#endif
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at its start.
  vardo::PreparaFiliRicerca();
  vardo::SceltaProgetto scelta;
  int metodo = 0, ripeti = 1, fili = 0;
  bool osservatore = false, viaPiena = false, ricercaLibera = false;
  std::string salva;
  vardo::RichiestaEsportazioni esporta;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--metodo") == 0 && i + 1 < argc)
      metodo = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--ripeti") == 0 && i + 1 < argc)
      ripeti = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--fili") == 0 && i + 1 < argc)
      fili = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--osservatore") == 0)
      osservatore = true;
    else if (std::strcmp(argv[i], "--via-piena") == 0)
      viaPiena = true;
    else if (std::strcmp(argv[i], "--ricerca-libera") == 0)
      ricercaLibera = true;
    else if (std::strcmp(argv[i], "--salva") == 0 && i + 1 < argc)
      salva = argv[++i];
    else if (std::strcmp(argv[i], "--dxf") == 0 && i + 1 < argc)
      esporta.dxf = argv[++i];
    else if (std::strcmp(argv[i], "--relazione") == 0 && i + 1 < argc)
      esporta.relazione = argv[++i];
    else if (std::strcmp(argv[i], "--xlsx") == 0 && i + 1 < argc)
      esporta.xlsx = argv[++i];
    else if (std::strcmp(argv[i], "--terra-rinforzata") == 0 && i + 1 < argc)
      esporta.tipologia = std::atoi(argv[++i]);
    else if (!scelta.Leggi(argc, argv, i))
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
  }

  vardo::Progetto originale;
  if (!scelta.Costruisci(originale)) return 1;
  if (metodo > 0) originale.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
  vardo::ImpostaUnita(originale);
  if (ricercaLibera) {
    if (scelta.Predefinito()) OriginiPredefinite(originale);
    return RicercaLibera(originale, ripeti, fili, salva);
  }

  double migliore = 1e30, prima = 0.0;
  vardo::Progetto p;
  vardo::EsitoAnalisi e;
  OsservatoreTipoEditor editor;
  for (int k = 0; k < ripeti; ++k) {
    p = originale;
    vardo::SessioneRicerca r;
    r.Fattori = vardo::FattoriDaUnita(vardo::unitaVisualizzazione());
    // The walls with their drawn shape, hence their weight and thrust.
    r.Servizi = vardo::ServiziMuriDisegnati();
    r.Fili = fili;
    r.ViaSnella = !viaPiena;
    if (osservatore) r.Osservatore = &editor;
    const auto t0 = Orologio::now();
    e = vardo::EseguiAnalisi(p, r);
    const double t = std::chrono::duration<double>(Orologio::now() - t0).count();
    if (t < migliore) migliore = t;
    if (k == 0) prima = t;
  }

  if (e.Stato == vardo::StatoAnalisi::DatiMancanti) {
    std::printf("data check:\n%s", e.ElencoDati.c_str());
    return 1;
  }
  const auto& st = p.StatoSuperfici;
  std::printf("method %d\n", p.ModelloSezione.MetodoCalcolo);
  if (st.SuperficieCritica >= 1) {
    const auto& c = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
    std::printf("critical FS %.4f  centre (%.2f, %.2f)  radius %.2f  (surface %d of %ld)\n", c.Fs,
                c.Xc, c.Yc, c.R, st.SuperficieCritica, vardo::UBound(st.ElencoSuperfici));
  } else {
    std::printf("no valid surface\n");
  }
  std::printf("trial surfaces analysed %ld\n", e.CerchiAnalizzati);
  std::printf("not analysed: below the bedrock %ld, base outside the strata %ld\n", e.SottoBedrock,
              e.FuoriStrati);
  std::printf("search threads %s\n", fili > 0 ? std::to_string(fili).c_str() : "all cores");
  std::printf("wall time %.6f s (fastest of %d)\n", migliore, ripeti);
  if (ripeti > 1) std::printf("first run %.6f s\n", prima);
  std::printf("trial surfaces per second %.0f\n",
              migliore > 0 ? e.CerchiAnalizzati / migliore : 0.0);
#ifdef VARDO_LEGGE_PROGETTI
  if (!salva.empty() && !vardo::SalvaProgetto(p, salva)) {
    std::fprintf(stderr, "cannot write %s\n", salva.c_str());
    return 1;
  }
#endif
  if (osservatore)
    std::printf("observer frames %ld of %ld circles\n", editor.quadri_, editor.cerchi_);
  if (esporta.Vuota()) return 0;
  esporta.eseguibile = argv[0];
  return vardo::EseguiEsportazioni(p, esporta) ? 0 : 1;
}
