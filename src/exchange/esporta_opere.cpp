/*
 * Turns the walls and piles of a project's section into text files of quoted, comma-separated
 * records, one file per work, and also produces a section vertex list and a polygon file.
 * EsportaOpere writes the section first, then names each work's file, has TestoMuro or TestoPalo
 * build the text through RecordTesto, and writes it only if that succeeded. Both pass the soil to
 * ScriviTerreno, which walks the column that ColonnaTerreno cuts near the work. A work that fails
 * is listed in the result and the next one still runs. The project's tables are used from index 1.
 */
#include "exchange/esporta_opere.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/forze_conci.h"
#include "exchange/cdxf.h"
#include "model/costanti.h"
#include "model/file_atomico.h"
#include "model/geometria.h"
#include "model/numeri.h"

namespace vardo {

namespace {

constexpr double kGradiSuRadianti = 180.0 / kPi;

// Longest file-name component the export makes from a type name, in bytes.
constexpr std::size_t kLunghezzaMassimaNome = 100;

// Vertices start at index 1, so a list holding only element 0 has none.
bool HaVertici(const std::vector<RecordVertice>& v) { return v.size() > 1; }

struct RigaColonna {
  int16_t strato = 0;
  float quota = 0.0f;
  double angolo = 0.0;  // radians
};

// Elevation and direction where the vertical through x crosses the polyline; false when it
// does not.
bool Attraversa(float x, const std::vector<RecordVertice>& linea, RigaColonna& riga) {
  int j = 0;
  float xi = 0.0f, yi = 0.0f;
  QuotaSuPoligonale(x, linea, j, xi, yi);
  // A j of 0 means no crossing, and riga is left as it was; otherwise j and j + 1 are the ends of
  // the crossed segment.
  if (j <= 0) return false;
  riga.quota = yi;
  riga.angolo = AngoloVettore(linea[j].X, linea[j].Y, linea[j + 1].X, linea[j + 1].Y);
  return true;
}

// The soil column on the vertical through xw, from the ground down to the bedrock row. A
// boundary that the vertical does not cross gives no row, so no stratum is measured from an
// elevation of 0.
std::vector<RigaColonna> ColonnaTerreno(const Progetto& p, float xw) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  std::vector<RigaColonna> righe;
  RigaColonna profilo;
  // The ground row is pushed in every case, so righe[0] exists for ScriviTerreno, which reads it
  // without a check.
  Attraversa(xw, p.ModelloSezione.ProfiloTerreno, profilo);
  righe.push_back(profilo);
  float minimo = 0.0f;
  bool trovato = false;
  for (std::size_t k = 0; k < linee.size(); ++k) {
    const auto& v = linee[k].Vertici;
    for (std::size_t j = 1; j < v.size(); ++j) {
      if (!trovato || v[j].Y < minimo) minimo = v[j].Y;
      trovato = true;
    }
    if (k == 0) continue;
    RigaColonna r;
    r.strato = static_cast<int16_t>(k);
    if (Attraversa(xw, v, r)) righe.push_back(r);
  }
  RigaColonna roccia;
  roccia.strato = static_cast<int16_t>(linee.empty() ? 0 : linee.size() - 1);
  // The column ends at the given depth below the lowest vertex of all section lines: a lowest
  // vertex at 12 and a depth of 5 give 7. The row's angolo stays 0, which ScriviTerreno writes as
  // the last stratum's inclination.
  roccia.quota = minimo - p.ModelloSezione.ProfonditaBedrock;
  righe.push_back(roccia);
  return righe;
}

float FattoreParziale(bool riduzione, float valore) {
  // With the reduction off, or a factor that is not positive, the result is 1, so callers never
  // divide by zero.
  return riduzione && valore > 0.0f ? valore : 1.0f;
}

double Gradi(double radianti) { return radianti * kGradiSuRadianti; }

double AngoloRidotto(double gradi, bool riduzione, float fphi) {
  if (!riduzione) return gradi;
  // The factor divides the tangent, not the angle: 30 degrees and 1.25 give 0.5774 / 1.25 =
  // 0.4619, or about 24.8 degrees.
  return Gradi(std::atan(std::tan(ConvertiInRadianti(static_cast<float>(gradi))) / fphi));
}

// The soil part of a works file: the six head records and eight records per stratum.
bool ScriviTerreno(const Progetto& p, float xw, const FattoriEsportazione& f, std::string& testo,
                   std::vector<SegnoColonna>& segni, std::string& errore) {
  const auto& m = p.ModelloSezione;
  const auto& fp = p.FattoriParziali;
  const bool riduzione = fp.RiduzioneParametri == 1;
  const float fphi = FattoreParziale(riduzione, fp.FattoreTanPhi);
  const float fc = FattoreParziale(riduzione, fp.FattoreCoesione);
  const float fcu = FattoreParziale(riduzione, fp.FattoreCoesioneNonDrenata);
  const std::vector<RigaColonna> righe = ColonnaTerreno(p, xw);

  testo += RecordTesto().S("INCLINAZIONE PROFILO").D(Gradi(righe[0].angolo)).Riga();
  testo += RecordTesto().S("Kx").F(m.CoefficienteSismicoKh).Riga();
  testo += RecordTesto().S("Ky").F(m.CoefficienteSismicoKv).Riga();
  // The head records carry the factors as the project stores them, even where fphi, fc and fcu are
  // 1.
  testo += RecordTesto().S("RIDUZIONE FI").F(fp.FattoreTanPhi).Riga();
  testo += RecordTesto().S("RIDUZIONE C").F(fp.FattoreCoesione).Riga();
  testo += RecordTesto().S("RIDUZIONE CU").F(fp.FattoreCoesioneNonDrenata).Riga();

  // Declared outside the loop because the default case below relies on the value of the stratum
  // before; for the first stratum that is 0.
  double attrito = 0.0;
  // Neighbouring rows enclose one stratum, so three rows give two strata and the last row serves
  // only as a floor.
  for (std::size_t r = 0; r + 1 < righe.size(); ++r) {
    segni.push_back({xw, righe[r].quota});
    const int s = righe[r].strato + 1;
    if (s < 1 || s >= static_cast<int>(p.StratiTerreno.size())) {
      errore = "stratum " + std::to_string(s) + " is missing";
      return false;
    }
    const RecordStrato& st = p.StratiTerreno[s];
    double coesione = 0.0;
    if (m.CondizioneDrenaggio == 0) {
      coesione = st.Coesione / fc * f.pressioni;
      const double picco = AngoloRidotto(st.AngoloPicco, riduzione, fphi);
      const double residuo = AngoloRidotto(st.AngoloResiduo, riduzione, fphi);
      switch (p.ModelloSezione.SceltaAngoloAttrito) {
        case 1:
          attrito = picco;
          break;
        case 2:
          attrito = residuo;
          break;
        // Two thirds of the tangent of the peak angle, which is already reduced: 30 degrees give
        // 0.3849, or about 21 degrees.
        case 3:
          attrito =
              Gradi(std::atan(2.0 / 3.0 * std::tan(ConvertiInRadianti(static_cast<float>(picco)))));
          break;
        default:
          break;  // an unknown choice keeps the previous stratum's angle
      }
    } else {
      // Undrained strata have no friction; where the undrained cohesion is not positive, the
      // drained one with its own factor stands in.
      coesione = (st.CoesioneNonDrenata > 0.0f ? st.CoesioneNonDrenata / fcu : st.Coesione / fc) *
                 f.pressioni;
      attrito = 0.0;
    }
    const float spessore = (righe[r].quota - righe[r + 1].quota) * f.lunghezze;
    testo += RecordTesto().S("STRATO ").S(std::to_string(s)).Riga();
    // The inclination is that of the stratum's lower boundary; the ground's own is in the head
    // record.
    testo += RecordTesto().S("INCLINAZIONE STRATO").D(Gradi(righe[r + 1].angolo)).Riga();
    testo += RecordTesto().S("SPESSORE").F(spessore).Riga();
    testo += RecordTesto().S("PESO").F(st.PesoUnita * f.pesi).Riga();
    testo += RecordTesto().S("FI").F(static_cast<float>(attrito)).Riga();
    testo += RecordTesto().S("COESIONE").F(static_cast<float>(coesione)).Riga();
    testo += RecordTesto().S("COLORE").L(st.Colore).Riga();
    testo += RecordTesto().S("DESCRIZIONE").S(st.Descrizione).Riga();
  }
  return true;
}

bool ProfiloPresente(const Progetto& p) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  return !linee.empty() && HaVertici(linee[0].Vertici);
}

