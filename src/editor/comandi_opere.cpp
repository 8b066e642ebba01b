/*
 * Carries out the section editor's commands on a Progetto: typed works, image import and
 * calibration, ground reprofiling and deletions. Entries are numbered from 1 up to UBound, so a
 * number coming from a field, a pick or another record goes through Numero or Rimuovi, which
 * refuse what lies outside that range before a record is touched. ApplicaOpera and SvuotaElenco
 * also take the undo list; their closing snapshot comes after the data and ProgettoModificato are
 * set, so it holds the finished state.
 */
#include "editor/comandi_opere.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/array_util.h"
#include "model/numeri.h"

namespace vardo {

namespace {

// Trims both ends before upper-casing, so " muro " gives "MURO" and a text of blanks alone gives
// an empty string. The casts to unsigned char are needed because isspace and toupper are undefined
// for negative char values.
std::string Maiuscolo(const std::string& testo) {
  std::size_t a = 0, b = testo.size();
  while (a < b && std::isspace(static_cast<unsigned char>(testo[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(testo[b - 1]))) --b;
  std::string r = testo.substr(a, b - a);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// Active flag from the state combo: first entry active, second not, otherwise kept.
template <class F>
void ImpostaAttivo(F& flag, int stato) {
  if (stato == 0)
    flag = -1;
  else if (stato == 1)
    flag = 0;
}

// Null stands for a number that names no entry, 0 and negatives included. The pointer goes
// straight into the vector, so it must not be kept across an insertion or removal.
template <class T>
T* Numero(std::vector<T>& v, long n) {
  return n >= 1 && n <= UBound(v) ? &v[static_cast<std::size_t>(n)] : nullptr;
}

// The entries after n move down by one, so a number held elsewhere for a later entry names its
// neighbour afterwards. The range is tested first because erase is undefined outside the vector.
template <class T>
bool Rimuovi(std::vector<T>& v, long n) {
  if (n < 1 || n > UBound(v)) return false;
  v.erase(v.begin() + n);
  return true;
}

}  // namespace

// Only the text is converted here; the labels are compared as they stand and must already be
// upper-cased to match.
TipoOpera RiconosciOpera(const std::string& testo, const EtichetteOpere& e) {
  const std::string t = Maiuscolo(testo);
  if (t == e.Muro) return TipoOpera::Muro;
  if (t == e.Tirante) return TipoOpera::Tirante;
  if (t == e.Palo) return TipoOpera::Palo;
  if (t == e.TerraRinforzata) return TipoOpera::TerraRinforzata;
  return TipoOpera::Nessuna;
}

VociTipiOpere ElencaTipiOpere(const Progetto& p, const std::string& tipo,
                              const std::string& tipologia) {
  VociTipiOpere v;
  const RecordOpere& o = p.Opere;
  // Every record adds one entry, described or not, which keeps list position and record number in
  // step. With `tipo` "M" and no description, the third wall type reads "M3".
  for (long i = 1; i <= UBound(o.TipiMuro); ++i) {
    const std::string& d = o.TipiMuro[static_cast<std::size_t>(i)].Descrizione;
    v.Muri.push_back(d.empty() ? tipo + std::to_string(i) : d);
  }
  for (long i = 1; i <= UBound(o.TipiPalo); ++i) {
    const std::string& d = o.TipiPalo[static_cast<std::size_t>(i)].DescrizionePalo;
    v.Pali.push_back(d.empty() ? tipo + std::to_string(i) : d);
  }
  for (long i = 1; i <= UBound(o.TipiTirante); ++i)
    v.Tiranti.push_back(o.TipiTirante[static_cast<std::size_t>(i)].DescrizioneTirante);
  for (long i = 1; i <= UBound(p.TerreRinforzate); ++i) {
    const std::string& d = p.TerreRinforzate[static_cast<std::size_t>(i)].Descrizione;
    v.TerreRinforzate.push_back(d.empty() ? tipologia + " Nr..." + std::to_string(i) : d);
  }
  return v;
}

void InsertWall(Progetto& p, int16_t tipo) {
  RecordMuro m;
  m.IndiceTipo = tipo;
  m.Posizionato = kFalso;
  p.Opere.MuriSezione.push_back(m);
  // Results computed before this wall was added do not include it.
  p.ModelloSezione.AnalisiEseguita = 0;
}

EsitoApplica ApplicaOpera(Progetto& p, const StatoOperaImmesso& s, const EtichetteOpere& e,
                          ElencoStatiAnnulla& annulla) {
  EsitoApplica esito;
  const double numero = ValoreNumerico(s.Numero);
  // The range is tested before the cast, since converting a NaN, an infinity or a value too large
  // for long is undefined. The fraction is cut: "2.9" names work 2 and "0.5" becomes 0, which asks
  // for nothing.
  const long n = std::isfinite(numero) && std::fabs(numero) < 1e9 ? static_cast<long>(numero) : 0;
  if (n == 0) return esito;
  // Set before the work is looked up, so a number past its list, such as -3, still asks for a
  // redraw although Numero finds no record.
  esito.Ridisegna = true;
  const float x = static_cast<float>(ValoreNumerico(s.X));
  const float y = static_cast<float>(ValoreNumerico(s.Y));
  // The record as it will be, compared with the stored one so that an Apply that changes
  // nothing leaves the project unmodified and writes no snapshot.
  auto scrivi = [&](auto* voce, auto aggiorna) {
    if (!voce) return;
    // The changes go to a copy first; the stored record stays intact for the comparison.
    auto nuova = *voce;
    aggiorna(nuova);
    if (nuova == *voce) return;
    *voce = nuova;
    // The flag precedes the snapshot, so the saved state already counts as modified.
    p.ProgettoModificato = kVero;
    SalvaStatoAnnulla(annulla, p);
    esito.Modificata = true;
  };
  switch (RiconosciOpera(s.Opera, e)) {
    case TipoOpera::Muro:
      scrivi(Numero(p.Opere.MuriSezione, n), [&](RecordMuro& m) {
        m.Posizione = {x, y};
        m.IndiceTipo = s.PosizioneMuro;
        ImpostaAttivo(m.Attivo, s.Stato);
      });
      break;
    case TipoOpera::Tirante:
      scrivi(Numero(p.Opere.TirantiSezione, n), [&](RecordTirante& t) {
        t.IndiceTipo = s.PosizioneTirante;
        t.Posizione = {x, y};
        ImpostaAttivo(t.Attivo, s.Stato);
      });
      break;
    case TipoOpera::Palo:
      scrivi(Numero(p.Opere.PaliSezione, n), [&](RecordPalo& q) {
        q.Testa = {x, y};
        q.IndiceTipo = s.ValorePalo;
        ImpostaAttivo(q.Attivo, s.Stato);
      });
      break;
    case TipoOpera::TerraRinforzata:
      scrivi(Numero(p.OpereTerraRinforzata, n), [&](RecordOperaTerraRinforzata& o) {
        o.X = x;
        o.Y = y;
        o.IndiceTipologia = s.PosizioneTerra;
        ImpostaAttivo(o.Attiva, s.Stato);
      });
      break;
    case TipoOpera::Nessuna:
      break;
  }
  return esito;
}

// Both lookups and the outline test come before any write, so a false return leaves the project as
// it was. The typology's vertices are offsets from the block's X and Y.
bool RiprofilaTerraRinforzata(Progetto& p, long k) {
  const RecordOperaTerraRinforzata* blocco = Numero(p.OpereTerraRinforzata, k);
  if (!blocco) return false;
  const ReinforcedEarthTypology* t = Numero(p.TerreRinforzate, blocco->IndiceTipologia);
  if (!t || UBound(t->Vertici) < 1) return false;
  const auto& profilo = p.ModelloSezione.ProfiloTerreno;
  const long n = UBound(profilo);
  const float x0 = blocco->X, y0 = blocco->Y;

  long jmax = 0;
  float xmax = -1e30f;
  for (long j = 1; j <= UBound(t->Vertici); ++j) {
    // The strict comparison keeps the first of equal greatest values: for offsets 0, 2, 8, 8 jmax
    // is 3, and the outline is followed only up to its third point.
    if (t->Vertici[static_cast<std::size_t>(j)].X > xmax) {
      xmax = t->Vertici[static_cast<std::size_t>(j)].X;
      jmax = j;
    }
  }
  // The counts serve as indices, which relies on profile points ordered by rising x. With points
  // at 0, 5, 10, 20, a block at 4 and xmax 8, the right edge is 12, cl is 1 and cr is 3: point 1
  // stays, points 2 and 3 give way to the outline, and copying resumes at point 4. A point exactly
  // on the right edge is not counted in cr and survives.
  long cl = 0, cr = 0;
  for (long i = 1; i <= n; ++i) {
    if (profilo[static_cast<std::size_t>(i)].X < x0) ++cl;
    if (profilo[static_cast<std::size_t>(i)].X < x0 + xmax) ++cr;
  }

  // Built aside because `profilo` refers to the very list that is replaced at the end.
  std::vector<RecordVertice> nuovo = VettoreBase<RecordVertice>();
  for (long i = 1; i <= cl; ++i)
    nuovo.push_back(
        {profilo[static_cast<std::size_t>(i)].X, profilo[static_cast<std::size_t>(i)].Y, kFalso});
  for (long j = 1; j <= jmax; ++j) {
    const VertexTR& q = t->Vertici[static_cast<std::size_t>(j)];
    nuovo.push_back({x0 + q.X, y0 + q.Y, kFalso});
  }
  for (long i = cr + 1; i <= n; ++i)
    nuovo.push_back(
        {profilo[static_cast<std::size_t>(i)].X, profilo[static_cast<std::size_t>(i)].Y, kFalso});

  RecordModelloSezione& m = p.ModelloSezione;
  if (m.LineeSezione.empty()) m.LineeSezione.resize(1);
  // The copy and the count must be taken before the move below, which leaves `nuovo` without
  // dependable contents.
  m.LineeSezione[0].Vertici = nuovo;
  m.LineeSezione[0].NumeroVertici = static_cast<int16_t>(UBound(nuovo));
  m.ProfiloTerreno = std::move(nuovo);
  return true;
}

long ImportaImmagine(Progetto& p, const std::string& percorso, double x, double y) {
  RecordImmagineRaster r;
  r.Percorso = percorso;
  r.Ancoraggio = {x, y};
  p.ImmaginiRaster.push_back(r);
  p.ProgettoModificato = kVero;
  // Read after the append, so it is the number of the image just added: 3 when two were there.
  return UBound(p.ImmaginiRaster);
}

double DistanzaCalibrazione(const std::string& testo) {
  const double v = ValoreNumerico(testo);
  return std::isfinite(v) ? v : 0.0;
}

bool CalibraImmagine(Progetto& p, long immagine, const std::string& percorso,
                     const std::string& testoX, const std::string& testoY,
                     const std::string& misurata, const std::string& reale,
                     std::optional<std::pair<int, int>> pixel) {
  RecordImmagineRaster* r = Numero(p.ImmaginiRaster, immagine);
  // Numbers shift when an earlier image is deleted, so the path confirms that this one still means
  // the same picture.
  if (!r || r->Percorso != percorso) return false;
  const double m = DistanzaCalibrazione(misurata);
  r->Ancoraggio = {ValoreNumerico(testoX), ValoreNumerico(testoY)};
  // Guards the division; the corner above is applied even when the size is not. Measured 200 and
  // real 10 give a factor of 0.05: a picture of 800 by 600 pixels becomes 40 by 30, while without
  // pixel sizes a present 16 by 12 becomes 0.8 by 0.6.
  if (m != 0.0) {
    const auto f = static_cast<float>(DistanzaCalibrazione(reale) / m);
    if (pixel && pixel->first > 0 && pixel->second > 0) {
      r->Larghezza = pixel->first * static_cast<double>(f);
      r->Altezza = pixel->second * static_cast<double>(f);
    } else {
      r->Larghezza *= f;
      r->Altezza *= f;
    }
  }
  p.ProgettoModificato = kVero;
  return true;
}

// With an image picked the test is not looked at and keeps its number. The picked number is
// cleared even when it named nothing, so a stale pick cannot act on a later call.
bool EliminaOggettoScelto(Progetto& p, int16_t& immagine, int16_t& prova) {
  bool tolto = false;
  if (immagine > 0) {
    tolto = Rimuovi(p.ImmaginiRaster, immagine);
    immagine = 0;
  } else if (prova > 0) {
    tolto = Rimuovi(p.ModelloSezione.ProvePenetrometriche, prova);
    prova = 0;
  }
  // From the last down, so that neighbouring selected objects all go.
  CollezioneOggetti& oggetti = p.CollezioneOggetti;
  for (long i = oggetti.Count(); i >= 1; --i) {
    if (oggetti.Item(i)->Selected) {
      oggetti.Remove(i);
      tolto = true;
    }
  }
  if (tolto) p.ProgettoModificato = kVero;
  return tolto;
}

void SvuotaElenco(Progetto& p, ElencoDaSvuotare elenco, ElencoStatiAnnulla& annulla) {
  // Before and after: undo reads the snapshot before the last, so the state before the removal
  // comes back even when the change before it took none.
  SalvaStatoAnnulla(annulla, p);
  RecordOpere& o = p.Opere;
  switch (elenco) {
    case ElencoDaSvuotare::Immagini:
      // A fresh VettoreBase rather than clear(), which would drop slot 0 too and let the next
      // append land outside the numbering from 1.
      p.ImmaginiRaster = VettoreBase<RecordImmagineRaster>();
      break;
    case ElencoDaSvuotare::Muri:
      o.MuriSezione = VettoreBase<RecordMuro>();
      // Wall number 0 means no wall. A number left in place would hook the pile or anchor to
      // whichever wall is later added under it.
      for (RecordPalo& q : o.PaliSezione) q.IndiceMuro = 0;
      for (RecordTirante& t : o.TirantiSezione) t.IndiceMuro = 0;
      break;
    case ElencoDaSvuotare::TerreRinforzate:
      p.OpereTerraRinforzata = VettoreBase<RecordOperaTerraRinforzata>();
      break;
    case ElencoDaSvuotare::Pali:
      o.PaliSezione = VettoreBase<RecordPalo>();
      break;
    case ElencoDaSvuotare::Tiranti:
      o.TirantiSezione = VettoreBase<RecordTirante>();
      break;
    case ElencoDaSvuotare::CarichiDistribuiti:
      p.CarichiDistribuiti = VettoreBase<RecordCaricoDistribuito>();
      break;
    case ElencoDaSvuotare::CarichiConcentrati:
      p.CarichiConcentrati = VettoreBase<RecordCaricoConcentrato>();
      break;
    case ElencoDaSvuotare::Prove:
      p.ModelloSezione.ProvePenetrometriche = VettoreBase<RecordProvaPenetrometrica>();
      break;
    case ElencoDaSvuotare::ColonneStratigrafiche:
      for (RecordProvaPenetrometrica& t : p.ModelloSezione.ProvePenetrometriche)
        t.Stratigrafia = VettoreBase<RecordStrato>();
      break;
  }
  // Reached for every list, even one that was already empty, so each call marks the project and
  // takes both snapshots.
  p.ProgettoModificato = kVero;
  SalvaStatoAnnulla(annulla, p);
}

}  // namespace vardo
