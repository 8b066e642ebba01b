/*
 * Carries out the logic of the typology window on plain data: it applies and reloads pages as the
 * user moves between them, checks, creates and stores typologies, edits grids of texts and builds
 * the grid headers. The window passes its own work in as hooks, run as separate steps, so a
 * missing or failing one does not stop the next. Lists of the model start at index 1, so an upper
 * bound of 0 or less means an empty list. The current typology and the highlighted layer travel in
 * VariabiliFinestraTR, which the caller owns. Where a page change both applies and loads, applying
 * comes first, so that loaders see the stored edits.
 */
#include "reinforced/pagine_tr.h"

#include <algorithm>
#include <tuple>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

namespace {

// A step that fails is skipped: the steps after it still run. A hook not installed is no step.
void Passo(const std::function<void()>& f, LuogoSorgente dove = LuogoSorgente::current()) {
  if (f) TentaPasso(f, dove);
}

// Strips spaces and tabs at both ends; line breaks and inner blanks stay. A text of blanks alone
// gives an empty one.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// "(m)" from " m", leaving the label itself as it is.
std::string TraParentesi(const std::string& etichetta) {
  std::string copia = etichetta;
  return RacchiudiInParentesi(copia, "(");
}

}  // namespace

// Turns a page tag into its position 0 to 8 in kTagPagineTR. A tag the table lacks gives no page,
// which callers must handle.
std::optional<int> PaginaDelTagTR(int tag) {
  for (int k = 0; k < 9; ++k)
    if (kTagPagineTR[k] == tag) return k;
  return std::nullopt;
}

// Ribbon tabs 2 and 3 share one page. It is looked up by tag rather than by position, so the
// result follows the table if its entries are reordered.
std::optional<int> PaginaPerSchedaRibbonTR(int scheda) {
  if (scheda == 2 || scheda == 3) return PaginaDelTagTR(604);
  return std::nullopt;
}

// Handles the arrival on page k. Page 0 and unknown values have no case of their own and get just
// the resets at the top and the command update at the end.
void CambioPaginaTR(int k, Progetto& p, VariabiliFinestraTR& v, ImpostazioniDisegnoTR& imp,
                    const AgganciPagineTR& a) {
  v.RinforzoEvidenziato = 0;
  imp.SchedaAttivaTR = 0;
  // The right-hand tab is switched off on every page change; case 8 switches it on again once its
  // list of combinations is filled.
  Passo([&] {
    if (a.GestioneTabDestro) a.GestioneTabDestro(false);
  });
  switch (k) {
    case 1:
      Passo(a.ApplicaGenerale);
      Passo(a.CaricaGeometria);
      // Must precede the redraw: the value was reset to 0 above, and a redraw reading it earlier
      // would not see page 1 as active.
      imp.SchedaAttivaTR = 1;
      Passo(a.RedrawTR);
      break;
    case 2:
      Passo(a.ApplicaGeometria);
      break;
    case 3:
      imp.SchedaAttivaTR = 3;
      Passo(a.ApplicaSovraccarichi);
      break;
    case 4:
      Passo(a.ApplicaFalda);
      // With no product in the archive the layers page has nothing to offer, so the archive editor
      // opens, the product list is reloaded and page 0 is selected. The steps below still run
      // afterwards, whatever the editor left in the archive.
      if (UBound(p.ArchivioRinforzi) <= 0) {
        Passo(a.EditorArchivio);
        Passo(a.CaricaElencoRinforzi);
        Passo([&] {
          if (a.SelezionaPagina) a.SelezionaPagina(0);
        });
      }
      Passo(a.CaricaRinforzi);
      // Cleared a second time because hooks have run since the first reset and could have set it;
      // the redraw must start without a highlighted layer.
      v.RinforzoEvidenziato = 0;
      Passo(a.RedrawTR);
      break;
    case 5:
      Passo(a.ApplicaRinforzi);
      break;
    case 6:
      Passo(a.ApplicaTerreni);
      Passo(a.CaricaFattoriSicurezza);
      break;
    case 7:
      Passo(a.ApplicaFattoriSicurezza);
      // Sits between the other two on purpose: the factors just applied must be stored before the
      // list is rebuilt, and the page must load the list after that.
      Passo(a.RigeneraCombinazioni);
      Passo(a.CaricaCombinazioni);
      break;
    case 8:
      Passo([&] {
        // Gathers the names from index 1. When the current typology is not valid the list stays
        // empty and is still handed over.
        std::vector<std::string> nomi;
        if (const auto* t = TipologiaValida(p.TerreRinforzate, v.TipologiaCorrente))
          for (std::size_t i = 1; i < t->Combinazioni.size(); ++i)
            nomi.push_back(t->Combinazioni[i].Nome);
        if (a.RiempiCombinazioni) a.RiempiCombinazioni(nomi);
      });
      Passo([&] {
        if (a.GestioneTabDestro) a.GestioneTabDestro(true);
      });
      break;
    default:
      break;
  }
  // Runs last for every k, even after failed steps, so the commands reflect the state the page
  // change has left.
  Passo(a.AggiornaComandi);
}