bool ScriviFileTesto(const std::string& percorso, const std::string& testo,
                     EsitoEsportazioneOpere& esito) {
  std::string errore;
  if (ScriviFileAtomico(percorso, testo, errore)) {
    esito.scritti.push_back(percorso);
    return true;
  }
  esito.falliti.push_back(percorso + ": " + errore);
  return false;
}

// base_<name>.edc, with _2, _3 ... for the later works of a name already used.
std::string NomeOpera(const std::string& base, const std::string& nomeTipo,
                      std::map<std::string, int>& usati) {
  // Counted on the cleaned name, because different type names can become equal: A/B and A:B both
  // give A_B, so the second file is base_A_B_2.edc.
  const std::string nome = ComponenteNomeFile(nomeTipo);
  const int n = ++usati[nome];
  return base + "_" + nome + (n > 1 ? "_" + std::to_string(n) : std::string()) + ".edc";
}

}  // namespace

void RecordTesto::Separa() {
  if (!primo_) riga_ += ',';
  primo_ = false;
}

RecordTesto& RecordTesto::S(std::string_view testo) {
  Separa();
  riga_ += '"';
  // A quote inside the text would end the field and a line break the record, so both are replaced.
  for (char c : testo) {
    if (c == '"')
      c = '\'';
    else if (c == '\r' || c == '\n')
      c = ' ';
    riga_ += c;
  }
  riga_ += '"';
  return *this;
}

