/*
 * Reads two kinds of section file into plain results and turns those results into project data in
 * separate steps. The test file is a run of key and value pairs: a pair goes first to the test
 * header, then to the vertex count and coordinates, and otherwise to the test of the latest X
 * record. The text file is a run of three-item records that fill a profile and a list of outlines.
 * Both readers work on a local result and hand it over at the end, and they list the records they
 * leave out. Vectors here carry a filler at index 0, so their upper bound is the number of real
 * entries.
 */
#include "exchange/importa_sezioni.h"

#include <cmath>
#include <new>

#include "exchange/lettura_scambio.h"
#include "exchange/prova_penetrometrica.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {
namespace {

constexpr double kChiusura = 0.1;

// Replaces the first occurrence, and returns the text unchanged when the placeholder is not in it.
std::string Sostituisci(std::string t, const std::string& segnaposto, const std::string& valore) {
  if (const std::size_t i = t.find(segnaposto); i != std::string::npos)
    t.replace(i, segnaposto.size(), valore);
  return t;
}

std::string MotivoSenzaStrati() {
  return TestoLingua(
      98700, "a record of a test that has not declared its strata yet (NUMERO DEGLI STRATI)");
}
std::string MotivoOltreStrati() {
  return TestoLingua(
      98701,
      "a stratum beyond the declared number of strata, or a colour that is not a whole number");
}
std::string MotivoOltreVertici() {
  return TestoLingua(98702, "a vertex beyond the declared number of vertices (NVE)");
}
std::string MotivoTroncato() {
  return TestoLingua(98703, "a record cut short at the end of the file");
}

// A count the file declares, refused when its 16-bit field cannot hold it.
bool ConteggioAccettabile(const std::string& chiave, double v, EsitoSezione& esito) {
  // The test is made on the double, before the caller narrows it to 16 bits: 32767 passes, 32768
  // fills esito.errore and the caller returns with letto still false.
  if (v <= static_cast<double>(kMassimoConteggioSezione)) return true;
  std::string t = TestoLingua(
      98704, "The file declares %1 = %2, more than the 32767 it can hold: nothing was imported.");
  t = Sostituisci(t, "%1", chiave);
  esito.errore = Sostituisci(t, "%2", TestoDoppio(v));
  return false;
}

// Compares first and last vertex on each axis: a gap of (0.05, -0.05) is closed, one of (0.2, 0)
// is open. A single vertex counts as closed, because it is compared with itself, so
// CreaOpereSezione skips it instead of making a block of it.
bool Chiuso(const OggettoSezione& o) {
  const long n = UBound(o.Vertici);
  if (n < 1) return false;
  const Punto& a = o.Vertici[1];
  const Punto& b = o.Vertici[static_cast<std::size_t>(n)];
  return std::fabs(b.X - a.X) < kChiusura && std::fabs(b.Y - a.Y) < kChiusura;
}

}  // namespace

// The header declares this one, so it stands outside the unnamed namespace that closes above and
// opens again below.
std::string MotivoTroppiVertici() {
  return TestoLingua(98708, "more than 32767 profile vertices: the rest were not imported");
}