// Entry n of the result belongs to typology n + 1, as slot 0 is skipped. A typology without a code
// gets text 390, three dots and its number, so the one at index 3 ends in "...3".
std::vector<std::string> DidascalieTabTR(const std::vector<ReinforcedEarthTypology>& tipologie) {
  std::vector<std::string> d;
  for (std::size_t i = 1; i < tipologie.size(); ++i) {
    const std::string& c = tipologie[i].Codice;
    d.push_back(c.empty() ? TestoLingua(390, "") + "..." + std::to_string(i) : c);
  }
  return d;
}

// Collects one line for each failed check instead of stopping at the first. An empty result means
// that the typology passed, and ErroreTipologia relies on that. Index 0 stands for no typology and
// yields no message.
std::string MessaggioErroreTipologia(const std::vector<ReinforcedEarthTypology>& tipologie,
                                     int indice) {
  if (indice == 0) return {};
  // A typology the list does not hold fails every check.
  static const ReinforcedEarthTypology vuota{};
  const ReinforcedEarthTypology* t = TipologiaValida(tipologie, indice);
  if (!t) t = &vuota;
  std::string righe;
  auto verifica = [&](bool fallita, int32_t id) {
    if (fallita) righe += TestoLingua(id, "") + "\n";
  };
  verifica(UBound(t->Vertici) <= 0, 2083);
  // Either value being exactly 0 fails the soil; other values, negative ones included, pass here.
  verifica(t->TerrenoRiempimento.PesoVolume == 0.0f || t->TerrenoRiempimento.Attrito == 0.0f, 2082);
  verifica(t->TerrenoRinforzato.PesoVolume == 0.0f || t->TerrenoRinforzato.Attrito == 0.0f, 2082);
  verifica(UBound(t->Rinforzi) <= 0, 2081);
  // The heading with the typology number is added only when at least one check failed, otherwise a
  // valid typology would return a text too.
  if (righe.empty()) return {};
  return TestoLingua(831, "") + " " + std::to_string(indice) + " " + TestoLingua(832, "") + "\n" +
         righe;
}

// Returns -1 for an error and 0 for none. The flag decides only whether the message is shown; the
// checks are the same either way.
int16_t ErroreTipologia(const std::vector<ReinforcedEarthTypology>& tipologie, int indice,
                        bool mostra) {
  const std::string m = MessaggioErroreTipologia(tipologie, indice);
  if (m.empty()) return 0;
  if (mostra) MostraMessaggio(m);
  return -1;
}

// Returns the index of the new typology, or 0 when nothing was added. Every existing typology must
// pass its checks first; the loop stops at the first that fails, after showing its message.
int NuovaTipologiaTR(Progetto& p, VariabiliFinestraTR& v, float fattorePesi,
                     float fattorePressioni) {
  auto& l = p.TerreRinforzate;
  for (int i = 1; i <= UBound(l); ++i)
    if (ErroreTipologia(l, i, true) != 0) return 0;
  if (UBound(l) >= kMassimoTipologieTR) {
    MostraMessaggio(TestoLingua(99100, "Un progetto contiene al massimo 100 tipologie."));
    return 0;
  }
  // Creates slot 0, which the loops over typologies skip, so that the first real one lands at
  // index 1.
  if (l.empty()) l.resize(1);
  const int nuova = static_cast<int>(UBound(l) + 1);
  // The size is one more than the last index: with typologies 1 to 3 the new index is 4 and the
  // vector holds 5 elements. Growing it may move the elements, so references to typologies taken
  // earlier are no longer valid.
  l.resize(static_cast<std::size_t>(nuova) + 1);
  DimensionaNuovaTipologia(l[static_cast<std::size_t>(nuova)]);
  InitTiplogia(l, nuova, fattorePesi, fattorePressioni);
  v.TipologiaCorrente = static_cast<int16_t>(nuova);
  SegnaModificaTR(p);
  return nuova;
}