RecordTesto& RecordTesto::F(float valore) {
  Separa();
  riga_ += FormatDXF(valore);
  return *this;
}

RecordTesto& RecordTesto::D(double valore) {
  Separa();
  riga_ += TestoDoppioRegionale(valore, '.');
  return *this;
}

RecordTesto& RecordTesto::I(int16_t valore) {
  Separa();
  riga_ += std::to_string(valore);
  return *this;
}

RecordTesto& RecordTesto::L(int32_t valore) {
  Separa();
  riga_ += std::to_string(valore);
  return *this;
}

std::string TestoSezione(const Progetto& p) {
  std::string t;
  // Without a ground line the text is empty, and EsportaOpere writes the section file all the
  // same.
  if (!ProfiloPresente(p)) return t;
  const auto& v = p.ModelloSezione.LineeSezione[0].Vertici;
  for (std::size_t j = 1; j < v.size(); ++j)
    t += RecordTesto().S("VERTEXSEC").F(v[j].X).F(v[j].Y).Riga();
  return t;
}

bool TestoMuro(const Progetto& p, int indice, const FattoriEsportazione& f, std::string& testo,
               std::vector<SegnoColonna>& segni, std::string& errore) {
  const auto& muri = p.Opere.MuriSezione;
  // Element 0 is no wall. When the result is false, testo may already be partly filled, so callers
  // must discard it.
  if (indice < 1 || indice >= static_cast<int>(muri.size())) {
    errore = "wall " + std::to_string(indice) + " is missing";
    return false;
  }
  const RecordMuro& muro = muri[indice];
  if (muro.IndiceTipo < 1 || muro.IndiceTipo >= static_cast<int>(p.Opere.TipiMuro.size())) {
    errore = "wall type " + std::to_string(muro.IndiceTipo) + " is missing";
    return false;
  }
  const RecordTipoMuro& t = p.Opere.TipiMuro[muro.IndiceTipo];
  testo += RecordTesto().S("EXPORT MURI DI SOSTEGNO").S(t.Descrizione).Riga();
  testo += RecordTesto().S("NUMERODI GRADONI").I(t.NumeroGradoni).Riga();
  testo += RecordTesto().S("ALTEZZA MURO").F(t.Hm * f.lunghezze).Riga();
  testo += RecordTesto().S("LARGHEZZA A VALLE").F(t.Bv * f.lunghezze).Riga();
  testo += RecordTesto().S("LARGHEZZA A MONTE").F(t.Bm * f.lunghezze).Riga();
  testo += RecordTesto().S("SPESSORE TESTA").F(t.St * f.lunghezze).Riga();
  testo += RecordTesto().S("SPESSORE BASE").F(t.Sb * f.lunghezze).Riga();
  testo += RecordTesto().S("SPESSORE FONDAZIONE").F(t.Sf * f.lunghezze).Riga();
  testo += RecordTesto().S("PESO SPECIFICO").F(t.PesoSpecifico * f.pesi).Riga();
  testo += RecordTesto().S("COLORE MURO").L(p.ModelloSezione.ColoriOpere.ColoreMuri).Riga();
  if (!ProfiloPresente(p)) return true;
  // The column is cut 0.1 model units beyond the wall's position in x.
  return ScriviTerreno(p, muro.Posizione.X + 0.1f, f, testo, segni, errore);
}

