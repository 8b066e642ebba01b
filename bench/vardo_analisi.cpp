// Runs the analysis of a project as the editor's analysis command does, without any window,
// and prints the critical circle and the speed of the search.
//
//   bench_vardo_analisi [project.sta | --pendio [NX NY]] [--metodo K] [--ripeti N] [--fili N]
//                       [--via-piena] [--osservatore] [--salva OUT.sta] [--dxf OUT.dxf]
//                       [--relazione OUT.ext] [--xlsx OUT.xlsx] [--terra-rinforzata N]
//
// Without a file it analyses the built-in example (Fredlund & Krahn case 1); --pendio takes the
// benchmarks' 2:1 slope with strata and water instead, on a 35 × 30 grid or the one given.
// --metodo replaces the project's method; --ripeti runs the analysis N times and reports the
// fastest run; --fili sets the search threads (the machine's cores when not given); --via-piena
// sends every circle the full way, so that one build times both ways;
// --osservatore installs an observer that does what the editor's canvas does per trial circle
// (keeps the figure, builds the read-out line at most 60 times a second); --salva writes the
// project after the analysis, so that two builds can be compared byte for byte.
//
// After the analysis the program's own exports can follow, each timed: --dxf the drawn section
// with its surfaces as the export command writes it; --relazione the calculation report in the
// format the name's ending gives (.docx, .doc and .rtf through LibreOffice); --xlsx every
// stored surface as a spreadsheet; --terra-rinforzata N the design run of reinforced-earth
// typology N, whose report --relazione then writes instead. A failure prints the message the
// window would show and the program exits with 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "esportazioni_analisi.h"
#include "esempio_fredlund.h"
#include "pendio_due_a_uno.h"
#include "engine/analisi.h"
#include "model/unita.h"
#if __has_include("model/file_progetto.h")
#include "model/file_progetto.h"
#define VARDO_LEGGE_PROGETTI 1
#endif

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

}  // namespace

int main(int argc, char** argv) {
  std::string percorso;
  int metodo = 0, ripeti = 1, fili = 0;
  int colonne = 35, righe = 30;
  bool osservatore = false, pendio = false, viaPiena = false;
  std::string salva;
  vardo::RichiestaEsportazioni esporta;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--metodo") == 0 && i + 1 < argc) metodo = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--ripeti") == 0 && i + 1 < argc) ripeti = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--fili") == 0 && i + 1 < argc) fili = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--pendio") == 0) {
      pendio = true;
      if (i + 2 < argc && std::atoi(argv[i + 1]) > 0 && std::atoi(argv[i + 2]) > 0) {
        colonne = std::atoi(argv[++i]);
        righe = std::atoi(argv[++i]);
      }
    } else if (std::strcmp(argv[i], "--osservatore") == 0) osservatore = true;
    else if (std::strcmp(argv[i], "--via-piena") == 0) viaPiena = true;
    else if (std::strcmp(argv[i], "--salva") == 0 && i + 1 < argc) salva = argv[++i];
    else if (std::strcmp(argv[i], "--dxf") == 0 && i + 1 < argc) esporta.dxf = argv[++i];
    else if (std::strcmp(argv[i], "--relazione") == 0 && i + 1 < argc) esporta.relazione = argv[++i];
    else if (std::strcmp(argv[i], "--xlsx") == 0 && i + 1 < argc) esporta.xlsx = argv[++i];
    else if (std::strcmp(argv[i], "--terra-rinforzata") == 0 && i + 1 < argc)
      esporta.tipologia = std::atoi(argv[++i]);
    else percorso = argv[i];
  }

  vardo::Progetto originale;
  if (pendio) {
    originale = vardo::PendioDueAUno(static_cast<int16_t>(colonne), static_cast<int16_t>(righe));
  } else if (percorso.empty()) {
    originale = vardo::EsempioFredlundKrahn();
  } else {
#ifdef VARDO_LEGGE_PROGETTI
    if (!vardo::CaricaProgetto(originale, percorso)) {
      std::fprintf(stderr, "cannot read %s\n", percorso.c_str());
      return 1;
    }
#else
    std::fprintf(stderr, "this build reads no project files; run without a file for the example\n");
    return 2;
#endif
  }
  if (metodo > 0) originale.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
  vardo::ImpostaUnita(originale);

  double migliore = 1e30;
  vardo::Progetto p;
  vardo::EsitoAnalisi e;
  OsservatoreTipoEditor editor;
  for (int k = 0; k < ripeti; ++k) {
    p = originale;
    vardo::SessioneRicerca r;
    r.Fattori = vardo::FattoriDaUnita(vardo::unitaVisualizzazione());
    r.Fili = fili;
    r.ViaSnella = !viaPiena;
    if (osservatore) r.Osservatore = &editor;
    const auto t0 = Orologio::now();
    e = vardo::EseguiAnalisi(p, r);
    const double t = std::chrono::duration<double>(Orologio::now() - t0).count();
    if (t < migliore) migliore = t;
  }

  if (e.Stato == vardo::StatoAnalisi::DatiMancanti) {
    std::printf("data check:\n%s", e.ElencoDati.c_str());
    return 1;
  }
  const auto& st = p.StatoSuperfici;
  std::printf("method %d\n", p.ModelloSezione.MetodoCalcolo);
  if (st.SuperficieCritica >= 1) {
    const auto& c = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
    std::printf("critical FS %.4f  centre (%.2f, %.2f)  radius %.2f  (surface %d of %ld)\n", c.Fs, c.Xc, c.Yc,
                c.R, st.SuperficieCritica, vardo::UBound(st.ElencoSuperfici));
  } else {
    std::printf("no valid surface\n");
  }
  std::printf("trial surfaces analysed %ld\n", e.CerchiAnalizzati);
  std::printf("search threads %s\n", fili > 0 ? std::to_string(fili).c_str() : "all cores");
  std::printf("wall time %.6f s (fastest of %d)\n", migliore, ripeti);
  std::printf("trial surfaces per second %.0f\n", migliore > 0 ? e.CerchiAnalizzati / migliore : 0.0);
#ifdef VARDO_LEGGE_PROGETTI
  if (!salva.empty() && !vardo::SalvaProgetto(p, salva)) {
    std::fprintf(stderr, "cannot write %s\n", salva.c_str());
    return 1;
  }
#endif
  if (osservatore) std::printf("observer frames %ld of %ld circles\n", editor.quadri_, editor.cerchi_);
  if (esporta.Vuota()) return 0;
  esporta.eseguibile = argv[0];
  return vardo::EseguiEsportazioni(p, esporta) ? 0 : 1;
}