namespace {

EsitoSezione LeggiESP(const std::string& percorso, char separatoreDecimale, SezioneESP& s) {
  EsitoSezione esito;
  std::string testo;
  if (!LeggiTestoScambio(percorso, testo)) return esito;

  RegoleProva regole;
  regole.Passo = [](std::string_view t) { return ValoreNumerico(t); };
  regole.Lettura = [](std::string_view t) { return ValoreNumerico(t); };
  // The colour rule reports a failure through its bool result, while the two rules above return a
  // plain number.
  regole.ColoreStrato = [separatoreDecimale](std::string_view t, double& v) {
    return NumeroRegionale(t, separatoreDecimale, v);
  };
  regole.LettureDopoStrati = true;
  regole.ColoreProvaVerde = true;

  // Filled here and moved to s as the last step, so a refusal halfway leaves the caller's section
  // as it was.
  SezioneESP letta;
  IntestazioneProva intestazione;
  std::vector<RecordVertice> vertici(1);
  long dichiarati = 0;  // the last NVE
  // Sum of the strata counts that the tests currently declare, kept up to date by the NUMERO DEGLI
  // STRATI branch.
  double sommaStrati = 0.0;
  // Test k of the table for k in 1..n; the records of any other test go to `fuori`.
  std::vector<ProvaInLettura> prove(1);
  ProvaInLettura fuori;
  long k = 0;  // "X" records so far: the current test
  long y = 0;  // "Y" records so far
  long numero = 0;
  auto scarta = [&](const std::string& chiave, std::string motivo) {
    letta.Scartati.push_back({numero, chiave, std::move(motivo)});
  };

  LettoreElementi l(testo);
  while (!l.Fine()) {
    const std::string chiave = TestoRifilato(l.Testo());
    ++numero;
    std::string valore;
    try {
      // The key is there because Fine was false, but its value may be missing. The cut record is
      // then listed and reading stops, and what came before it is still returned as a successful
      // read.
      valore = l.Elemento().testo;
    } catch (const ErroreScambio&) {
      scarta(chiave, MotivoTroncato());
      break;
    }
    const long n = dichiarati;
    // The header gets the first look at each pair, and a pair it accepts goes no further.
    if (intestazione.Record(chiave, valore, regole)) continue;
    if (chiave == "NVE") {
      const double v = NumeroIniziale(valore);
      if (!ConteggioAccettabile(chiave, v, esito)) return esito;
      // The vertices and tests are sized once at the end and grown here only as their records
      // come, so that a file of many count lines is read in one pass.
      dichiarati = std::max<long>(InteroPari16(v), 0);
      // A repeated NVE drops the vertices read so far, and the tests beyond the new count with
      // them.
      vertici.assign(1, RecordVertice{});
      if (prove.size() > static_cast<std::size_t>(dichiarati) + 1)
        prove.resize(static_cast<std::size_t>(dichiarati) + 1);
      continue;
    }
    if (chiave == "X" || chiave == "Y") {
      // X and Y are counted apart, so the third X and the third Y make vertex 3 whatever their
      // order. An X also selects the test for the records after it. With NVE 2, a third X is
      // listed as left out but still raises k to 3, so the test records that follow go to fuori
      // and do not overwrite test 2.
      const long indice = chiave == "X" ? ++k : ++y;
      if (indice > n) {
        scarta(chiave, MotivoOltreVertici());
        continue;
      }
      if (vertici.size() <= static_cast<std::size_t>(indice))
        vertici.resize(static_cast<std::size_t>(indice) + 1);
      RecordVertice& v = vertici[static_cast<std::size_t>(indice)];
      (chiave == "X" ? v.X : v.Y) = static_cast<float>(ValoreNumerico(valore));
      continue;
    }
    if (k >= 1 && k <= n && prove.size() <= static_cast<std::size_t>(k))
      prove.resize(static_cast<std::size_t>(k) + 1);
    // This reference serves the current record alone, because a later one may resize the table and
    // move its tests.
    ProvaInLettura& prova = k >= 1 && k <= n ? prove[static_cast<std::size_t>(k)] : fuori;
    if (chiave == "NUMERO DEGLI STRATI") {
      // Each test's count is checked against the bytes after it, and the counts of all the
      // tests together against the whole file, since every test gets as many layers as it
      // declares last.
      const double dichiaratiStrati = std::max(NumeroIniziale(valore), 0.0);
      // The earlier count of this test is taken out before the new one goes in. With tests of 10
      // and 5 layers the sum is 15; if the second then declares 8, it becomes 15 - 5 + 8 = 18. The
      // sum is stored once all three checks have passed.
      const double somma =
          sommaStrati - static_cast<double>(prova.StratiAnnunciati()) + dichiaratiStrati;
      if (!ConteggioAccettabile(chiave, dichiaratiStrati, esito) ||
          !StratiContenibili(dichiaratiStrati, l.Restanti(), esito.errore) ||
          !StratiContenibili(somma, testo.size(), esito.errore))
        return esito;
      sommaStrati = somma;
    }
    // The reason given depends on the test: once its strata count is declared, the refusal
    // concerns the stratum or its colour, and before that the missing count.
    if (prova.Record(chiave, valore, regole) == ProvaInLettura::Esito::Scartata)
      scarta(chiave, prova.StratiDichiarati() ? MotivoOltreStrati() : MotivoSenzaStrati());
  }

  const long n = dichiarati;
  // Brings both tables to the declared size even if records are missing: NVE 5 with three X and Y
  // pairs still gives five vertices and five tests, the last two with default content.
  vertici.resize(static_cast<std::size_t>(n) + 1);
  prove.resize(static_cast<std::size_t>(n) + 1);
  double massimo = 0.0;
  for (long i = 1; i <= n; ++i) {
    const RecordVertice& v = vertici[static_cast<std::size_t>(i)];
    double spessore = 0.0;
    // The list begins with its filler, so test i lands at index i, beside vertex i of the profile.
    letta.Prove.push_back(
        prove[static_cast<std::size_t>(i)].Costruisci(intestazione, v.X, v.Y, regole, &spessore));
    massimo = std::max(massimo, spessore);
  }
  letta.Profilo = std::move(vertici);
  // The largest thickness among the tests becomes the bedrock depth: 6.5 and 8.2 give 8.2. When no
  // test has any, the depth is 4.
  letta.ProfonditaBedrock = massimo == 0.0 ? 4.0f : static_cast<float>(massimo);
  s = std::move(letta);
  esito.letto = true;
  return esito;
}

}  // namespace