bool TestoPalo(const Progetto& p, int indice, const FattoriEsportazione& f, std::string& testo,
               std::vector<SegnoColonna>& segni, std::string& errore) {
  const auto& pali = p.Opere.PaliSezione;
  if (indice < 1 || indice >= static_cast<int>(pali.size())) {
    errore = "pile " + std::to_string(indice) + " is missing";
    return false;
  }
  const RecordPalo& palo = pali[indice];
  if (palo.IndiceTipo < 1 || palo.IndiceTipo >= static_cast<int>(p.Opere.TipiPalo.size())) {
    errore = "pile type " + std::to_string(palo.IndiceTipo) + " is missing";
    return false;
  }
  const RecordTipoPalo& t = p.Opere.TipiPalo[palo.IndiceTipo];
  testo += RecordTesto().S("EXPORT PALI").S(t.DescrizionePalo).Riga();
  testo += RecordTesto().S("LUNGHEZZA").F(t.LunghezzaPalo * f.lunghezze).Riga();
  testo += RecordTesto().S("DIAMETRO").F(t.DiametroPalo * f.lunghezze).Riga();
  testo += RecordTesto().S("INTERASSE").F(t.InterassePali * f.lunghezze).Riga();
  testo += RecordTesto().S("COLORE OPERA").L(p.ModelloSezione.ColoriOpere.ColorePali).Riga();
  if (!ProfiloPresente(p)) return true;
  // The column is cut one diameter beyond the head: a head at 20 with diameter 0.8 gives 20.8,
  // before any length factor.
  return ScriviTerreno(p, palo.Testa.X + t.DiametroPalo, f, testo, segni, errore);
}

std::string TestoKorvex(const Progetto& p) {
  std::string t = RecordTesto().S("KORVEX FILE").S("").S("").S("").Riga();
  const auto& poligoni = p.ModelloSezione.PoligoniStrati;
  for (std::size_t k = 1; k < p.StratiTerreno.size(); ++k) {
    static const std::vector<Punto> kNessuno;
    // A stratum without a polygon still gets its LAYER record, with a count of 0. kNessuno is
    // static, so the reference to it stays valid.
    const std::vector<Punto>& punti = k < poligoni.size() ? poligoni[k].Punti : kNessuno;
    // Point 0 is not counted; the test for an empty list keeps size() - 1 from wrapping round.
    const std::size_t m = punti.empty() ? 0 : punti.size() - 1;
    t += RecordTesto().S("LAYER").S(std::to_string(k)).I(static_cast<int16_t>(m)).S("").Riga();
    for (std::size_t j = 1; j <= m; ++j)
      t += RecordTesto().S("VERTEX").S(std::to_string(j)).F(punti[j].X).F(punti[j].Y).Riga();
  }
  return t;
}

