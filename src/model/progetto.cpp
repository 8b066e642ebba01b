#include "model/progetto.h"

namespace vardo {

Progetto& progetto() {
  static Progetto istanza;
  return istanza;
}

void AzzeraPiezometri(Progetto& p) { Redim(p.Piezometri, 0); }

void AzzeraProgetto(Progetto& p) {
  // Every item the project file holds starts as in a program just started, so that nothing of
  // an earlier project (results, grid factors, surface indexes, settings of its analysis,
  // reserved data) reaches the next one. The program's own settings that a project only carries
  // stay: the units, the program mode, the drawing aids of the preference file, the text styles
  // of the style file and the list of theory chapters.
  {
    const Progetto nuovo;
    p.ModelloSezione = nuovo.ModelloSezione;
    p.Opere = nuovo.Opere;
    p.StatoSuperfici = nuovo.StatoSuperfici;
    p.MagliaCentri = nuovo.MagliaCentri;
    p.MagliaCentriSfalsata = nuovo.MagliaCentriSfalsata;
    p.GradonaturaXInizio = nuovo.GradonaturaXInizio;
    p.GradonaturaXFine = nuovo.GradonaturaXFine;
    p.GradonaturaDislivello = nuovo.GradonaturaDislivello;
    p.GradonaturaPasso = nuovo.GradonaturaPasso;
    p.FattoriParziali = nuovo.FattoriParziali;
    p.DatiProgetto = nuovo.DatiProgetto;
    p.DatiSismiciZona = nuovo.DatiSismiciZona;
    p.DatiMomentoPlastico = nuovo.DatiMomentoPlastico;
    p.ImpostazioniMappa = nuovo.ImpostazioniMappa;
    p.DatiAccelerogramma = nuovo.DatiAccelerogramma;
    p.TerraArmataSoloContorno = nuovo.TerraArmataSoloContorno;
    p.ParametriDEMStrati = nuovo.ParametriDEMStrati;
    p.DatiScavo = nuovo.DatiScavo;
    p.DatiCalcoloResistenza = nuovo.DatiCalcoloResistenza;
    p.EscludiForzaMuro = nuovo.EscludiForzaMuro;
    p.DatiTrincea = nuovo.DatiTrincea;
    p.OperaImportataX = nuovo.OperaImportataX;
    p.OperaImportataY = nuovo.OperaImportataY;
    p.AnalisiAnisotropa = nuovo.AnalisiAnisotropa;
    p.FattoriAzioni = nuovo.FattoriAzioni;
  }
  RecordModelloSezione& m = p.ModelloSezione;

  p.ForzeRinforzi.Redim(2, 0);

  Redim(p.ElementiRinforzo, 0);
  Redim(p.Falde, 0);
  p.FaldaAttiva = 0;

  AzzeraPiezometri(p);

  Redim(p.RisultatiRicerca, 0);
  p.SuperficieRicercaEvidenziata = 0;

  Redim(m.ProfiloTerreno, 0);

  Redim(p.RisultatiDEM, 1);
  Redim(p.RisultatiDEM[1].Conci, 0);

  Redim(p.RiferimentiRighelli.RiferimentiX, 0);
  Redim(p.RiferimentiRighelli.RiferimentiY, 0);
  Redim(p.DatiScavo.ProfiloScavo, 0);
  p.ScavoPresente = 0;

  Redim(p.SerieVincoli, 0);
  Redim(p.PoligonoImportatoY, 0);
  Redim(p.PoligonoImportatoX, 0);

  m.IndiceNormativa = -1.0f;
  m.RiprofilaMuri = kVero;
  m.FattoreSicurezzaRichiesto = 1.3f;
  m.TipoSuperficie = kSuperficiCircolari;
  m.MetodoCalcolo = kMetodoFellenius;
  m.IntervalliColoriAutomatici = kVero;
  m.FaldaCorrente.NumeroVertici = 0;

  Redim(m.IntervalliColoriFs, 0);

  std::vector<RecordSuperficie>& superfici = p.StatoSuperfici.ElencoSuperfici;
  Redim(superfici, 1);
  Redim(superfici[1].Conci, 0);

  Redim(p.StratiTerreno, 1);
  Redim(p.TestiStrati, 1);
  Redim(m.PoligoniStrati, 1);
  Redim(m.PoligoniStrati[1].Punti, 2);

  Redim(m.LineeSezione, 0);
  Redim(m.LineeSezione[0].Vertici, 0);
  Redim(m.FaldaCorrente.Vertici, 0);

  Redim(m.LineePiezometriche, 0);
  Redim(m.LineePiezometriche[0].Vertici, 0);
  m.LineePiezometriche[0].NumeroVertici = 0;

  Redim(m.SuperficiQualsiasi, 1);
  Redim(m.SuperficiQualsiasi[1].Vertici, 0);

  Redim(p.CarichiConcentrati, 0);
  Redim(p.CarichiDistribuiti, 0);
  Redim(p.Opere.TirantiSezione, 0);
  Redim(p.Opere.PaliSezione, 0);
  Redim(p.Opere.TipiMuro, 0);
  Redim(p.Opere.MuriSezione, 0);
  Redim(p.TerreRinforzate, 0);
  Redim(p.OpereTerraRinforzata, 0);
  Redim(p.ArchivioRinforzi, 0);
  Redim(m.ProvePenetrometriche, 0);
  Redim(m.ElencoRiservato, 0);
  Redim(p.ImmaginiRaster, 0);
  Redim(p.Opere.TipiPalo, 0);
  Redim(p.Opere.TipiTirante, 0);
  Redim(p.OggettiDisegno, 0);

  for (long n = p.CollezioneOggetti.Count(); n > 0; --n) p.CollezioneOggetti.Remove(1);

  Redim(p.SerieVincoli, 0);

  p.FattoriAzioni.FattorePermanentiFavorevoli = 1.0f;
  p.FattoriAzioni.FattorePermanentiSfavorevoli = 1.0f;
}

void AzzeraProgetto() { AzzeraProgetto(progetto()); }

void ImpostaStiliTestoDefault(Progetto& p, const std::string& fontPredefinito) {
  for (int k = 1; k <= 6; ++k) {
    RecordStileTesto& s = p.StiliTesto[static_cast<std::size_t>(k - 1)];
    // A height that is not a positive number (a NaN from a damaged file included) is unset.
    if (s.Altezza > 0.0f) continue;
    s.Altezza = k == 6 ? 0.75f : 0.4f;
    s.Colore = 0;
    s.NomeFont = fontPredefinito;
  }
}

void AzzeraIsolinee(Progetto& p) { AzzeraIsolinee(p.ImpostazioniMappa, p.Isolinee); }

}  // namespace vardo