// Running out of memory becomes an ordinary refusal with a message. The section s is still
// untouched then, since LeggiESP assigns it last.
EsitoSezione LeggiSezioneESP(const std::string& percorso, char separatoreDecimale, SezioneESP& s) {
  try {
    return LeggiESP(percorso, separatoreDecimale, s);
  } catch (const std::bad_alloc&) {
    EsitoSezione esito;
    esito.errore = TestoMemoriaInsufficiente(percorso);
    return esito;
  }
}

void ApplicaSezioneESP(Progetto& p, const SezioneESP& s) {
  RecordModelloSezione& m = p.ModelloSezione;
  if (m.LineeSezione.empty()) Redim(m.LineeSezione, 0);
  RecordLineaSezione& suolo = m.LineeSezione[0];
  suolo.Vertici = s.Profilo;
  // The cast fits, as LeggiESP refuses a vertex count above 32767.
  suolo.NumeroVertici = static_cast<int16_t>(UBound(s.Profilo));
  m.ProfiloTerreno = s.Profilo;
  m.ProvePenetrometriche = s.Prove;
  m.ProfonditaBedrock = s.ProfonditaBedrock;
  // The buffers served the original reader as its vertex store.
  p.VerticiLineaX = VettoreBase<float>();
  p.VerticiLineaY = VettoreBase<float>();
  // The count must drop with the buffers, because AccodaProfiloSezione sizes both of them from it.
  p.NumeroVerticiLinea = 0;
  p.ProgettoModificato = kVero;
}