std::string ComponenteNomeFile(std::string_view nome) {
  std::string r;
  for (std::size_t i = 0; i < nome.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(nome[i]);
    // A run of two or more dots becomes one underscore, so a..b gives a_b; single dots stay.
    if (c == '.' && i + 1 < nome.size() && nome[i + 1] == '.') {
      r += '_';
      while (i + 1 < nome.size() && nome[i + 1] == '.') ++i;
      continue;
    }
    const bool riservato =
        c < 0x20 || c == 0x7f ||
        std::string_view("/\\<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos;
    r += riservato ? '_' : static_cast<char>(c);
  }
  if (r.size() > kLunghezzaMassimaNome) {
    // If the cut would fall inside a character, n moves back to its first byte and the whole
    // character goes.
    std::size_t n = kLunghezzaMassimaNome;
    while (n > 0 && (static_cast<unsigned char>(r[n]) & 0xC0) == 0x80)
      --n;  // whole UTF-8 characters
    r.resize(n);
  }
  if (r.empty() || r == ".") r = "_";
  return r;
}

std::string BaseEsportazione(std::string_view nomeScelto) {
  // The length test keeps size() - 4 from wrapping. The ending is compared in lower case, so
  // Muri.EDC gives Muri.
  if (nomeScelto.size() >= 4) {
    std::string coda(nomeScelto.substr(nomeScelto.size() - 4));
    std::transform(coda.begin(), coda.end(), coda.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (coda == ".edc") return std::string(nomeScelto.substr(0, nomeScelto.size() - 4));
  }
  return std::string(nomeScelto);
}

EsitoEsportazioneOpere EsportaOpere(const Progetto& p, const std::string& base,
                                    const FattoriEsportazione& f) {
  EsitoEsportazioneOpere esito;
  ScriviFileTesto(base + "_section.sec", TestoSezione(p), esito);
  // Shared by both loops, so a wall and a pile with the same type name get different files.
  std::map<std::string, int> usati;
  for (std::size_t i = 1; i < p.Opere.MuriSezione.size(); ++i) {
    // The type is checked here only for the file name; TestoMuro checks it again and gives the
    // reason. A bad index yields an empty name, which ComponenteNomeFile turns into "_".
    const int16_t tipo = p.Opere.MuriSezione[i].IndiceTipo;
    const std::string nomeTipo = tipo >= 1 && tipo < static_cast<int>(p.Opere.TipiMuro.size())
                                     ? p.Opere.TipiMuro[tipo].Descrizione
                                     : "";
    const std::string percorso = NomeOpera(base, nomeTipo, usati);
    std::string testo, errore;
    if (TestoMuro(p, static_cast<int>(i), f, testo, esito.segni, errore))
      ScriviFileTesto(percorso, testo, esito);
    else
      esito.falliti.push_back(percorso + ": " + errore);
  }
  for (std::size_t i = 1; i < p.Opere.PaliSezione.size(); ++i) {
    const int16_t tipo = p.Opere.PaliSezione[i].IndiceTipo;
    const std::string nomeTipo = tipo >= 1 && tipo < static_cast<int>(p.Opere.TipiPalo.size())
                                     ? p.Opere.TipiPalo[tipo].DescrizionePalo
                                     : "";
    const std::string percorso = NomeOpera(base, nomeTipo, usati);
    std::string testo, errore;
    if (TestoPalo(p, static_cast<int>(i), f, testo, esito.segni, errore))
      ScriviFileTesto(percorso, testo, esito);
    else
      esito.falliti.push_back(percorso + ": " + errore);
  }
  return esito;
}

bool ScriviFileKorvex(const Progetto& p, const std::string& percorso, std::string& errore) {
  // The text is built whole in memory before the write starts.
  return ScriviFileAtomico(percorso, TestoKorvex(p), errore);
}

}  // namespace vardo
