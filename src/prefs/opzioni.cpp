/*
 * Moves the options dialog's values between the stored records and settings and a plain structure
 * of texts and check states. CaricaValoriOpzioni fills that structure on opening. On OK,
 * ControllaValoriOpzioni has to pass before ApplicaValoriOpzioni runs, because the latter stores
 * margins and tolerance without testing them. Both read the grid step through PassoLetto, so the
 * value checked is the value stored. A settings key must be spelt alike on load and on save.
 */
#include "prefs/opzioni.h"

#include <cmath>
#include <filesystem>

#include "model/numeri.h"
#include "report/regole_finestra_relazione.h"

namespace vardo {
namespace {

std::string Impostazione(const ArchivioImpostazioni& a, const char* chiave,
                         const std::string& predefinito) {
  return a.Leggi(kNomeApplicazione, kSezioneImpostazioni, chiave, predefinito);
}

void Salva(ArchivioImpostazioni& a, const char* chiave, const std::string& valore) {
  a.Scrivi(kNomeApplicazione, kSezioneImpostazioni, chiave, valore);
}

std::string Sotto(const std::string& cartella, const char* relativo) {
  return (std::filesystem::path(cartella) / relativo).string();
}

// The grid step as stored: the nearest whole number, a half to the even neighbour.
std::optional<long long> PassoLetto(const std::string& testo) {
  // Text with no number stays distinct from 0, which lets the check pass it and the store keep the
  // old step. "2,5" gives 2 and "3,5" gives 4.
  const auto n = NumeroConSeparatoreQualsiasi(testo);
  if (!n) return std::nullopt;
  return static_cast<long long>(std::nearbyint(*n));
}

int StatoDaTesto(const std::string& testo) {
  double v = 0;
  // Unreadable text counts as off. Otherwise the rounded value decides: "0.4" gives 0 and "-1"
  // gives 1.
  if (!NumeroRegionale(testo, '.', v)) return 0;
  return std::nearbyint(v) != 0 ? 1 : 0;
}

}  // namespace

std::optional<double> NumeroConSeparatoreQualsiasi(const std::string& testo) {
  std::string t = testo;
  // Works on a copy, and afterwards only points remain, so "2,5" and "2.5" read alike. A comma is
  // never taken as a thousands mark: "1,000" is handed on as "1.000".
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  if (!NumeroRegionale(t, '.', v)) return std::nullopt;
  return v;
}

ValoriOpzioni CaricaValoriOpzioni(const Preferenze& pref, const RecordAiutiDisegno& aiuti,
                                  const ArchivioImpostazioni& imp, const std::string& cartellaDati,
                                  const std::string& nomeFileProgetto, char sep) {
  ValoriOpzioni v;
  const RecordOpzioniRelazione& r = pref.Relazione;
  v.MargineSinistro = TestoSingoloRegionale(r.MargineSinistroRelazione, sep);
  v.MargineInferiore = TestoSingoloRegionale(r.MargineInferioreRelazione, sep);
  v.MargineSuperiore = TestoSingoloRegionale(r.MargineSuperioreRelazione, sep);
  v.MargineDestro = TestoSingoloRegionale(r.MargineDestroRelazione, sep);
  v.CenniTeorici = r.CenniTeoriciRelazione != 0 ? 1 : 0;
  v.Intestazione = r.IntestazioneRelazione;
  v.StileCelle = r.StileCelleTabelle != 0 ? 1 : 0;
  v.SfondoTabelle = r.ColoreSfondoTabelle;
  v.IntestazioneTabelle = r.ColoreIntestazioneTabelle;

  v.DimensioneTexture = ValoreNumerico(Impostazione(imp, "Retini Width", "60"));
  v.RetiniIncoerenti =
      Impostazione(imp, "Terreni Incoerenti", Sotto(cartellaDati, "Textures/Cohesionless"));
  v.RetiniCoesivi = Impostazione(imp, "Terreni Coesivi", Sotto(cartellaDati, "Textures/Cohesive"));
  v.RetiniRocce = Impostazione(imp, "Rocce", Sotto(cartellaDati, "Textures/Rocks"));
  v.RetiniAltri = Impostazione(imp, "Altri Retini", Sotto(cartellaDati, "Textures/Others"));
  v.EditorTexture = Impostazione(imp, "Editor Texture", Sotto(cartellaDati, "Textures"));

  const RecordPreferenze& g = pref.Generali;
  v.AltezzaTestoDXF = TestoSingoloRegionale(g.AltezzaTestoDXF, sep);
  v.ScalaDXF = TestoSingoloRegionale(g.ScalaDXF, sep);
  // The last four characters are cut whatever they are: "muro.abc" gives "muro.dxf". The length
  // test matters because size() is unsigned and size() - 4 would wrap on a shorter name; such a
  // name leaves the field empty.
  if (nomeFileProgetto.size() >= 4)
    v.PercorsoDXF = nomeFileProgetto.substr(0, nomeFileProgetto.size() - 4) + ".dxf";

  v.SpessoreLinee = TestoSingoloRegionale(g.SpessoreLinee, sep);
  v.TolleranzaCursore = TestoSingoloRegionale(aiuti.TolleranzaCursore, sep);
  // Only the X step is shown; saving gives Y the same value.
  v.PassoGriglia = std::to_string(aiuti.PassoGrigliaX);
  v.Sfondo = g.ColoreSfondo;
  v.LineePrimario = g.ColoreLineePrimario;

  v.Riga1 = Impostazione(imp, "RIGA1", "Brennik Software");
  v.Riga2 = Impostazione(imp, "RIGA2", "");
  v.Riga3 = Impostazione(imp, "RIGA3", "");
  v.SalvaAutomaticamente = StatoDaTesto(Impostazione(imp, "Salvaautomaticamente", "0"));
  v.SalvaOgni = Impostazione(imp, "SALVAOGNI", "10");
  return v;
}

std::optional<RifiutoOpzioni> ControllaValoriOpzioni(const ValoriOpzioni& v) {
  const double sup = ValoreNumerico(v.MargineSuperiore), inf = ValoreNumerico(v.MargineInferiore);
  const double sx = ValoreNumerico(v.MargineSinistro), dx = ValoreNumerico(v.MargineDestro);
  // Each margin is judged against its opposite one, and the flag is true for the top and bottom
  // pair. The order left, bottom, top, right decides which field is reported when several fail.
  if (!MargineAccettabile(sx, dx, false))
    return RifiutoOpzioni{"relazione", "Text1(6)", kMsgMargineRifiutato};
  if (!MargineAccettabile(inf, sup, true))
    return RifiutoOpzioni{"relazione", "Text1(5)", kMsgMargineRifiutato};
  if (!MargineAccettabile(sup, inf, true))
    return RifiutoOpzioni{"relazione", "Text1(4)", kMsgMargineRifiutato};
  if (!MargineAccettabile(dx, sx, false))
    return RifiutoOpzioni{"relazione", "Text1(7)", kMsgMargineRifiutato};

  const double tol = ValoreNumerico(v.TolleranzaCursore);
  // Written as a negated range so that a NaN is refused too. 50 passes, 0 and 50.5 do not.
  if (!(tol > 0 && tol <= kMaxTolleranzaCursore))
    return RifiutoOpzioni{"grafica", "Text1(11)", kMsgTolleranzaFuori};
  // Rounding comes before the range test: "0.6" becomes 1 and passes, "0.5" becomes 0 and is
  // refused. Text without a number is not refused here.
  if (const auto passo = PassoLetto(v.PassoGriglia); passo && (*passo < 1 || *passo > 32767))
    return RifiutoOpzioni{"grafica", "Text1(10)", kMsgPassoGrigliaFuori};
  return std::nullopt;
}

void ApplicaValoriOpzioni(const ValoriOpzioni& v, Preferenze& pref, RecordAiutiDisegno& aiuti,
                          ArchivioImpostazioni& imp) {
  RecordOpzioniRelazione& r = pref.Relazione;
  r.MargineSinistroRelazione = static_cast<float>(ValoreNumerico(v.MargineSinistro));
  r.MargineInferioreRelazione = static_cast<float>(ValoreNumerico(v.MargineInferiore));
  r.MargineSuperioreRelazione = static_cast<float>(ValoreNumerico(v.MargineSuperiore));
  r.MargineDestroRelazione = static_cast<float>(ValoreNumerico(v.MargineDestro));
  r.CenniTeoriciRelazione = static_cast<int16_t>(v.CenniTeorici != 0 ? 1 : 0);
  r.IntestazioneRelazione = v.Intestazione;
  r.StileCelleTabelle = static_cast<int16_t>(v.StileCelle != 0 ? 1 : 0);
  r.ColoreSfondoTabelle = v.SfondoTabelle;
  r.ColoreIntestazioneTabelle = v.IntestazioneTabelle;

  RecordPreferenze& g = pref.Generali;
  g.AltezzaTestoDXF = static_cast<float>(ValoreNumerico(v.AltezzaTestoDXF));
  // The optional separates "no number" from zero, so unreadable text leaves the old scale.
  if (const auto scala = NumeroConSeparatoreQualsiasi(v.ScalaDXF))
    g.ScalaDXF = static_cast<float>(*scala);

  const double spessore = ValoreNumerico(v.SpessoreLinee);
  // 10 is kept, while 0 and 10.5 both become 1.
  g.SpessoreLinee = spessore > 0 && spessore <= 10 ? static_cast<float>(spessore) : 1.0f;

  aiuti.TolleranzaCursore = static_cast<float>(ValoreNumerico(v.TolleranzaCursore));
  // The range is tested again because it guards the cast to int16_t, whose largest value is 32767.
  if (const auto passo = PassoLetto(v.PassoGriglia); passo && *passo >= 1 && *passo <= 32767)
    aiuti.PassoGrigliaX = static_cast<int16_t>(*passo);
  // Stands outside the condition, so Y follows X even when X kept its old value.
  aiuti.PassoGrigliaY = aiuti.PassoGrigliaX;

  g.ColoreSfondo = v.Sfondo;
  g.ColoreLineePrimario = v.LineePrimario;
  // Reads the primary colour just stored, so it must come after that line.
  g.ColoreLineeSecondario = g.ColoreLineePrimario;

  Salva(imp, "Terreni Incoerenti", v.RetiniIncoerenti);
  Salva(imp, "Terreni Coesivi", v.RetiniCoesivi);
  Salva(imp, "Rocce", v.RetiniRocce);
  Salva(imp, "Altri Retini", v.RetiniAltri);
  Salva(imp, "Editor Texture", v.EditorTexture);
  Salva(imp, "Retini Width", "");
  Salva(imp, "RIGA1", v.Riga1);
  Salva(imp, "RIGA2", v.Riga2);
  Salva(imp, "RIGA3", v.Riga3);
  Salva(imp, "Salvaautomaticamente", v.SalvaAutomaticamente != 0 ? "1" : "0");
  Salva(imp, "SALVAOGNI", v.SalvaOgni);
}

}  // namespace vardo
