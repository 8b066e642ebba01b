// The cost of undo snapshots after a large search: the example analysed over a 120 × 120 grid of
// centres, then one snapshot as the editor takes it after the analysis and several after pointer
// releases that move a profile vertex. Prints the time and the bytes each snapshot adds, then
// undoes and redoes and checks that the bytes read back are those of a whole snapshot.
//
//   bench_stati_annulla [--maglia N] [--rilasci K]
//
// Targets: a snapshot after a pointer release under 50 ms and under 5 MB beyond the results
// already stored. The exit status is 1 when a target or the byte check fails.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analisi.h"
#include "esempio_fredlund.h"
#include "model/annulla.h"
#include "model/file_progetto.h"
#include "model/unita.h"

namespace {

using Orologio = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kMassimoMs = 50.0;
constexpr double kMassimoMB = 5.0;

double Ms(Orologio::time_point t0) {
  return std::chrono::duration<double, std::milli>(Orologio::now() - t0).count();
}

// Bytes of the history folder on disk.
std::uintmax_t ByteCartella(const std::string& cartella) {
  std::uintmax_t n = 0;
  for (const auto& f : fs::directory_iterator(cartella)) n += f.file_size();
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  int maglia = 120, rilasci = 10;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--maglia") == 0)
      maglia = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--rilasci") == 0)
      rilasci = std::max(1, std::atoi(argv[++i]));
  }

  vardo::Progetto p = vardo::EsempioFredlundKrahn();
  p.ModelloSezione.DatiMaglia.MagliaNumX = maglia;
  p.ModelloSezione.DatiMaglia.MagliaNumY = maglia;
  vardo::ImpostaUnita(p);
  vardo::SessioneRicerca r;
  r.Fattori = vardo::FattoriDaUnita(vardo::unitaVisualizzazione());
  auto t0 = Orologio::now();
  const vardo::EsitoAnalisi e = vardo::EseguiAnalisi(p, r);
  std::printf("search %d x %d: %ld trial surfaces, %ld surfaces kept, %.1f s\n", maglia, maglia,
              e.CerchiAnalizzati, vardo::UBound(p.StatoSuperfici.ElencoSuperfici), Ms(t0) / 1000.0);
  if (e.Stato != vardo::StatoAnalisi::Eseguita) {
    std::fprintf(stderr, "the analysis did not run\n");
    return 2;
  }

  std::string modello = (fs::temp_directory_path() / "vardo-bench-annulla-XXXXXX").string();
  if (::mkdtemp(modello.data()) == nullptr) {
    std::fprintf(stderr, "no temporary folder\n");
    return 2;
  }
  bool riuscito = true;
  {
    vardo::ElencoStatiAnnulla elenco(modello);
    p.UndoAttivo = vardo::kVero;

    std::string interoByte;
    t0 = Orologio::now();
    vardo::ByteProgetto(p, interoByte);
    std::printf("whole project bytes: %.1f MB, formed in %.1f ms\n", interoByte.size() / 1e6,
                Ms(t0));

    t0 = Orologio::now();
    vardo::SalvaStatoAnnulla(elenco, p);
    std::printf("snapshot after the analysis (writes the results): %.1f ms, %.1f MB on disk\n",
                Ms(t0), ByteCartella(elenco.Cartella()) / 1e6);
    std::string attesoPrimo;
    vardo::ByteProgetto(p, attesoPrimo);

    double peggiore = 0.0, totaleMs = 0.0;
    std::uintmax_t peggioriByte = 0;
    std::string attesoUltimo;
    for (int k = 1; k <= rilasci; ++k) {
      // What a pointer release after dragging a profile vertex leaves to snapshot.
      auto& v = p.ModelloSezione.LineeSezione[0].Vertici;
      v[2].X += 0.1f;
      p.ModelloSezione.ProfiloTerreno = v;
      const std::uintmax_t prima = ByteCartella(elenco.Cartella());
      t0 = Orologio::now();
      vardo::SalvaStatoAnnulla(elenco, p);
      const double ms = Ms(t0);
      const std::uintmax_t aggiunti = ByteCartella(elenco.Cartella()) - prima;
      peggiore = std::max(peggiore, ms);
      totaleMs += ms;
      peggioriByte = std::max(peggioriByte, aggiunti);
      if (k == rilasci) vardo::ByteProgetto(p, attesoUltimo);
    }
    t0 = Orologio::now();
    vardo::CalcolaImprontaRisultati(p.StatoSuperfici.ElencoSuperfici);
    const double msImpronta = Ms(t0);
    std::string senzaElenco;
    std::size_t posizione = 0, lunghezza = 0;
    t0 = Orologio::now();
    vardo::ByteProgettoSenzaElenco(p, senzaElenco, posizione, lunghezza);
    std::printf(
        "of which: fingerprint of the results %.1f ms, project bytes without them %.1f ms\n",
        msImpronta, Ms(t0));
    std::printf(
        "snapshot after a pointer release: worst %.1f ms, mean %.1f ms (target < %.0f ms)\n",
        peggiore, totaleMs / rilasci, kMassimoMs);
    std::printf("bytes it adds beyond the stored results: at most %.2f MB (target < %.0f MB)\n",
                peggioriByte / 1e6, kMassimoMB);
    riuscito = peggiore < kMassimoMs && peggioriByte / 1e6 < kMassimoMB;

    // Undo back to the first snapshot, then redo to the last: the bytes read back must be the
    // whole bytes of those moments.
    t0 = Orologio::now();
    for (int k = 0; k < rilasci; ++k) vardo::AnnullaRipristina(elenco, p, "U");
    std::printf("undo of %d snapshots: %.1f ms\n", rilasci, Ms(t0));
    std::string letti, errore;
    const bool primoUguale =
        elenco.LeggiStato(elenco.List(0), letti, errore) && letti == attesoPrimo;
    for (int k = 0; k < rilasci; ++k) vardo::AnnullaRipristina(elenco, p, "R");
    const bool ultimoUguale =
        elenco.LeggiStato(elenco.List(elenco.ListCount() - 1), letti, errore) &&
        letti == attesoUltimo;
    std::printf("undo and redo byte-exact: %s\n", primoUguale && ultimoUguale ? "yes" : "NO");
    riuscito = riuscito && primoUguale && ultimoUguale;

    // The model after redo is the one a whole snapshot gives once loaded.
    vardo::Progetto intero;
    std::string dopo, daIntero;
    const bool caricato = vardo::CaricaByteProgetto(intero, attesoUltimo, "whole snapshot");
    vardo::ByteProgetto(p, dopo);
    vardo::ByteProgetto(intero, daIntero);
    std::printf("model after redo equal to a whole snapshot loaded: %s (%.1f MB project file)\n",
                caricato && dopo == daIntero ? "yes" : "NO", dopo.size() / 1e6);
    riuscito = riuscito && caricato && dopo == daIntero;
  }
  std::error_code ec;
  fs::remove_all(modello, ec);
  std::printf("%s\n", riuscito ? "targets met" : "TARGETS NOT MET");
  return riuscito ? 0 : 1;
}
