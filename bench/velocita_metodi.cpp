// Trial circles per second of every limit-equilibrium method over one circular search, on one
// core and on the threads asked for, in one table with each method's rate against Bishop's.
//
//   bench_velocita_metodi [project.sta | --pendio [NX NY] | --opere [NX NY]] [--fili N]
//                         [--cerchi N] [--metodi 1,2,...] [--ripeti N] [--via-piena]
//
// The project is chosen as bench_vardo_analisi chooses it (the built-in example when none is
// named). Its grid of centres keeps its bounds and is made finer until one search analyses at
// least --cerchi trial circles (100,000 when not given), so that every method is timed over
// the same search of that size. --fili sets the threads of the second column (the machine's
// cores when not given); --metodi the methods timed (all the circular ones when not given);
// --ripeti takes the fastest of N runs; --via-piena sends every circle the full way.
// The DEM (method 5) is not in the table: it analyses free-form surfaces, never circles.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/analisi.h"
#include "model/unita.h"
#include "scelta_progetto.h"

namespace {

using Orologio = std::chrono::steady_clock;

struct Misura {
  double secondi = 0.0;
  long cerchi = 0;
  float fs = -1.0f;
  bool eseguita = false;
  double Velocita() const { return secondi > 0.0 ? cerchi / secondi : 0.0; }
};

// The fastest of `ripeti` searches of the project with the method on the threads given.
Misura Cronometra(const vardo::Progetto& originale, int metodo, int fili, int ripeti,
                  bool viaPiena) {
  Misura m;
  m.secondi = 1e300;
  for (int k = 0; k < ripeti; ++k) {
    vardo::Progetto p = originale;
    p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
    vardo::SessioneRicerca r;
    r.Fattori = vardo::FattoriDaUnita(vardo::unitaVisualizzazione());
    // The walls with their drawn shape, hence their weight and thrust.
    r.Servizi = vardo::ServiziMuriDisegnati();
    r.Fili = fili;
    r.ViaSnella = !viaPiena;
    const auto t0 = Orologio::now();
    const vardo::EsitoAnalisi e = vardo::EseguiAnalisi(p, r);
    const double t = std::chrono::duration<double>(Orologio::now() - t0).count();
    m.secondi = std::min(m.secondi, t);
    m.cerchi = e.CerchiAnalizzati;
    m.eseguita = e.Stato == vardo::StatoAnalisi::Eseguita;
    const auto& st = p.StatoSuperfici;
    if (st.SuperficieCritica >= 1)
      m.fs = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)].Fs;
  }
  return m;
}

const char* NomeMetodo(int metodo) {
  switch (metodo) {
    case 1:
      return "Fellenius";
    case 2:
      return "Bishop";
    case 3:
      return "Janbu";
    case 4:
      return "Bell";
    case 6:
      return "Sarma";
    case 7:
      return "Spencer";
    case 8:
      return "Morgenstern-Price";
    case 9:
      return "Zeng-Liang";
    default:
      return "?";
  }
}

// The project's grid made finer, same bounds, until a Bishop search on all cores analyses at
// least `cerchi` circles; the circles of that search.
long AffinaMaglia(vardo::Progetto& p, long cerchi) {
  vardo::DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  long trovati = 0;
  for (int giro = 0; giro < 8; ++giro) {
    trovati = Cronometra(p, 2, 0, 1, false).cerchi;
    if (trovati >= cerchi) break;
    // Circles grow with the square of the grid's counts.
    const double fattore =
        trovati > 0 ? std::sqrt(static_cast<double>(cerchi) / trovati) * 1.05 : 2.0;
    auto affina = [&](int32_t& n) {
      n = static_cast<int32_t>(std::clamp(std::ceil(std::max(n, 1) * fattore), 1.0, 4000.0));
    };
    affina(g.MagliaNumX);
    affina(g.MagliaNumY);
  }
  return trovati;
}

}  // namespace