std::string CodiceDigitatoTR(const std::string& testo) { return Trim(testo); }

// Default safety factors by standard: 0 has its own set, every other value shares the second one.
// SalvaGeneraleTR decides when they replace the stored factors.
FattoriNormativaTR FattoriDellaNormativa(int normativa) {
  if (normativa == 0) return {1.3f, 1.5f, 2.0f, 1.3f};
  return {1.0f, 1.0f, 1.0f, 1.1f};
}

// Writes the page into the typology and returns whether a stored field differs from before. It
// does not mark the project as modified; that is left to the caller.
bool SalvaGeneraleTR(const PaginaGeneraleTR& pagina, ReinforcedEarthTypology& t) {
  const ReinforcedEarthTypology prima = t;
  // Must be read before Normativa is overwritten below, or the change of standard would go
  // unnoticed and the old factors would remain.
  const bool cambiata = t.Normativa != pagina.Normativa;
  t.Codice = pagina.Codice;
  t.Descrizione = pagina.Descrizione;
  t.Normativa = static_cast<int16_t>(pagina.Normativa);
  t.TipoOpera = static_cast<int16_t>(pagina.TipoOpera);
  t.Kh = static_cast<float>(ValoreNumerico(pagina.Kh));
  t.Kv = static_cast<float>(ValoreNumerico(pagina.Kv));
  t.TipoCalcolo = static_cast<int16_t>(pagina.TipoCalcolo);
  // A Kh above 0.8 is reported but not refused: the value is already stored and the save goes on.
  if (t.Kh > 0.8f)
    MostraMessaggio(TestoLingua(30875, "Errore: In coefficiente sismico"), {},
                    TipoMessaggio::Informazione);
  const FattoriNormativaTR f = FattoriDellaNormativa(pagina.Normativa);
  // A factor is replaced when the standard changed or when it is not above 0. A factor of 1.4 thus
  // survives a save under the same standard but is overwritten by a switch to another. The negated
  // comparison also catches NaN.
  auto imposta = [cambiata](float& campo, float valore) {
    if (cambiata || !(campo > 0.0f)) campo = valore;
  };
  imposta(t.FsScorrimento, f.Scorrimento);
  imposta(t.FsRibaltamento, f.Ribaltamento);
  imposta(t.FsCaricoLimite, f.CaricoLimite);
  imposta(t.FsStabilitaGlobale, f.StabilitaGlobale);
  t.Khi = static_cast<float>(ValoreNumerico(pagina.Khi));
  t.EffettiInerziali = pagina.EffettiInerziali ? kVero : kFalso;
  // Lists every field written above. A field added to the save must be added here too, or changing
  // it alone would return false.
  auto campi = [](const ReinforcedEarthTypology& x) {
    return std::tuple(x.Codice, x.Descrizione, x.Normativa, x.TipoOpera, x.Kh, x.Kv, x.TipoCalcolo,
                      x.FsScorrimento, x.FsRibaltamento, x.FsCaricoLimite, x.FsStabilitaGlobale,
                      x.Khi, x.EffettiInerziali);
  };
  return campi(prima) != campi(t);
}

// Fills the page, but also writes to the typology: a Kh or Kv not above 0 is replaced there by the
// model's value, so merely loading can change the data.
void CaricaGeneraleTR(ReinforcedEarthTypology& t, float khModello, float kvModello, char separatore,
                      PaginaGeneraleTR& pagina) {
  pagina.Codice = t.Codice;
  pagina.Descrizione = t.Descrizione;
  pagina.Normativa = t.Normativa;
  if (!(t.Kh > 0.0f)) t.Kh = khModello;
  if (!(t.Kv > 0.0f)) t.Kv = kvModello;
  pagina.Kh = TestoSingoloRegionale(t.Kh, separatore);
  pagina.Kv = TestoSingoloRegionale(t.Kv, separatore);
  // A type of 3 or more leaves the page's previous choice untouched.
  if (t.TipoOpera < 3) pagina.TipoOpera = t.TipoOpera;
  pagina.TipoCalcolo = t.TipoCalcolo;
  pagina.Khi = TestoSingoloRegionale(t.Khi, separatore);
  pagina.EffettiInerziali = t.EffettiInerziali == kVero;
}