EsitoSezione LeggiSezioneTesto(const std::string& percorso, SezioneTesto& s) {
  EsitoSezione esito;
  std::string testo;
  if (!LeggiTestoScambio(percorso, testo)) return esito;
  SezioneTesto letta;
  long numero = 0;
  bool troppi = false;
  LettoreElementi l(testo);
  while (!l.Fine()) {
    ++numero;
    std::string chiave;
    std::string a;
    std::string b;
    try {
      // Three items are taken whatever the key is, so a record with an unknown key is passed over
      // without losing step with the next one.
      chiave = TestoRifilato(l.Testo());
      a = l.Testo();
      b = l.Testo();
    } catch (const ErroreScambio&) {
      letta.Scartati.push_back({numero, chiave, MotivoTroncato()});
      break;
    }
    // Looked up again for each record, since adding an outline may move the earlier ones in
    // memory. It is null until the first <BEGIN OBJ>, and outline records before that are ignored.
    OggettoSezione* oggetto = UBound(letta.Oggetti) >= 1 ? &letta.Oggetti.back() : nullptr;
    if (chiave == "VERTEXSEC") {
      if (UBound(letta.Profilo) >= kMassimoConteggioSezione) {
        // The flag keeps a long profile from filling the list with one entry per vertex.
        if (!troppi) letta.Scartati.push_back({numero, chiave, MotivoTroppiVertici()});
        troppi = true;
        continue;
      }
      letta.Profilo.push_back(
          {static_cast<float>(ValoreNumerico(a)), static_cast<float>(ValoreNumerico(b))});
    } else if (chiave == "<BEGIN OBJ>") {
      letta.Oggetti.emplace_back();
    } else if (chiave == "Name") {
      if (oggetto) oggetto->Nome = a;
    } else if (chiave == "Color") {
      if (oggetto) oggetto->Colore = InteroPari32(ValoreNumerico(a));
    } else if (chiave == "VERTEXOBJ") {
      if (oggetto)
        oggetto->Vertici.push_back(
            {static_cast<float>(ValoreNumerico(a)), static_cast<float>(ValoreNumerico(b))});
    }
  }
  s = std::move(letta);
  esito.letto = true;
  return esito;
}