int main(int argc, char** argv) {
  vardo::SceltaProgetto scelta;
  int fili = 0, ripeti = 1;
  long cerchi = 100000;
  bool viaPiena = false;
  std::vector<int> metodi = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fili") == 0 && i + 1 < argc)
      fili = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--cerchi") == 0 && i + 1 < argc)
      cerchi = std::max(1L, std::atol(argv[++i]));
    else if (std::strcmp(argv[i], "--ripeti") == 0 && i + 1 < argc)
      ripeti = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--via-piena") == 0)
      viaPiena = true;
    else if (std::strcmp(argv[i], "--metodi") == 0 && i + 1 < argc) {
      metodi.clear();
      for (const char* c = argv[++i]; *c != '\0';) {
        char* fine = nullptr;
        const long k = std::strtol(c, &fine, 10);
        if (fine == c) break;
        if (k >= 1 && k <= 9 && k != 5) metodi.push_back(static_cast<int>(k));
        c = *fine == ',' ? fine + 1 : fine;
      }
    } else if (!scelta.Leggi(argc, argv, i)) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  vardo::Progetto p;
  if (!scelta.Costruisci(p)) return 1;
  vardo::ImpostaUnita(p);
  p.ModelloSezione.TipoSuperficie = vardo::kSuperficiCircolari;

  const long trovati = AffinaMaglia(p, cerchi);
  // One search on one core before the table: a build whose first search pays for the first
  // touch of its memory then charges it to no method.
  Cronometra(p, 2, 1, 1, viaPiena);
  const auto& g = p.ModelloSezione.DatiMaglia;
  const unsigned macchina = std::max(1u, std::thread::hardware_concurrency());
  const int molti = fili > 0 ? fili : static_cast<int>(macchina);
  std::printf("grid %d x %d, %d radii, %d slices: %ld trial circles per search%s\n", g.MagliaNumX,
              g.MagliaNumY, p.ModelloSezione.NumeroRaggi, p.ModelloSezione.NumeroConci, trovati,
              viaPiena ? ", every circle the full way" : "");
  std::printf("the DEM (method 5) is left out: it analyses free-form surfaces, not circles\n\n");
  std::printf("%-18s %10s %16s %16s %10s %9s\n", "method", "circles", "circles/s 1 core",
              (std::string("circles/s ") + std::to_string(molti) + " thr").c_str(), "vs Bishop",
              "FS");

  double bishop = 0.0;
  struct Riga {
    int metodo;
    Misura uno, tutti;
  };
  std::vector<Riga> righe;
  // Bishop first, whatever the order asked, so that each line can give its ratio.
  std::vector<int> ordine = metodi;
  std::stable_partition(ordine.begin(), ordine.end(),
                        [](int k) { return k == vardo::kMetodoBishop; });
  for (int metodo : ordine) {
    Riga r{metodo, Cronometra(p, metodo, 1, ripeti, viaPiena),
           Cronometra(p, metodo, molti, ripeti, viaPiena)};
    if (metodo == vardo::kMetodoBishop) bishop = r.uno.Velocita();
    righe.push_back(r);
  }
  for (int metodo : metodi) {
    const Riga& r = *std::find_if(righe.begin(), righe.end(),
                                  [&](const Riga& x) { return x.metodo == metodo; });
    char rapporto[32] = "-";
    if (bishop > 0.0) std::snprintf(rapporto, sizeof rapporto, "%.3f", r.uno.Velocita() / bishop);
    char fs[32] = "none";
    if (r.uno.eseguita) std::snprintf(fs, sizeof fs, "%.4f", r.uno.fs);
    std::printf("%-18s %10ld %16.0f %16.0f %10s %9s\n", NomeMetodo(metodo), r.uno.cerchi,
                r.uno.Velocita(), r.tutti.Velocita(), rapporto, fs);
    if (r.tutti.cerchi != r.uno.cerchi || r.tutti.fs != r.uno.fs)
      std::printf("  %s: %d threads analysed %ld circles to FS %.4f\n", NomeMetodo(metodo), molti,
                  r.tutti.cerchi, r.tutti.fs);
  }
  return 0;
}