void PreparaParametriSismiciTR(RecordParametriSismiciSito& s) {
  if (s.TipoOperaSismica == 0) s.TipoOperaSismica = 2;
}

bool RiprendiParametriSismiciTR(RecordParametriSismiciSito& s, char separatore, std::string& kh,
                                std::string& kv) {
  // The stored choice counts from 0 and the limit states from 1, so 0 to 3 map to slots 1 to 4.
  // Anything else returns false before the texts or the record are touched.
  const int r = s.StatoLimiteRiferimento + 1;
  if (r < 1 || r > 4) return false;
  const RecordStatoLimite& sl = s.StatiLimite[static_cast<std::size_t>(r)];
  // The pattern keeps at least one decimal and at most four: 0.05 stays 0.05 and 0.1 stays 0.1,
  // written with the given separator.
  kh = FormatoNumero(sl.StatiLimiteKh, "0.0###", separatore);
  kv = FormatoNumero(sl.StatiLimiteKv, "0.0###", separatore);
  s.AmaxRiferimento = sl.StatiLimiteAmax;
  return true;
}

std::optional<int32_t> TestoInfoTipoCalcoloTR(int16_t tipoCalcolo) {
  if (tipoCalcolo == 0) return 2151;
  if (tipoCalcolo == 1) return 2152;
  return std::nullopt;
}

// The height sits in slot 1. An array too short to have that slot is rebuilt with 0.2 in the
// typology, whereas a stored height not above 0 is shown as 0.2 and left as it is.
float AltezzaTestiMostrataTR(ReinforcedEarthTypology& t) {
  if (t.AltezzaTesti.size() < 2) {
    t.AltezzaTesti.assign(2, 0.0f);
    t.AltezzaTesti[1] = 0.2f;
  }
  return t.AltezzaTesti[1] > 0.0f ? t.AltezzaTesti[1] : 0.2f;
}

// Reloads the pages and returns the text height to show. An invalid index returns nothing and runs
// no loader.
std::optional<float> RiempiTextboxTR(std::vector<ReinforcedEarthTypology>& tipologie, int indice,
                                     const AgganciPagineTR& a) {
  ReinforcedEarthTypology* t = TipologiaValida(tipologie, indice);
  if (!t) return std::nullopt;
  for (const auto* f :
       {&a.CaricaGenerale, &a.CaricaGeometria, &a.CaricaFalda, &a.CaricaGenerazioneAutomatica,
        &a.CaricaRinforzi, &a.CaricaTerreni, &a.CaricaFattoriSicurezza, &a.CaricaSovraccarichi})
    Passo(*f);
  // A loader may have replaced the list: look the typology up again.
  t = TipologiaValida(tipologie, indice);
  if (!t) return std::nullopt;
  return AltezzaTestiMostrataTR(*t);
}

// ---- grid editing ----