long AccodaProfiloSezione(Progetto& p, const SezioneTesto& s) {
  if (p.VerticiLineaX.empty()) p.VerticiLineaX = VettoreBase<float>();
  if (p.VerticiLineaY.empty()) p.VerticiLineaY = VettoreBase<float>();
  long n = std::max<long>(p.NumeroVerticiLinea, 0);
  // Cutting both buffers to the stored count makes the first appended vertex land at n + 1.
  RedimPreserve(p.VerticiLineaX, n);
  RedimPreserve(p.VerticiLineaY, n);
  long i = 1;
  for (; i <= UBound(s.Profilo) && n < kMassimoConteggioSezione; ++i) {
    p.VerticiLineaX.push_back(s.Profilo[static_cast<std::size_t>(i)].X);
    p.VerticiLineaY.push_back(s.Profilo[static_cast<std::size_t>(i)].Y);
    ++n;
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(n);
  // The loop stops with i at the first vertex not copied. With 32765 stored and 5 to add, two go
  // in, i is 3, and 5 - 3 + 1 = 3 are reported.
  return UBound(s.Profilo) - i + 1;
}

void CreaOpereSezione(Progetto& p, const SezioneTesto& s, float fattorePesi) {
  std::vector<RecordTipoMuro> tipiMuro(1);
  std::vector<RecordMuro> muri(1);
  std::vector<RecordTipoPalo> tipiPalo(1);
  std::vector<RecordPalo> pali(1);
  std::vector<ReinforcedEarthTypology> tipologie(1);
  std::vector<RecordOperaTerraRinforzata> blocchi(1);
  for (long o = 1; o <= UBound(s.Oggetti); ++o) {
    const std::vector<Punto>& v = s.Oggetti[static_cast<std::size_t>(o)].Vertici;
    const long n = UBound(v);
    if (n < 1) continue;
    auto x = [&](long i) { return v[static_cast<std::size_t>(i)].X; };
    auto y = [&](long i) { return v[static_cast<std::size_t>(i)].Y; };
    if (!Chiuso(s.Oggetti[static_cast<std::size_t>(o)])) {
      const long k = UBound(tipologie) + 1;
      ReinforcedEarthTypology t;
      t.Sovraccarichi = VettoreBase<SurchargeTR>();
      t.PuntiFalda = VettoreBase<VertexTR>();
      t.Rinforzi = VettoreBase<LayerTR>();
      t.Riservato328 = VettoreBase<LayerTR>();
      t.Vertici = VettoreBase<VertexTR>();
      // The outline is stored relative to its first vertex, and the block below carries that
      // vertex as its position. Vertices (10, 4) and (12, 5) become (0, 0) and (2, 1), with the
      // block at (10, 4).
      for (long i = 1; i <= n; ++i) t.Vertici.push_back({x(i) - x(1), y(i) - y(1), kFalso});
      tipologie.push_back(std::move(t));
      RecordOperaTerraRinforzata b;
      b.X = x(1);
      b.Y = y(1);
      b.IndiceTipologia = static_cast<int16_t>(k);
      b.Attiva = kVero;
      blocchi.push_back(b);
    } else if (n == 5) {
      // The fifth vertex closes a four-cornered outline. For (0, -10), (0.6, -10), (0.6, 0), (0,
      // 0) and back, the length is 10, the diameter 0.6 and the head is at (0, 0). Spacing,
      // inclination and shear resistance get fixed values, as an outline does not give them.
      const long k = UBound(tipiPalo) + 1;
      RecordTipoPalo t;
      t.DescrizionePalo = std::to_string(k);
      t.MetodoPalo = 0;
      t.LunghezzaPalo = std::fabs(y(3) - y(2));
      t.DiametroPalo = std::fabs(x(2) - x(1));
      t.InterassePali = 1.0f;
      t.InclinazionePalo = 0.0f;
      t.ResistenzaTaglioPalo = 20.0f;
      tipiPalo.push_back(t);
      RecordPalo palo;
      palo.IndiceTipo = static_cast<int16_t>(k);
      palo.Attivo = kVero;
      palo.Testa = {x(4), y(4)};
      pali.push_back(palo);
    } else if (n > 5) {
      // Six vertices are the least this branch can index. For (0, 0), (1, 0), (1, 3), (1.5, 3),
      // (2, 0), (3, 0), (3, -0.5), (0, -0.5) and back to the start, Hm is 3, Bv and Bm are 1, and
      // St, Sb and Sf are 0.5. Apart from Sf the differences keep their sign, so they depend on
      // the direction in which the outline runs.
      const long k = UBound(tipiMuro) + 1;
      RecordTipoMuro t;
      t.Descrizione = std::to_string(k);
      t.NumeroGradoni = 1;
      // A factor of zero or less cannot be divided by, so the plain 2.5 is kept.
      t.PesoSpecifico = fattorePesi > 0.0f ? 2.5f / fattorePesi : 2.5f;
      t.Hm = y(3) - y(2);
      t.Bv = x(2) - x(1);
      t.Bm = x(6) - x(5);
      t.St = x(4) - x(3);
      t.Sb = x(4) - x(2);
      t.Sf = std::fabs(y(1) - y(n - 1));
      tipiMuro.push_back(t);
      RecordMuro muro;
      muro.IndiceTipo = static_cast<int16_t>(k);
      muro.Posizione = {x(1), y(1)};
      muro.Attivo = kVero;
      muri.push_back(muro);
    }
  }
  RecordOpere& opere = p.Opere;
  // Types and placed works are replaced together, because the new type indices point into the new
  // type list. A kind with no outline in the file keeps the project's lists.
  if (UBound(muri) > 0) {
    opere.TipiMuro = std::move(tipiMuro);
    opere.MuriSezione = std::move(muri);
  }
  if (UBound(pali) > 0) {
    opere.TipiPalo = std::move(tipiPalo);
    opere.PaliSezione = std::move(pali);
  }
  if (UBound(blocchi) > 0) {
    p.TerreRinforzate = std::move(tipologie);
    p.OpereTerraRinforzata = std::move(blocchi);
  }
}

std::string MessaggioScartatiSezione(const std::string& percorso,
                                     const std::vector<RecordSezioneScartato>& scartati) {
  constexpr std::size_t kMostrati = 10;
  std::string t =
      Sostituisci(TestoLingua(98705, "%1 was imported without these records:"), "%1", percorso);
  const std::string record = TestoLingua(98706, "record");
  // With 14 records left out, ten are shown and the closing count still says 14.
  for (std::size_t i = 0; i < scartati.size() && i < kMostrati; ++i)
    t += "\n" + record + " " + std::to_string(scartati[i].numero) + " (" + scartati[i].chiave +
         "): " + scartati[i].motivo;
  std::string fine = TestoLingua(98707, "Records left out: %1.");
  t += "\n" + Sostituisci(fine, "%1", std::to_string(scartati.size()));
  return t;
}

}  // namespace vardo