namespace {

// Counts the header row too, so data rows run from 1 to this value minus 1.
int Righe(const TestiGriglia& g) { return static_cast<int>(g.size()); }
int Colonne(const TestiGriglia& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }

// Reading outside the grid gives an empty text. Delete depends on this: rows pulled up from below
// the last one arrive blank.
std::string Cella(const TestiGriglia& g, int r, int c) {
  if (r < 0 || r >= Righe(g) || c < 0 ||
      c >= static_cast<int>(g[static_cast<std::size_t>(r)].size()))
    return {};
  return g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// Writing outside the grid is ignored, so an Insert in a full grid loses the rows pushed past the
// end.
void Scrivi(TestiGriglia& g, int r, int c, const std::string& testo) {
  if (r < 0 || r >= Righe(g) || c < 0 ||
      c >= static_cast<int>(g[static_cast<std::size_t>(r)].size()))
    return;
  g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = testo;
}

}  // namespace

// Counts the rows before the first empty number cell in column 1; rows after that gap are not
// counted. Numbers 1, 2, blank, 4 give 2. A grid without gaps gives all its data rows, an empty
// grid 0.
int RigheCompilate(const TestiGriglia& g) {
  for (int r = 1; r < Righe(g); ++r)
    if (Cella(g, r, 1).empty()) return r - 1;
  return std::max(0, Righe(g) - 1);
}

// Applies Delete (46), Insert (45) or Enter (13) and returns true only if a text changed. Grids
// without a data row or a column beyond the first are left alone.
bool TastoGriglia(TestiGriglia& g, int tasto, SelezioneGriglia& s) {
  const int ultimaRiga = Righe(g) - 1;
  const int ultimaColonna = Colonne(g) - 1;
  if (ultimaRiga < 1 || ultimaColonna < 1) return false;
  // The selection may have been dragged upwards, so its ends are put in order; k is the number of
  // rows it spans.
  const int da = std::min(s.Row, s.RowSel);
  const int a = std::max(s.Row, s.RowSel);
  const int k = a - da + 1;
  const TestiGriglia prima = g;
  switch (tasto) {
    case 46: {
      // A selection within one column clears just the cell at Row and Col; removing rows takes a
      // selection across columns.
      if (s.ColSel == s.Col) {
        Scrivi(g, s.Row, s.Col, "");
        break;
      }
      const int n = RigheCompilate(g);
      // Moves rows up by k, from the top down so that each source is read before it is
      // overwritten. With 5 filled rows and rows 2 and 3 selected, rows 4 and 5 move to 2 and 3,
      // and blanks fill 4 and 5.
      for (int r = da; r <= n; ++r)
        for (int c = 1; c <= ultimaColonna; ++c) Scrivi(g, r, c, Cella(g, r + k, c));
      // The old numbers moved along with their rows, so they are rewritten in sequence; emptied
      // rows stay without one, which keeps the end of the run recognisable.
      for (int j = 1; j <= n; ++j)
        if (!Cella(g, j, 1).empty()) Scrivi(g, j, 1, std::to_string(j));
      break;
    }
    case 45: {
      const int n = RigheCompilate(g);
      // Runs from the bottom up, since the other direction would overwrite rows not yet moved.
      // With 3 filled rows and row 2 selected, 3 goes to 4 and 2 to 3, then row 2 is blanked and
      // rows 1 to 4 are numbered.
      for (int r = n; r >= da; --r)
        for (int c = 1; c <= ultimaColonna; ++c) Scrivi(g, r + k, c, Cella(g, r, c));
      for (int r = da; r <= a; ++r)
        for (int c = 1; c <= ultimaColonna; ++c) Scrivi(g, r, c, "");
      for (int j = 1; j <= n + k; ++j) Scrivi(g, j, 1, std::to_string(j));
      break;
    }
    // Enter walks columns 1, 2, 3 and then column 1 of the next row, stopping at the last row. It
    // collapses the selection to that cell and returns false, because no text changes.
    case 13:
      if (s.Col == 1 || s.Col == 2) {
        ++s.Col;
      } else if (s.Col == 3 && s.Row < ultimaRiga) {
        s.Col = 1;
        ++s.Row;
      }
      s.RowSel = s.Row;
      s.ColSel = s.Col;
      return false;
    default:
      return false;
  }
  return g != prima;
}

// A selection across columns is copied as it stands; one within a single column means the whole
// grid, header included. For 200 rows and 5 columns that runs from 0, 0 to 199, 4.
SelezioneGriglia SelezioneDaCopiare(const SelezioneGriglia& s, int righe, int colonne) {
  if (s.Col != s.ColSel) return s;
  return {0, 0, righe - 1, colonne - 1};
}

// ---- unit headers ----

IntestazioniTR IntestazioniGriglieTR(const UnitaVisualizzazione& u, int32_t modoProgetto) {
  const std::string lun = TraParentesi(u.EtichettaLunghezze);
  const std::string pre = TraParentesi(u.EtichettaPressioni);
  const std::string forz = TraParentesi(u.EtichettaForze);
  // The suffix joins the label before the parentheses go on, so that it ends up inside them.
  const std::string forzaMetro = TraParentesi(u.EtichettaForze + "/m");
  const std::string a = "\r\n";
  using A = AllineamentoTR;
  auto testo = [](int32_t id, const char* predefinito) { return TestoLingua(id, predefinito); };

  IntestazioniTR h;
  h.LabelPesoMuro = u.EtichettaPesi;
  h.LabelResistenzatraBlocchi = u.EtichettaForze;
  h.LblGeometriaPianoPosaProf = Trim(u.EtichettaLunghezze);
  h.LblPesoSpec = u.EtichettaPesi;
  h.LblCoesione = Trim(u.EtichettaPressioni);
  h.FrameGenerazioneAutomatica = TestoLingua(2068, "") + " " + lun;

  // A column's position in these lists is its index in the grid. Number cells must stay at index
  // 1, where RigheCompilate and TastoGriglia look for them.
  h.Fg2 = {200,
           true,
           false,
           {{75, A::Nessuno, ""},
            {675, A::Sinistra, "Nr."},
            {1395, A::Generale, "x" + a + lun},
            {1395, A::Generale, "y" + a + lun},
            {960, A::Generale, testo(31110, "Blocchi"), modoProgetto == kModoKVor}}};
  h.FGCarichi = {50,
                 true,
                 true,
                 {{75, A::Nessuno, ""},
                  {405, A::Sinistra, "Nr."},
                  {855, A::Generale, "Descr."},
                  {525, A::Generale, "x" + a + lun},
                  {525, A::Generale, "y" + a + lun},
                  {525, A::Sinistra, "Lx" + a + lun},
                  {525, A::Generale, "Ly" + a + lun},
                  {525, A::Generale, "Q" + a + pre},
                  {495, A::Generale, "Col"}}};
  h.FGFalda = {50,
               true,
               false,
               {{75, A::Nessuno, ""},
                {675, A::Sinistra, "Nr."},
                {1395, A::Generale, "x" + a + lun},
                {1395, A::Generale, "y" + a + lun}}};
  // Eleven columns and 300 rows, matching kColonneFg3 and kRigheMinimeFg3. The product list
  // belongs to column 4 and the id to column 10, so inserting a column here shifts what the layer
  // functions read.
  h.Fg3 = {300,
           true,
           true,
           {{195, A::Nessuno, ""},
            {675, A::Generale, "Nr"},
            {960, A::Generale, "x" + a + lun},
            {960, A::Generale, "y" + a + lun},
            {1230, A::Generale, TestoLingua(2062, "")},
            {960, A::Generale, "Lrip" + a + lun},
            {960, A::Generale, "Lf" + a + lun},
            {960, A::Generale, "Lt" + a + lun},
            {960, A::Generale, "S" + a + lun},
            {960, A::Generale, testo(31025, "Angolo") + a + "(°)"},
            {960, A::Generale, "Id"}}};  // the column holds the product id
  h.Fgout = {500,
             false,
             true,
             {{1072, A::Nessuno, ""},
              {405, A::Centro, "Nr"},
              {555, A::Generale, "x" + a + lun},
              {555, A::Generale, "y" + a + lun},
              {1005, A::Generale, testo(2028, "Lunghezza ripiegatura (Lrip)") + a + lun},
              {1005, A::Generale, testo(2066, "Lunghezza facciata (Lf)") + a + lun},
              {1005, A::Generale, testo(2156, "Lunghezza non efficace (Lr)") + a + lun},
              {1005, A::Generale, testo(2155, "Lunghezza efficace(Le)") + a + lun},
              {1005, A::Generale, testo(2067, "Lunghezza totale (Lt)") + a + lun},
              {1005, A::Generale, testo(2041, "Fattore sicurezza sfilamento")},
              {1005, A::Generale, testo(30696, "Tensione") + a + pre},
              {1005, A::Generale, testo(30924, "Fattore sicurezza rottura")},
              {1005, A::Generale, testo(30977, "Spinta sul rinforzo") + a + forz},
              {1005, A::Generale, testo(2110, "Resistenza allo sfilamento") + a + forzaMetro},
              {1005, A::Generale, testo(31010, "Resistenza ultima materiale") + a + forz}}};
  return h;
}

}  // namespace vardo
